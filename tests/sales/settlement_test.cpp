/*
 * Checks how an open bill is settled: SettleBill validates the typed amounts, asks the payment
 * chooser where the payment kind needs it, and books consumption, lines, stock, commission, points
 * and level together or not at all. The fixture prepares one card and two goods whose numbers sit
 * close to the limits that matter; OpenTheBill fills the work table, and Settle() runs the
 * booking. Tables are compared as text before and after, so an unwanted write shows up. Bills on
 * account, their later payment or deletion, and changes to a settled bill start from the same
 * bill.
 */
#include "core_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"

#include "members/checkout_member.h"
#include "sales/commission.h"
#include "sales/settlement.h"
#include "store/session.h"

#include <gtest/gtest.h>

namespace {

// The sub-dialogs as a test answers them; each remembers what it was shown.
class ScriptedChooser final : public PaymentChooser {
public:
    // The answer to the cash window; false stands for cancelling.
    bool payCash(Money due) override
    {
        shownDue = due;
        return cashConfirmed;
    }
    // Puts the scripted entry through the real check, so an entry the window would refuse comes
    // back as no payment, just like a cancelled window.
    std::optional<PaymentRecord> payCombined(Money due, Money balance, bool cardEnabled) override
    {
        shownDue = due;
        shownBalance = balance;
        // Runs while the window counts as open: a test can change the database here, after the
        // balance was handed over and before the settlement goes on.
        if (duringDialog)
            duringDialog();
        if (!combined)
            return std::nullopt;
        PaymentRecord record;
        // Checked against the balance passed in, not the stored one. A balance that has fallen
        // meanwhile is left for the settlement to discover.
        const Outcome checked = CheckCombinedPayment(due, balance, *combined, record);
        EXPECT_EQ(cardEnabled, expectCardEnabled);
        return checked ? std::optional<PaymentRecord>(record) : std::nullopt;
    }
    // Keeps the proposed entry for inspection and answers with the scripted one; an empty answer
    // cancels.
    std::optional<OnAccountEntry> putOnAccount(const QString&, const OnAccountEntry& proposed, Money due) override
    {
        shownDue = due;
        shownOnAccount = proposed;
        return onAccount;
    }

    bool cashConfirmed = true;
    std::optional<CombinedEntry> combined;
    // What the settlement is expected to say about paying from the card; compared in the combined
    // window only.
    bool expectCardEnabled = true;
    std::optional<OnAccountEntry> onAccount;
    // Used by the combined window only; cash and on-account answers ignore it.
    std::function<void()> duringDialog;
    Money shownDue;
    Money shownBalance;
    OnAccountEntry shownOnAccount;
};

// Lets every member pass, so password handling plays no part in these results.
class AnyPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

const QString kCard = QStringLiteral("1001");

// What a settlement may write, table by table.
const QString kEverything[] = {
    QStringLiteral(
        "select [消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[所得积分],[操作员],[消费备注],"
        "[收款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数] from [会员消费] order by [消费编号]"),
    QStringLiteral("select * from [消费商品] order by rowid"),
    QStringLiteral("select [商品编号],[数量] from [商品信息] order by [商品编号]"),
    QStringLiteral("select [会员卡号],[卡内余额],[累计消费],[会员积分],[积分余额],[会员卡等级] from [会员信息] order by [会员卡号]"),
    QStringLiteral("select * from [员工提成] order by rowid"),
    QStringLiteral("select * from [挂帐单] order by [编号]"),
};

// A shop with points, levels and commissions switched on, and card 1001 placed just below the next
// level. Many expected strings below are computed from the numbers in SetUp, so changing one there
// means recomputing them.
class Settlement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One point for 10 yuan, no minimum consumption, and the yuan left over are carried to the
        // next bill.
        db().ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=1,[消费积分]=10,[累计积分]=0,[余额累计]=1"));
        // The ordinary level ends at 99 points and 金卡 begins at 100, so 95 points lie below the
        // step and 110 above it.
        db().ExecStatement(QStringLiteral("update [储值卡等级] set [积分区间（下）]=99 where [会员卡等级]='普通会员'"));
        AddLevel(db(), QStringLiteral("金卡"), 0.8, 0.9, 100, 500);
        AddGoods(db(), {QStringLiteral("S01"), QStringLiteral("精洗"), QStringLiteral("服务类"), 50, 0, 0,
                        QStringLiteral("6900001"), 10, 1});
        AddGoods(db(), {QStringLiteral("P01"), QStringLiteral("洗车液"), QStringLiteral("洗护用品"), 12.5, 20, 0,
                        QStringLiteral("6900002")});
        // The product earns 5 points a piece by itself and stays out of the yuan that are
        // converted to points.
        db().ExecStatement(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values('P01','洗车液',5)"));
        for (const char* name : {"李四", "王五"})
            db().ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                               {{QStringLiteral("ygxm"), QString::fromUtf8(name)}});
        CardFixture card{kCard};
        // The balance covers the 75 yuan bill but not a second one, and 100.01 is the first amount
        // it cannot pay.
        card.balance = 100;
        card.accumulated = 30;
        card.points = 95;
        // These 3 yuan join the next bill's amount before it is divided by 10.
        card.carried = 3;
        card.autoUpgrade = true;
        card.phone = QStringLiteral("13800000000");
        AddCard(db(), card);
        // Read only after the card is stored; the object is a copy and does not follow later
        // changes in the table.
        member = Loaded(kCard);
        CurrentSession().CurrentOperator = QStringLiteral("收银员");
    }

    Database& db() { return folder.db(); }

    // Builds the member from the stored row. Tests call it again after changing the row directly
    // or after a booking, so that the object and the table agree.
    CheckoutMember Loaded(const QString& card)
    {
        const RowSet row = db().QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                                          {{QStringLiteral("hykh"), card}});
        CheckoutMember m;
        m.cardNumber = card;
        m.name = row.first(QStringLiteral("会员姓名")).toString();
        m.schemeName = row.first(QStringLiteral("优惠方式")).toString();
        m.levelName = row.first(QStringLiteral("会员卡等级")).toString();
        // Set as usable whatever the row says, so a stored status has no effect here.
        m.status = QStringLiteral("可用");
        m.phone = row.first(QStringLiteral("联系电话")).toString();
        m.balance = Money::fromDouble(row.first(QStringLiteral("卡内余额")).toDouble());
        m.accumulated = Money::fromDouble(row.first(QStringLiteral("累计消费")).toDouble());
        m.points = row.first(QStringLiteral("会员积分")).toLongLong();
        return m;
    }

    // A bill of the service with a commission split 6 : 4 and two pieces of the special points goods: 70 yuan.
    void OpenTheBill()
    {
        // A failed ASSERT leaves only this helper, not the calling test; the first failure
        // reported is the one to look at.
        ASSERT_TRUE(OpenNewBill(db(), member, password, bill).ok);
        LineEntry entry;
        ASSERT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral("6900001"), entry).ok);
        // The service asks for a commission when it is added; the split below is built from that
        // request.
        ASSERT_TRUE(entry.commission);
        LineCommission split;
        // Begin, the shares, then Confirm, in this order. The shares belong to the line just
        // added, so this comes before the next line.
        split.Begin(db(), *entry.commission);
        ASSERT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("6")).ok);
        ASSERT_TRUE(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("4")).ok);
        split.Confirm(db());
        // Money units are ten-thousandths of a yuan: 125'000 is 12.5.
        ASSERT_TRUE(AddLineFromList(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                    QStringLiteral("2"), entry)
                        .ok);
        // The lowest number in the work table is the service, which was added first. Booked lines
        // keep this number, and the product has the one after it.
        serviceLine = db().QueryRows(QStringLiteral("select min([编号]) as [编号] from [临时消费商品]")).first(QStringLiteral("编号")).toLongLong();
        // 50 + 2 × 12.5 = 75, proposed as the settlement amount without anything being typed.
        ASSERT_EQ(bill.settlementAmountText, QStringLiteral("75"));
    }

    // All watched tables as one text. Equal texts before and after mean that nothing in them was
    // written, or that everything was rolled back.
    QString Everything()
    {
        QStringList tables;
        for (const QString& select : kEverything)
            tables << RowsText(db(), select);
        return tables.join(QStringLiteral("\n--\n"));
    }
    // Reuses the member query of kEverything by cutting off its order clause and adding a filter.
    // It depends on that query staying at index 3 and on " order" first appearing at its end; the
    // tests use the other indexes in the same way.
    QString Card() { return RowsText(db(), kEverything[3] .left(kEverything[3].indexOf(QStringLiteral(" order"))) + QStringLiteral(" where [会员卡号]='1001'")); }

    // Settles with the fixture's current bill, member and chooser; a test sets those up first and
    // reads result afterwards.
    Outcome Settle() { return SettleBill(folder.dm(), bill, member, chooser, result); }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    AnyPassword password;
    ScriptedChooser chooser;
    CheckoutMember member;
    OpenBill bill;
    SettlementResult result;
    // Filled by OpenTheBill; zero until then.
    qint64 serviceLine = 0;
};

} // namespace

TEST_F(Settlement, ACardSettlementBooksTheBillStockPointsLevelAndCommissionTogether)
{
    OpenTheBill();
    // The blanks at both ends are there to show that the remark is stored trimmed.
    bill.remark = QStringLiteral(" 下雨天 ");
    const Outcome settled = Settle();
    ASSERT_TRUE(settled.ok) << settled.message.toStdString();

    // The number is the day followed by a three-digit count. The whole 75 stands in the card
    // column, the other payment columns hold 0.
    EXPECT_EQ(RowsText(db(), kEverything[0]),
              QStringLiteral("20261220001|1001|张三|普通会员|2026-12-20 10:30:00|75|15|收银员|下雨天|储值卡|已结帐|75|0|0|0"));
    // The parts that both booked lines share, with gaps for goods, mark number and category. The
    // leading bar matches the empty first column of the query below.
    const QString line = QStringLiteral("|20261220001|1001|张三|不优惠|普通会员|2026-12-20 10:30:00|%1|收银员|%2|%3");
    EXPECT_EQ(RowsText(db(),
                  QStringLiteral("select '',[消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],"
                                 "[商品编号],[商品名称],[单价],[数量],[合计金额],[折扣率],[折后金额],[所得积分],"
                                 "[操作员],[标记编号],[所属类别] from [消费商品] order by rowid")),
        line.arg(QStringLiteral("S01|精洗|50|1|50|1|50|0"), QString::number(serviceLine), QStringLiteral("服务类"))
            + QLatin1Char('\n')
            + line.arg(QStringLiteral("P01|洗车液|12.5|2|25|1|25|5"), QString::number(serviceLine + 1),
                QStringLiteral("洗护用品")));
    // The service keeps its stock; the product loses two pieces.
    EXPECT_EQ(RowsText(db(), kEverything[2]), QStringLiteral("P01|18\nS01|0"));
    // 10 points for the special goods, (50 + 3 carried) ÷ 10 = 5 for the rest, 3 carried on;
    // 95 + 15 = 110 points move the card into 金卡.
    EXPECT_EQ(Card(), QStringLiteral("1001|25|105|110|3|金卡"));
    // One row per share, each with the full line amount of 50; the date is stored without the time
    // of day.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],"
                                             "[消费金额],[提成类别] from [员工提成] order by rowid")),
              QStringLiteral("李四|6|2026-12-20 00:00:00|20261220001|1001|张三|1|50|1\n"
                             "王五|4|2026-12-20 00:00:00|20261220001|1001|张三|1|50|1"));

    EXPECT_EQ(result.consumptionNumber, QStringLiteral("20261220001"));
    // The result and the member object must both carry the new values, since a window may show
    // either.
    EXPECT_EQ(result.newBalance.toGeneral(), QStringLiteral("25"));
    EXPECT_EQ(result.newAccumulated.toGeneral(), QStringLiteral("105"));
    EXPECT_EQ(result.newPoints, 110);
    EXPECT_EQ(result.newLevel, QStringLiteral("金卡"));
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("25"));
    EXPECT_EQ(member.points, 110);
    EXPECT_EQ(member.levelName, QStringLiteral("金卡"));
    ASSERT_TRUE(result.receipt);
    EXPECT_EQ(result.receipt->memberName, QStringLiteral("张三"));
    // The receipt holds the booked lines in the order they were entered.
    EXPECT_EQ(result.receipt->lines.size(), 2);
    EXPECT_EQ(result.receipt->lines[1].goodsName, QStringLiteral("洗车液"));
    EXPECT_EQ(result.receipt->lines[1].amount.toGeneral(), QStringLiteral("25"));
    EXPECT_EQ(result.receipt->copies, 1);
    // The consumption notice is on, the gateway not logged in: told after the commit.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Settlement, TheConsumptionNoticeFollowsTheCommitAndDoesNotUndoIt)
{
    // With no login at the gateway the notice can only fail, which is the case wanted here.
    CurrentSession().Sms.consumptionNotice = true;
    OpenTheBill();
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请先登录再发短信！")});
    // The bill stays booked although the notice could not be sent.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员消费]")), QStringLiteral("1"));
    // The session is shared beyond this test, so the setting is put back.
    CurrentSession().Sms.consumptionNotice = false;
}

TEST_F(Settlement, TheCardPaysUpToItsBalanceReadInsideTheSettlement)
{
    OpenTheBill();
    const QString before = Everything();
    // One fen more than the 100 on the card.
    bill.settlementAmountText = QStringLiteral("100.01");
    Outcome o = Settle();
    EXPECT_EQ(o.message, QStringLiteral("会员卡内余额不足，请选择其它消费方式！"));
    EXPECT_EQ(o.icon, MessageIcon::Warning);
    // The refusal comes with nothing written, not even the lines or the stock.
    EXPECT_EQ(Everything(), before);

    // The combined dialog saw a balance of 100; while it was open the card was used elsewhere.
    bill.payment = PaymentKind::Combined;
    bill.settlementAmountText = QStringLiteral("90");
    // Cash 10 and card 80 make the 90 due, and 80 fits the balance of 100 that the window was
    // given.
    chooser.combined = CombinedEntry{true, true, false, QStringLiteral("10"), QStringLiteral("80"), {}};
    chooser.duringDialog = [this] { db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=50 where [会员卡号]='1001'")); };
    o = Settle();
    EXPECT_EQ(chooser.shownBalance.toGeneral(), QStringLiteral("100"));
    // The settlement reads the balance again and finds 50, which is less than 80. Relying on the
    // value shown in the window would have overdrawn the card.
    EXPECT_EQ(o.message, QStringLiteral("会员卡内余额不足，请选择其它消费方式！"));
    // Undoes the simulated use of the card, so the comparison covers only what the settlement
    // wrote.
    db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=100 where [会员卡号]='1001'"));
    EXPECT_EQ(Everything(), before);

    chooser.duringDialog = nullptr;
    bill.payment = PaymentKind::Card;
    // The exact balance is still accepted and leaves 0.
    bill.settlementAmountText = QStringLiteral("100");
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("0"));
}

TEST_F(Settlement, ATypedAmountThatIsNoNumberOrOutOfRangeIsRefusedWithNothingWritten)
{
    OpenTheBill();
    const QString before = Everything();
    // Each case spoils one text field, reached through a pointer to the member, and expects both
    // the message and the field that gets the focus. The amounts cover a letter O for a zero, an
    // exponent, a number too large, a negative one and a third decimal.
    struct Case {
        QString OpenBill::*field;
        const char* text;
        const char* message;
        QString focus;
    } cases[] = {
        {&OpenBill::settlementAmountText, "7O", "“7O”不是有效的数值！", BillField::settlementAmount},
        {&OpenBill::settlementAmountText, "1e3", "“1e3”不是有效的数值！", BillField::settlementAmount},
        {&OpenBill::settlementAmountText, "999999999999999", "“999999999999999”不是有效的数值！", BillField::settlementAmount},
        {&OpenBill::settlementAmountText, "-500", "消费金额不能小于零！", BillField::settlementAmount},
        {&OpenBill::settlementAmountText, "0.005", "“0.005”不是有效的数值！", BillField::settlementAmount},
        {&OpenBill::yuanPerPointText, "1..0", "“1..0”不是有效的数值！", BillField::yuanPerPoint},
        {&OpenBill::yuanPerPointText, "0", "积分基数不能是零！", BillField::yuanPerPoint},
        {&OpenBill::copiesText, "2份", "“2份”不是有效的数值！", QStringLiteral("copies")},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so the fault of one case does not carry over into the next.
        OpenBill typed = bill;
        typed.*c.field = QString::fromUtf8(c.text);
        const Outcome o = SettleBill(folder.dm(), typed, member, chooser, result);
        EXPECT_EQ(o.message, QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(o.focus, c.focus) << c.text;
        // A refused value must stop the settlement before its first write.
        EXPECT_EQ(Everything(), before) << c.text;
    }
}

TEST_F(Settlement, AnErrorAtAnyStatementLeavesTheWholeBillUnbooked)
{
    OpenTheBill();
    const QString before = Everything();
    // Each write of the settlement in turn fails.
    static QString failAt;
    // The observer captures nothing and reads the static text, so the loop can choose the next
    // statement without installing it again. Throwing before the statement runs makes it fail as
    // if the database had refused it.
    db().SetStatementObserver([](StatementPhase phase, const QString& sql) {
        if (phase == StatementPhase::Before && sql.startsWith(failAt))
            throw DatabaseError(QStringLiteral("disk I/O error"));
    });
    // Matching is by the start of the SQL. "update [会员信息]" stops the first update of the member,
    // while the longer last entry lets that one through and stops the level change after it.
    for (const char* statement : {"update [商品信息]", "insert into [消费商品]", "insert into [会员消费]", "insert into [员工提成]",
                                  "update [会员信息]", "update [会员信息] set [会员卡等级]"}) {
        failAt = QString::fromUtf8(statement);
        EXPECT_THROW(Settle(), DatabaseError) << statement;
        // The later a statement fails, the more has been written before it, and all of that must
        // be gone again.
        EXPECT_EQ(Everything(), before) << statement;
    }
    db().SetStatementObserver(nullptr);
    // The failed attempts leave the open bill usable: the same lines can still be settled.
    ASSERT_TRUE(Settle().ok);
}

TEST_F(Settlement, ACancelledPaymentWritesNothingAndCashAndCreditBookTheirPart)
{
    OpenTheBill();
    const QString before = Everything();
    bill.payment = PaymentKind::Cash;
    // Three ways to back out follow: cash declined, no combined entry, and no on-account entry.
    chooser.cashConfirmed = false;
    EXPECT_FALSE(Settle().ok);
    bill.payment = PaymentKind::Combined;
    chooser.combined.reset();
    EXPECT_FALSE(Settle().ok);
    bill.payment = PaymentKind::OnAccount;
    EXPECT_FALSE(Settle().ok);
    // Cancelling after the window was shown is as free of traces as never settling.
    EXPECT_EQ(Everything(), before);

    bill.payment = PaymentKind::Cash;
    chooser.cashConfirmed = true;
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(chooser.shownDue.toGeneral(), QStringLiteral("75"));
    // The same open bill is settled once more as a new consumption, which takes the next number,
    // 20261220002.
    bill.payment = PaymentKind::Credit;
    ASSERT_TRUE(Settle().ok);
    // Each kind fills its own column with the 75 and leaves the other two at 0.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [消费编号],[收款方式],[储值卡],[现金],[信用卡] from [会员消费] order by [消费编号]")),
              QStringLiteral("20261220001|现金|0|75|0\n20261220002|信用卡|0|0|75"));
    // Neither touches the balance.
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("100"));
}

TEST_F(Settlement, TheCombinedWindowChecksItsPartsAndNamesTheOnePartTicked)
{
    // No bill is needed here; the checks work on plain values, with 90 due and 50 on the card.
    PaymentRecord record;
    const Money due = Money::fromUnits(900'000);
    const Money balance = Money::fromUnits(500'000);
    // In an entry the three ticks come first and then the three texts, both in the order cash,
    // card, credit card. A card part of 90 fails on the balance although it matches the sum due;
    // 50 fits the balance but leaves 40 unpaid; -50 and 140 add up to 90 and are still refused.
    struct Case {
        CombinedEntry entry;
        const char* message; // empty: accepted with text
        const char* text;
    } cases[] = {
        {{true, true, false, "40", "50", {}}, "", "联合"},
        {{false, true, false, {}, "90", {}}, "储值卡余额不足，请重新输入！", ""},
        {{false, true, false, {}, "50", {}}, "付款金额不等于结算金额，请重新输入！", ""},
        {{true, false, false, "90", "999", {}}, "", "现金"}, // an unticked part counts nothing
        {{false, false, true, {}, {}, "90"}, "", "信用卡"},
        {{true, false, true, "4O", {}, "50"}, "“4O”不是有效的数值！", ""},
        {{true, true, false, "-50", "140", {}}, "付款金额不能小于零，请重新输入！", ""},
        {{true, false, true, "89.995", {}, "0.005"}, "“89.995”不是有效的数值！", ""},
    };
    for (const Case& c : cases) {
        const Outcome o = CheckCombinedPayment(due, balance, c.entry, record);
        EXPECT_EQ(o.message, QString::fromUtf8(c.message));
        // The record is only looked at after an accepted entry.
        if (o) {
            EXPECT_EQ(record.text, QString::fromUtf8(c.text));
        }
    }
    // 10 + 50 + 30 = 90, with the card part exactly at the balance.
    ASSERT_TRUE(CheckCombinedPayment(due, balance, {true, true, true, "10", "50", "30"}, record).ok);
    EXPECT_EQ(record.card.toGeneral(), QStringLiteral("50"));
    EXPECT_EQ(record.cash.toGeneral(), QStringLiteral("10"));
    EXPECT_EQ(record.credit.toGeneral(), QStringLiteral("30"));
    // What is left for the remaining part: 90 - 10 = 80. A text that is no number counts as
    // nothing here and is not reported.
    EXPECT_EQ(CombinedProposal(due, QStringLiteral("10"), QStringLiteral("x")), QStringLiteral("80"));

    EXPECT_EQ(CashChangeText(due, QStringLiteral("100")), QStringLiteral("10"));
    // While the amount typed cannot be read, no change is shown.
    EXPECT_EQ(CashChangeText(due, QStringLiteral("1-0")), QString());
    // One fen short is refused; the exact amount on the next line passes.
    EXPECT_EQ(CheckCashPayment(due, QStringLiteral("89.99")).message, QStringLiteral("付款金额小于应付金额，请重新输入！"));
    EXPECT_TRUE(CheckCashPayment(due, QStringLiteral("90")).ok);
    EXPECT_EQ(OnAccountQuestion(Money::fromUnits(565'000)), QStringLiteral("此单的挂账金额为56.5元，是否确定？"));
}

TEST_F(Settlement, AnOnAccountBillBooksAtOnceAndIsPaidLaterOrDeletedAsBooked)
{
    OpenTheBill();
    bill.remark = QStringLiteral(" 月结 ");
    bill.payment = PaymentKind::OnAccount;
    // Blanks around each value, to show which table stores them trimmed.
    chooser.onAccount = OnAccountEntry{QStringLiteral(" 张先生 "), QStringLiteral(" 139 "), QStringLiteral(" 文一路 "),
                                       QStringLiteral(" 月底付 ")};
    ASSERT_TRUE(Settle().ok);
    // The window is offered the member's name and phone and the trimmed remark of the bill, which
    // the operator may then overwrite.
    EXPECT_EQ(chooser.shownOnAccount.name, QStringLiteral("张三"));
    EXPECT_EQ(chooser.shownOnAccount.phone, QStringLiteral("13800000000"));
    EXPECT_EQ(chooser.shownOnAccount.remark, QStringLiteral("月结"));
    // The consumption exists at once with its 15 points, but it is marked as open and has 0 in all
    // three payment columns. The name is kept exactly as typed, blanks included.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [会员姓名],[收款方式],[结帐状态],[储值卡],[现金],[信用卡],[所得积分] from [会员消费]")),
              QStringLiteral(" 张先生 |现金|挂单|0|0|0|15"));
    // The amount owed is kept here, and the typed details are trimmed.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名],[联系电话],[联系地址],[备注信息] from [挂帐单]")),
              QStringLiteral("20261220001|2026-12-20 10:30:00|75|1001|张先生|139|文一路|月底付"));
    // Stock, points and accumulated consumption are booked; the balance waits.
    EXPECT_EQ(Card(), QStringLiteral("1001|100|105|110|3|金卡"));
    // Stock and commission as booked now; paying later must not book them again.
    const QString booked = RowsText(db(), kEverything[2]) + RowsText(db(), kEverything[4]);

    // Retrieved and paid by card.
    member = Loaded(kCard);
    // Opens the stored bill under its own number, so the settlement below completes that row and
    // does not add one.
    ASSERT_TRUE(OpenBillForRetrieval(db(), member, QStringLiteral("20261220001"), bill).ok);
    bill.remark = QStringLiteral("已付清");
    bill.payment = PaymentKind::Card;
    ASSERT_TRUE(Settle().ok);
    // Still one row with the same number, now with the new remark, the payment kind and the
    // settled state.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [消费编号],[消费备注],[收款方式],[结帐状态],[储值卡],[所得积分] from [会员消费]")),
              QStringLiteral("20261220001|已付清|储值卡|已结帐|75|15"));
    EXPECT_EQ(RowsText(db(), kEverything[5]), QString());
    // Only the balance has moved, 100 - 75 = 25. Accumulated consumption, points and level were
    // already counted when the bill was put on account.
    EXPECT_EQ(Card(), QStringLiteral("1001|25|105|110|3|金卡"));
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("25"));
    EXPECT_EQ(RowsText(db(), kEverything[2]) + RowsText(db(), kEverything[4]), booked);

    // The same bill, still open in a second bill window, is not paid twice.
    const QString paid = Everything();
    // A copy taken after payment still refers to the on-account bill, as a second window would.
    OpenBill second = bill;
    second.payment = PaymentKind::Credit;
    // The on-account row is gone, which is how the second payment is recognised; without that
    // check the bill would be paid twice.
    EXPECT_EQ(SettleBill(folder.dm(), second, member, chooser, result).message, kRowGoneMessage);
    EXPECT_EQ(Everything(), paid);

    // A paid bill is no longer on account: deleting it by its number does nothing.
    EXPECT_FALSE(DeleteOnAccountBill(folder.dm(), QStringLiteral("20261220001"), [] { return true; }).ok);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员消费]")), QStringLiteral("1"));
}

TEST_F(Settlement, AnOnAccountBillBookedBelowZeroByAnOlderProgramIsNeverPaidOntoTheCard)
{
    OpenTheBill();
    bill.payment = PaymentKind::OnAccount;
    chooser.onAccount = OnAccountEntry{QStringLiteral("张三"), {}, {}, {}};
    ASSERT_TRUE(Settle().ok);
    // Written straight into the table, because an amount below zero cannot be entered through a
    // settlement.
    db().ExecStatement(QStringLiteral("update [挂帐单] set [挂帐金额]=-75"));
    const QString before = Everything();
    member = Loaded(kCard);
    ASSERT_TRUE(OpenBillForRetrieval(db(), member, QStringLiteral("20261220001"), bill).ok);
    bill.payment = PaymentKind::Card;
    // Taking -75 from the card would raise its balance from 100 to 175. The check therefore
    // applies to a stored amount as well as to a typed one.
    EXPECT_EQ(Settle().message, QStringLiteral("消费金额不能小于零！"));
    EXPECT_EQ(Everything(), before);
}

TEST_F(Settlement, DeletingAnOnAccountBillRemovesTheBillAndLeavesWhatItBooked)
{
    OpenTheBill();
    bill.payment = PaymentKind::OnAccount;
    chooser.onAccount = OnAccountEntry{QStringLiteral("张三"), {}, {}, {}};
    ASSERT_TRUE(Settle().ok);
    // Stock, card and commission after booking; this is the state that must outlive the deletion.
    const QString booked = RowsText(db(), kEverything[2]) + Card() + RowsText(db(), kEverything[4]);

    // The callback is the confirmation question: false keeps the bill.
    EXPECT_FALSE(DeleteOnAccountBill(folder.dm(), QStringLiteral("20261220001"), [] { return false; }).ok);
    // An empty number deletes nothing, even when the question is answered with yes.
    EXPECT_FALSE(DeleteOnAccountBill(folder.dm(), QString(), [] { return true; }).ok);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [挂帐单]")), QStringLiteral("1"));
    ASSERT_TRUE(DeleteOnAccountBill(folder.dm(), QStringLiteral("20261220001"), [] { return true; }).ok);
    // The consumption, its lines and the on-account row go together, so no lines are left without
    // their bill.
    for (const char* table : {"会员消费", "消费商品", "挂帐单"})
        EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table))), QStringLiteral("0"))
            << table;
    // Deleting is not a return: the two pieces stay out of stock, and points and commission stay
    // granted.
    EXPECT_EQ(RowsText(db(), kEverything[2]) + Card() + RowsText(db(), kEverything[4]), booked);
}

TEST_F(Settlement, TheWalkInCardEarnsNoPointsNoLevelAndNoRebate)
{
    db().ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[累计消费],[转换现金],[优惠编号]) "
                                      "values('02','消费返现','消费金额转现金',50,10,2)"));
    // Gives card 0000 every reason for a rebate and a level change: 40 + 75 = 115 passes both 50
    // and 100 on the scheme, and automatic upgrade is on.
    db().ExecStatement(QStringLiteral("update [会员信息] set [优惠方式]='消费返现',[自动升级]=1,[累计消费]=40 where [会员卡号]='0000'"));
    member = Loaded(QStringLiteral("0000"));
    member.name = QStringLiteral("无卡客户");
    OpenTheBill();
    bill.payment = PaymentKind::Cash;
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [会员卡号],[会员姓名],[所得积分] from [会员消费]")), QStringLiteral("0000|无卡客户|0"));
    // Not even the special points goods, worth 2 × 5 for a member, earn anything here.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [所得积分] from [消费商品]")), QStringLiteral("0\n0"));
    // Accumulated consumption still grows to 115, while balance, points, carried yuan and level
    // stay as they were.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [卡内余额],[累计消费],[会员积分],[积分余额],[会员卡等级] from [会员信息] where [会员卡号]='0000'")),
              QStringLiteral("0|115|0|0|无卡客户"));
    EXPECT_FALSE(result.newLevel);
}

TEST_F(Settlement, AKindTwoSchemeCreditsItsRebateWhateverThePayment)
{
    // 10 yuan for each full 100 of accumulated consumption.
    db().ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[累计消费],[转换现金],[优惠编号]) "
                                      "values('02','消费返现','消费金额转现金',100,10,2)"));
    db().ExecStatement(QStringLiteral("update [会员信息] set [优惠方式]='消费返现',[累计消费]=250 where [会员卡号]='1001'"));
    member = Loaded(kCard);
    OpenTheBill();
    // 250 + 60 = 310 passes one full hundred, at 300.
    bill.settlementAmountText = QStringLiteral("60");
    bill.payment = PaymentKind::Credit;
    ASSERT_TRUE(Settle().ok);
    // Only the rebate reaches the card, 100 + 10 = 110; the 60 were paid by credit card.
    EXPECT_EQ(result.newBalance.toGeneral(), QStringLiteral("110"));
    EXPECT_EQ(result.newAccumulated.toGeneral(), QStringLiteral("310"));
}

TEST_F(Settlement, AChangeStoresTheRemarkOnlyAndABillWithoutLinesIsRefused)
{
    ASSERT_TRUE(OpenNewBill(db(), member, password, bill).ok);
    // A newly opened bill has no lines, so it is refused before anything is booked.
    const Outcome empty = Settle();
    EXPECT_EQ(empty.message, QStringLiteral("请选择消费商品！"));
    EXPECT_EQ(empty.icon, MessageIcon::Warning);

    OpenTheBill();
    bill.payment = PaymentKind::Cash;
    ASSERT_TRUE(Settle().ok);
    const QString booked = Everything();
    // Opens a settled bill for a change, where settling again means saving the remark.
    ASSERT_TRUE(OpenBillForChange(db(), member, QStringLiteral("20261220001"), bill).ok);
    bill.remark = QStringLiteral(" 补记：打蜡 ");
    // Payment kind and amount are altered on purpose; neither may reach the tables.
    bill.payment = PaymentKind::Card;
    bill.settlementAmountText = QStringLiteral("1");
    ASSERT_TRUE(Settle().ok);
    QString expected = booked;
    // Operator, empty remark and payment kind stand side by side in the consumption row. Only the
    // empty place between them is filled, with the trimmed text.
    expected.replace(QStringLiteral("|收银员||现金|"), QStringLiteral("|收银员|补记：打蜡|现金|"));
    EXPECT_EQ(Everything(), expected);
}

TEST_F(Settlement, GoodsNoLongerOnFileAreSoldWithAnEmptyCategoryAndNoStock)
{
    OpenTheBill();
    // Removed after the line was entered, so the bill holds goods that the goods table no longer
    // knows.
    db().ExecStatement(QStringLiteral("delete from [商品信息] where [商品编号]='P01'"));
    bill.payment = PaymentKind::Cash;
    ASSERT_TRUE(Settle().ok);
    // The line is booked all the same. Its category, which is looked up in the goods table, stays
    // empty.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [商品编号],[所属类别] from [消费商品] order by rowid")),
              QStringLiteral("S01|服务类\nP01|"));
    // No stock row is created for the missing goods.
    EXPECT_EQ(RowsText(db(), kEverything[2]), QStringLiteral("S01|0"));
}

TEST_F(Settlement, TheLevelFollowsThePointsEvenWhenTheBillEarnsNone)
{
    // 150 points belong in 金卡 although the card still shows 普通会员; below the threshold the bill earns nothing.
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员积分]=150,[积分余额]=0 where [会员卡号]='1001'"));
    // The minimum is set far above this bill of 12.5, so consumption earns nothing.
    db().ExecStatement(QStringLiteral("update [积分设置] set [累计积分]=1000"));
    member = Loaded(kCard);
    ASSERT_TRUE(OpenNewBill(db(), member, password, bill).ok);
    LineEntry entry;
    ASSERT_TRUE(AddLineFromList(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                QStringLiteral("1"), entry)
                    .ok);
    // Without this the product would still earn its own 5 points, whatever the minimum is.
    db().ExecStatement(QStringLiteral("delete from [积分商品]"));
    bill.payment = PaymentKind::Cash;
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [所得积分] from [会员消费]")), QStringLiteral("0"));
    // The level is compared with the points on every settlement, not only when points were added.
    EXPECT_EQ(result.newLevel, QStringLiteral("金卡"));

    // Without 自动升级 the level stays.
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员卡等级]='普通会员',[自动升级]=0 where [会员卡号]='1001'"));
    // Loaded again, because the row was changed behind the object, which still holds 金卡.
    member = Loaded(kCard);
    ASSERT_TRUE(OpenNewBill(db(), member, password, bill).ok);
    ASSERT_TRUE(AddLineFromList(db(), bill, {QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000)},
                                QStringLiteral("1"), entry)
                    .ok);
    bill.payment = PaymentKind::Cash;
    ASSERT_TRUE(Settle().ok);
    // Empty means no change of level, although the 150 points would still call for 金卡.
    EXPECT_FALSE(result.newLevel);
    EXPECT_EQ(member.levelName, QStringLiteral("普通会员"));
}
