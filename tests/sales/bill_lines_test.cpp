/*
 * Checks the life of a bill's lines: opening a bill, adding, repricing and deleting lines, and
 * reopening a stored consumption. The fixture seeds one level, one service, one product and one
 * card, and most tests then call Open() to fill the shared bill. The calls under test write rows
 * to the work table 临时消费商品 and keep running totals in the bill, so the tests compare both sides:
 * Lines() for the rows, the bill's fields for the totals. Booked() shows whether stock or card
 * figures moved.
 */
#include "core_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"

#include "members/checkout_member.h"
#include "sales/bill_lines.h"
#include "store/password_hash.h"

#include <gtest/gtest.h>

namespace {

// The password window as a test answers it.
class AnsweredPassword final : public MemberPasswordCheck {
public:
    // Counts the call and keeps the stored password it was given, then returns the preset answer,
    // so a test can tell whether the check ran and what it was asked to compare.
    bool confirmed(const CheckoutMember&, const QString& stored) override
    {
        ++asked;
        storedSeen = stored;
        return answer;
    }
    bool answer = true;
    int asked = 0;
    QString storedSeen;
};

// GoogleTest builds a new fixture for each test, so the bill, the scripted answers and the count
// of password questions start afresh every time.
class BillLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service rate is 0.8 and the product rate 0.9. Against the goods' floors below, the
        // service is held at its floor of 0.9, while the product, with a floor of 0.8, gets the
        // level's 0.9.
        AddLevel(db(), QStringLiteral("金卡"), 0.8, 0.9, 100, 500);
        AddGoods(db(), {QStringLiteral("S01"), QStringLiteral("精洗"), QStringLiteral("服务类"), 50, 0, 0.9,
                        QStringLiteral("6900001"), 10, 1});
        AddGoods(db(), {QStringLiteral("P01"), QStringLiteral("洗车液"), QStringLiteral("洗护用品"), 12.5, 20, 0.8,
                        QStringLiteral("6900002")});
        AddCard(db(), {QStringLiteral("1001"), QStringLiteral("张三"), QStringLiteral("金卡"), QStringLiteral("不优惠"),
                       80});
        // Filled by hand to match the card row above. It is a separate copy: a later update of
        // 会员信息 does not reach it, and a change to it does not reach the database.
        member.cardNumber = QStringLiteral("1001");
        member.name = QStringLiteral("张三");
        member.levelName = QStringLiteral("金卡");
        member.schemeName = QStringLiteral("不优惠");
        member.status = QStringLiteral("可用");
        // Money counts 10,000 units to the yuan, so this is the 80 on the card.
        member.balance = Money::fromUnits(800'000);
        member.accumulated = Money();
        member.points = 0;
    }

    Database& db() { return folder.db(); }
    void Open()
    {
        // A failed ASSERT leaves Open() but not the test that called it, which would run on with a
        // bill that was not opened.
        const Outcome opened = OpenNewBill(db(), member, password, bill);
        ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    }
    QString Lines()
    {
        // Ordered by 编号 so that rows come in the order they were added. The columns are joined by
        // a bar and the rows by a line break; no rows give an empty text.
        return RowsText(db(), QStringLiteral("select [商品编号],[商品名称],[单价],[打折率],[数量],[折后单价],[合计金额] "
                                              "from [临时消费商品] order by [编号]"));
    }
    QString Booked()
    {
        // Goods quantities come first, then a slash, then the card's balance, points and
        // accumulated spending. Comparing two of these texts shows whether anything was booked in
        // between.
        return RowsText(db(), QStringLiteral("select [数量] from [商品信息] order by [商品编号]")) + QLatin1Char('/') +
               RowsText(db(), QStringLiteral("select [卡内余额],[会员积分],[累计消费] from [会员信息] where [会员卡号]='1001'"));
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    CheckoutMember member;
    AnsweredPassword password;
    OpenBill bill;
};

} // namespace

TEST_F(BillLines, ANewBillIsRefusedWithoutAMemberForAnUnusableCardOrAWrongPassword)
{
    // Has no card number, which is what counts as no member chosen.
    CheckoutMember none;
    Outcome o = OpenNewBill(db(), none, password, bill);
    EXPECT_EQ(o.message, QStringLiteral("不能增加消费，请选择会员！"));
    EXPECT_EQ(o.icon, MessageIcon::Warning);

    // Changed in the member struct alone; the refusal therefore rests on the status passed in.
    member.status = QStringLiteral("挂失");
    o = OpenNewBill(db(), member, password, bill);
    EXPECT_EQ(o.message, QStringLiteral("该会员卡不可用，不能消费！"));
    member.status = QStringLiteral("可用");

    // Without a password nothing is asked.
    EXPECT_TRUE(OpenNewBill(db(), member, password, bill).ok);
    // Still zero after three attempts, so the two refusals above did not ask either.
    EXPECT_EQ(password.asked, 0);

    // The password goes into the card's row and not into the member struct, so storedSeen below
    // proves that it is read from the database at opening.
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员密码]=:mm where [会员卡号]='1001'"),
                       {{QStringLiteral("mm"), QStringLiteral("plain")}});
    password.answer = false;
    o = OpenNewBill(db(), member, password, bill);
    EXPECT_EQ(o.message, QStringLiteral("密码错误，请重新输入！"));
    EXPECT_EQ(o.icon, MessageIcon::Warning);
    EXPECT_EQ(password.storedSeen, QStringLiteral("plain"));
}

TEST_F(BillLines, ANewBillEmptiesTheWorkTablesAndTakesTheLevelRatesAndThePaymentDefaults)
{
    // Left-over rows in both work tables, which would otherwise count among the new bill's lines
    // and commissions.
    db().ExecStatement(QStringLiteral("insert into [临时消费商品] ([商品编号]) values('left over')"));
    db().ExecStatement(QStringLiteral("insert into [临时员工提成] ([员工姓名]) values('left over')"));
    db().ExecStatement(QStringLiteral("update [积分设置] set [消费积分]=12.5"));
    Open();
    EXPECT_EQ(Lines(), QString());
    EXPECT_EQ(RowsText(db(), QStringLiteral("select * from [临时员工提成]")), QString());
    EXPECT_EQ(bill.mode, BillMode::New);
    // The bill's date, 20261220, followed by the running number 001.
    EXPECT_EQ(bill.consumptionNumber, QStringLiteral("20261220001"));
    EXPECT_EQ(bill.date, QDate(2026, 12, 20));
    // The caption shows the product rate, 0.9, and not the service rate of 0.8.
    EXPECT_EQ(BillLevelCaption(bill), QStringLiteral("金卡(0.9折)"));
    EXPECT_EQ(bill.yuanPerPointText, QStringLiteral("12.5"));
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("0"));
    EXPECT_TRUE(bill.cardPaymentEnabled);
    EXPECT_EQ(bill.payment, PaymentKind::Card);
    EXPECT_TRUE(bill.onAccountEnabled);

    // Opens once more into the same bill, which must lose the earlier defaults: a zero balance
    // rules out card payment and selects cash, and a level name not found in the table gives both
    // rates as 1.
    member.balance = Money();
    member.levelName = QStringLiteral("已删除的等级");
    Open();
    EXPECT_FALSE(bill.cardPaymentEnabled);
    EXPECT_EQ(bill.payment, PaymentKind::Cash);
    EXPECT_EQ(bill.rates.product, 1);
    EXPECT_EQ(bill.rates.service, 1);
}

TEST_F(BillLines, EveryEntryPathPricesItsLineAndKeepsTheTotalsWithoutBookingAnything)
{
    // Taken before the bill is opened, so the comparison at the end covers the opening as well as
    // the added lines.
    const QString before = Booked();
    Open();
    LineEntry entry;
    // A service under its floor of 0.9 for a member whose level gives 0.8: 45; its commission is asked for.
    ASSERT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral(" 6900001 "), entry).ok);
    // ASSERT rather than EXPECT, because the next lines dereference the commission.
    ASSERT_TRUE(entry.commission);
    EXPECT_EQ(entry.commission->goodsNumber, QStringLiteral("S01"));
    EXPECT_EQ(entry.commission->totalShare, 10);
    EXPECT_EQ(entry.commission->basePrice.toGeneral(), QStringLiteral("50"));
    EXPECT_EQ(entry.commission->quantityText, QStringLiteral("1"));
    EXPECT_EQ(entry.commission->lineKey, entry.lineKey);
    EXPECT_FALSE(entry.showGoodsList);

    // A product at the level's 0.9, three pieces from the list; no commission.
    ASSERT_TRUE(AddLineFromList(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                QStringLiteral("3"), entry)
                    .ok);
    // The same entry served the service line before, so this also shows that each call clears the
    // previous result.
    EXPECT_FALSE(entry.commission);
    // The list takes a negative quantity and an empty one as 1.
    ASSERT_TRUE(AddLineFromList(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                QStringLiteral("-1"), entry)
                    .ok);
    ASSERT_TRUE(AddLineFromList(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                QString(), entry)
                    .ok);
    // Unit price after discount is 12.5 × 0.9 = 11.25, and the amount is that times the quantity:
    // 33.75 for three, -11.25 for minus one.
    EXPECT_EQ(Lines(), QStringLiteral("S01|精洗|50|0.9|1|45|45\n"
                                      "P01|洗车液|12.5|0.9|3|11.25|33.75\n"
                                      "P01|洗车液|12.5|0.9|-1|11.25|-11.25\n"
                                      "P01|洗车液|12.5|0.9|1|11.25|11.25"));
    // 1 + 3 - 1 + 1 = 4, and 45 + 33.75 - 11.25 + 11.25 = 78.75; the negative line lowers both
    // totals.
    EXPECT_EQ(bill.quantityTotal, 4);
    EXPECT_EQ(BillAmountTotalText(bill), QStringLiteral("78.75元"));
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("78.75"));

    // An operator's own settlement amount is replaced by the total at the next line.
    bill.settlementAmountText = QStringLiteral("70");
    // Half a piece brings the total to 78.75 + 5.625 = 84.375, and the 70 typed above is gone.
    ASSERT_TRUE(AddLineFromPicker(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                  QStringLiteral("0.5"), entry)
                    .ok);
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("84.38")); // + 5.625, halves away from zero
    // Nothing is booked while the bill is open.
    EXPECT_EQ(Booked(), before);
}

TEST_F(BillLines, AQuantityThatIsNoNumberOrZeroAddsNothing)
{
    Open();
    LineEntry entry;
    const ChosenGoods goods{QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)};
    // Empty and zero share one message, and 0.00 counts as zero by value. Malformed text gets the
    // other message with the input quoted, and so does a number that is too large.
    struct Case {
        const char* quantity;
        const char* message;
    } picker[] = {{"", "消费数目不能为空或零！"},
                  {"0.00", "消费数目不能为空或零！"},
                  {"1.2.3", "“1.2.3”不是有效的数值！"},
                  {"-", "“-”不是有效的数值！"},
                  {"99999999999999", "“99999999999999”不是有效的数值！"}};
    for (const Case& c : picker) {
        const Outcome o = AddLineFromPicker(db(), bill, goods, QString::fromUtf8(c.quantity), entry);
        EXPECT_EQ(o.message, QString::fromUtf8(c.message)) << c.quantity;
        EXPECT_EQ(o.focus, BillField::quantity);
    }
    // The list reads an empty quantity as 1, but malformed text is refused here too.
    EXPECT_EQ(AddLineFromList(db(), bill, goods, QStringLiteral("1..2"), entry).message,
              QStringLiteral("“1..2”不是有效的数值！"));
    // The three texts are rate, price and quantity. A zero quantity is refused here with a wording
    // of its own, 消费数量 instead of the picker's 消费数目.
    EXPECT_EQ(AddLineCustomPrice(db(), bill, goods, {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0")}, entry)
                  .message,
              QStringLiteral("消费数量不能为空或零！"));
    // The price ends in a letter O, not a zero.
    EXPECT_EQ(AddLineCustomPrice(db(), bill, goods, {QStringLiteral("1"), QStringLiteral("1O"), QStringLiteral("1")}, entry)
                  .message,
              QStringLiteral("“1O”不是有效的数值！"));
    EXPECT_EQ(Lines(), QString());
    EXPECT_EQ(bill.amountTotal, Money());
}

TEST_F(BillLines, AnUnknownBarCodeAsksForTheGoodsListAndChangeModeTakesNoLines)
{
    Open();
    LineEntry entry;
    // Finding no goods is not a failure: the call succeeds, adds no line and sets showGoodsList
    // for the caller to act on. Blank input is treated the same way.
    ASSERT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral("洗车"), entry).ok);
    EXPECT_TRUE(entry.showGoodsList);
    ASSERT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral("  "), entry).ok);
    EXPECT_TRUE(entry.showGoodsList);
    EXPECT_EQ(Lines(), QString());

    bill.mode = BillMode::Change;
    // This bar code belongs to P01, so it is the mode that refuses the line. The flag left set by
    // the call before must be cleared as well.
    EXPECT_FALSE(AddLineByBarcode(db(), bill, QStringLiteral("6900002"), entry).ok);
    EXPECT_FALSE(entry.showGoodsList);
    EXPECT_EQ(Lines(), QString());
}

TEST_F(BillLines, ACustomPriceOrAPriceChangeBelowTheFloorNeedsTheOperatorsYes)
{
    Open();
    LineEntry entry;
    const ChosenGoods goods{QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)};
    EXPECT_DOUBLE_EQ(GoodsLineRate(db(), bill, goods.number), 0.9);

    // The answer to the next question, here no. The rate 0.7 lies under the product's floor of
    // 0.8, so the question comes up and the line is not added.
    prompter.answers = {false};
    EXPECT_FALSE(AddLineCustomPrice(db(), bill, goods, {QStringLiteral("0.7"), QStringLiteral("8.75"), QStringLiteral("2")},
                                    entry)
                     .ok);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("您输入的折扣率小于商品的最低折扣【0.8】，是否继续？"));
    EXPECT_EQ(Lines(), QString());

    prompter.answers = {true};
    ASSERT_TRUE(AddLineCustomPrice(db(), bill, goods, {QStringLiteral("0.7"), QStringLiteral("8.75"), QStringLiteral("2")},
                                   entry)
                    .ok);
    EXPECT_EQ(Lines(), QStringLiteral("P01|洗车液|12.5|0.7|2|8.75|17.5"));
    EXPECT_EQ(bill.amountTotal.toGeneral(), QStringLiteral("17.5"));

    // The change replaces the line's amount in the total; its amount is p × 数量 unrounded.
    prompter.messages.clear();
    ASSERT_TRUE(ChangeLinePrice(db(), bill, entry.lineKey, {QStringLiteral("0.85"), QStringLiteral("10.625"), {}}).ok);
    // 0.85 is above the floor of 0.8, so no question is asked. The quantity text was left empty
    // and the line keeps its 2: 10.625 × 2 = 21.25, which takes the place of 17.5 in the total.
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(Lines(), QStringLiteral("P01|洗车液|12.5|0.85|2|10.625|21.25"));
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("21.25"));

    // An empty rate is 1 and an empty price follows the rate.
    ASSERT_TRUE(ChangeLinePrice(db(), bill, entry.lineKey, {QString(), QString(), {}}).ok);
    EXPECT_EQ(Lines(), QStringLiteral("P01|洗车液|12.5|1|2|12.5|25"));
    EXPECT_EQ(ChangeLinePrice(db(), bill, entry.lineKey, {QStringLiteral("0,9"), QString(), {}}).message,
              QStringLiteral("“0,9”不是有效的数值！"));
}

TEST_F(BillLines, DeletingALineAsksInTheBillWindowAndTakesItsCommissionLinesAlong)
{
    // Scanning the same goods twice gives two rows with keys of their own, 45 each, so the total
    // starts at 90.
    Open();
    LineEntry first;
    LineEntry second;
    ASSERT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral("6900001"), first).ok);
    ASSERT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral("6900001"), second).ok);
    // One commission row for each bill line, tied to it by 标记编号, so the test can see that the
    // other line's row survives.
    for (const LineEntry* e : {&first, &second})
        db().ExecStatement(QStringLiteral("insert into [临时员工提成] ([员工姓名],[标记编号]) values('李四',:bjbh)"),
                           {{QStringLiteral("bjbh"), e->lineKey}});

    prompter.answers = {false};
    EXPECT_FALSE(DeleteBillLine(db(), bill, first.lineKey, LineDeletion::Ask).ok);
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("是否要删除该商品？"));
    EXPECT_EQ(bill.amountTotal.toGeneral(), QStringLiteral("90"));

    ASSERT_TRUE(DeleteBillLine(db(), bill, first.lineKey, LineDeletion::WithoutAsking).ok);
    // Still the one message from the refused deletion; the second call raised none.
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [编号] from [临时消费商品]")), QString::number(second.lineKey));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [标记编号] from [临时员工提成]")), QString::number(second.lineKey));
    EXPECT_EQ(bill.quantityTotal, 1);
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("45"));
}

TEST_F(BillLines, AStoredConsumptionOpensForItsRemarkWithItsLinesAndAnOnAccountBillForPayment)
{
    // The consumption, its goods lines and the on-account record share the number 20261218003. The
    // two remarks differ, which shows further down which table each way of opening reads.
    db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[消费备注]) "
                                      "values('20261218003','1001','2026-12-18 15:00:00',56.5,'打蜡')"));
    // The second line stores 34 although 35 × 0.975 is 34.125, so a recalculated amount would show
    // up. The stored amounts add up to the bill: 22.5 + 34 = 56.5.
    db().ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[商品编号],[商品名称],[单价],[数量],[折扣率],"
                                      "[折后金额]) values('20261218003','P01','洗车液',12.5,2,0.9,22.5),"
                                      "('20261218003','S01','精洗',35,1,0.975,34)"));
    db().ExecStatement(QStringLiteral("insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[备注信息]) "
                                      "values('20261218003','2026-12-18 15:00:00',56.5,'1001','月结')"));

    // An empty consumption number is refused.
    EXPECT_FALSE(OpenBillForChange(db(), member, QString(), bill).ok);
    ASSERT_TRUE(OpenBillForChange(db(), member, QStringLiteral("20261218003"), bill).ok);
    EXPECT_EQ(bill.mode, BillMode::Change);
    EXPECT_FALSE(bill.linesEditable());
    EXPECT_EQ(bill.consumptionNumber, QStringLiteral("20261218003"));
    EXPECT_EQ(bill.remark, QStringLiteral("打蜡"));
    EXPECT_EQ(bill.date, QDate(2026, 12, 18));
    // 35 × 0.975 = 34.125 goes to the even cent; the amount stays as stored.
    EXPECT_EQ(Lines(), QStringLiteral("P01|洗车液|12.5|0.9|2|11.25|22.5\nS01|精洗|35|0.975|1|34.12|34"));
    EXPECT_EQ(bill.quantityTotal, 3);
    EXPECT_EQ(BillAmountTotalText(bill), QStringLiteral("56.5元"));
    EXPECT_TRUE(bill.onAccountEnabled);

    // Opens the same number into the bill already filled above. The remark now comes from 挂帐单, and
    // putting the bill on account is no longer offered, as it already is.
    ASSERT_TRUE(OpenBillForRetrieval(db(), member, QStringLiteral("20261218003"), bill).ok);
    EXPECT_EQ(bill.mode, BillMode::Retrieval);
    EXPECT_EQ(bill.remark, QStringLiteral("月结"));
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("56.5"));
    EXPECT_FALSE(bill.onAccountEnabled);
    // One line break means two rows: the lines loaded by the earlier opening were replaced, not
    // doubled.
    EXPECT_EQ(Lines().count(QLatin1Char('\n')), 1);
    EXPECT_FALSE(OpenBillForRetrieval(db(), member, QStringLiteral("20261218999"), bill).ok);
}
