/*
 * Books returns from opening to settlement and reads back the rows they write. Open fills the
 * shared bill, AddLines puts goods on it, and Settle books them with the refund method from the
 * scripted chooser, so the steps need that order. The stored rows are checked together with the
 * member, the bill and the result, which settling updates too. Some tests change rows between the
 * steps, which tells what is read at booking from what was loaded before.
 */
#include "return_fixtures.h"

#include "sales/checkout.h"
#include "sales/returns.h"
#include "sms/sms_notice.h"
#include "store/session.h"
#include "store/typed_numbers.h"

namespace {

// What a return may write, table by table.
const QString kReturnTables[] = {
    QStringLiteral("select * from [会员消费] order by [消费编号]"),
    QStringLiteral("select * from [消费商品] order by rowid"),
    QStringLiteral("select [商品编号],[数量] from [商品信息] order by [商品编号]"),
    QStringLiteral("select [会员卡号],[卡内余额],[累计消费],[会员积分],[会员卡等级] from [会员信息] order by [会员卡号]"),
    QStringLiteral("select * from [员工提成] order by rowid"),
};

class Return : public TakingBack {
protected:
    void Open()
    {
        const Outcome opened = OpenReturn(db(), member, password, bill);
        ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    }
    // Leaves its figures in result and updates bill and member in place, so a test reads all three
    // after the call.
    Outcome Settle() { return SettleReturn(folder.dm(), bill, member, refund, result); }

    QString Everything()
    {
        QStringList tables;
        for (const QString& select : kReturnTables)
            tables << RowsText(db(), select);
        return tables.join(QStringLiteral("\n--\n"));
    }
    QString Consumption()
    {
        return RowsText(db(), QStringLiteral("select [消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[所得积分],"
                                             "[操作员],[消费备注],[收款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数] "
                                             "from [会员消费]"));
    }
    QString Lines()
    {
        return RowsText(db(), QStringLiteral("select [消费编号],[优惠方式],[会员卡等级],[商品编号],[单价],[数量],[合计金额],"
                                             "[折扣率],[折后金额],[所得积分],[所属类别] from [消费商品] order by rowid"));
    }
    // Gives balance, accumulated consumption and points in that order; the walk-in test splits the
    // text at '|' and relies on it.
    QString Card(const QString& card = kMemberCard)
    {
        return RowsText(db(), QStringLiteral("select [卡内余额],[累计消费],[会员积分] from [会员信息] where [会员卡号]='%1'").arg(card));
    }

    ReturnResult result;
};

} // namespace

// The worked example: step 100, cash 10, accumulated 250, two bottles of 30
// returned to the card: 60 back less one step's 10 yuan, 50 credited.
TEST_F(Return, ACardRefundOnAKindTwoSchemeCreditsTheReturnLessItsRebate)
{
    // Makes settling try to send a notice, whose login message is expected at the end.
    CurrentSession().Sms.consumptionNotice = true;
    Open();
    EXPECT_EQ(bill.consumptionNumber, QStringLiteral("20261220001"));
    EXPECT_EQ(bill.yuanPerPointText, QStringLiteral("10"));
    bool showList = false;
    ASSERT_TRUE(AddReturnLineByBarcode(db(), bill, QStringLiteral("6900002"), showList).ok);
    AddLines({{QStringLiteral("P01"), QStringLiteral("1")}});
    // The bill shows the refund as a positive amount, while the booked rows hold negative ones.
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("60"));
    bill.remark = QStringLiteral(" 退两瓶 ");

    const Outcome settled = Settle();
    ASSERT_TRUE(settled.ok) << settled.message.toStdString();
    EXPECT_EQ(refund.asked, 1);
    // The sale row holds the full −60; the 10 yuan of rebate show in the card balance instead. The
    // remark is stored without its outer spaces.
    EXPECT_EQ(Consumption(), QStringLiteral("20261220001|1001|张三|普通会员|2026-12-20 10:30:00|-60|-6|收银员|退两瓶|储值卡|已结帐|"
                                            "-60|0|0|0"));
    // Two entries of the same goods stay two lines; they are not merged into one of quantity −2.
    EXPECT_EQ(Lines(), QStringLiteral("20261220001|消费返现|普通会员|P01|30|-1|-30|1|-30|0|洗护用品\n"
                                      "20261220001|消费返现|普通会员|P01|30|-1|-30|1|-30|0|洗护用品"));
    EXPECT_EQ(RowsText(db(), kReturnTables[2]), QStringLiteral("P01|22\nP02|5\nS01|0"));
    // 100 + 60 − 10; 250 − 60; 40 − 60 ÷ 10.
    EXPECT_EQ(Card(), QStringLiteral("150|190|34"));
    EXPECT_EQ(result.rebate.toGeneral(), QStringLiteral("10"));
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("150"));
    EXPECT_EQ(member.accumulated->toGeneral(), QStringLiteral("190"));
    EXPECT_EQ(member.points, 34);
    // A return writes no commission; the notice comes after the commit, the gateway not logged in.
    EXPECT_EQ(RowsText(db(), kReturnTables[4]), QString());
    EXPECT_EQ(prompter.texts(), QStringList({kSmsLoginFirst}));
}

TEST_F(Return, AWalkInReturnIsRefundedInCashWithoutAsking)
{
    member = SelectWalkInCustomer(db());
    // The fixture sets no figures for the walk-in card, so the expected ones are derived from
    // those read before the return.
    const QString before = Card(QStringLiteral("0000"));
    Open();
    AddLines({{QStringLiteral("P01"), QStringLiteral("1")}});
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(refund.asked, 0);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [会员卡号],[消费金额],[所得积分],[收款方式],[储值卡],[现金] from [会员消费]")),
              QStringLiteral("0000|-30|0|现金|0|-30"));
    const QStringList was = before.split(u'|');
    // The accumulated amount alone drops by 30; the balance is untouched by a cash refund, and the
    // walk-in card has no points to give back.
    EXPECT_EQ(Card(QStringLiteral("0000")),
              QStringList({was[0], QString::number(was[1].toDouble() - 30), was[2]}).join(u'|'));
    // The scripted answer is still Card, so booking in cash shows that it was not used.
    EXPECT_EQ(result.method, RefundMethod::Cash);
}

// A service has no stock to come back to; special points goods give back
// their points per piece, the rest by the yuan per point.
TEST_F(Return, ServicesKeepTheirStockAndSpecialGoodsGiveTheirPointsBack)
{
    refund.answer = RefundMethod::Cash;
    Open();
    AddLines({{QStringLiteral("S01"), QStringLiteral("1")}, {QStringLiteral("P02"), QStringLiteral("2")}});
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(RowsText(db(), kReturnTables[2]), QStringLiteral("P01|20\nP02|7\nS01|0"));
    // A line stores the points of one piece, −3 and not −6 for two. The service line shows 0
    // although its 50 yuan take back 5 points.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [商品编号],[所得积分],[所属类别] from [消费商品] order by rowid")),
              QStringLiteral("S01|0|服务类\nP02|-3|洗护用品"));
    // The balance stays; 40 − (2 × 3 + 50 ÷ 10) points.
    EXPECT_EQ(Card(), QStringLiteral("100|160|29"));
    // 50 + 2 × 20 = 90 yuan. Added to 250 they would complete a step, yet the cash refund is
    // booked in full and the balance is not reduced.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [收款方式],[储值卡],[现金],[所得积分] from [会员消费]")),
              QStringLiteral("现金|0|-90|-11"));
}

// The member is read when the return books, not when the window opened: the
// rebate is counted on the accumulated consumption as stored, and a
// recharge that landed while the refund method was being chosen stays.
TEST_F(Return, TheMemberIsReadAsStoredWhenTheReturnBooks)
{
    // member was loaded with 250 and still holds it. Counted from there, 60 would complete a step
    // and cost 10 yuan.
    db().ExecStatement(QStringLiteral("update [会员信息] set [累计消费]=230 where [会员卡号]='1001'"));
    Open();
    AddLines({{QStringLiteral("P01"), QStringLiteral("2")}});
    // Runs inside choose(), while Settle waits for the answer. Writing a balance worked out from
    // an earlier reading would lose the 100 added here.
    refund.duringDialog = [this] {
        db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+100 where [会员卡号]='1001'"));
    };
    ASSERT_TRUE(Settle().ok);
    // 230 + 60 completes no step: no rebate; 100 + 100 + 60.
    EXPECT_EQ(Card(), QStringLiteral("260|170|34"));
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("260"));
}

// The number shown at opening is drawn again when the return books: a bill
// settled at another counter in between keeps its own.
TEST_F(Return, TheReturnNumberIsDrawnWhenItBooks)
{
    Open();
    AddLines({{QStringLiteral("P01"), QStringLiteral("1")}});
    // Takes 20261220001, the number that opening has already put on the bill.
    db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期]) values('20261220001','0000',"
                                      "'2026-12-20 10:00:00')"));
    ASSERT_TRUE(Settle().ok);
    EXPECT_EQ(result.consumptionNumber, QStringLiteral("20261220002"));
    // The bill receives the new number as well, so it agrees with the booked row.
    EXPECT_EQ(bill.consumptionNumber, QStringLiteral("20261220002"));
}

TEST_F(Return, EachRefusalWritesNothing)
{
    struct Case {
        const char* what;
        // Applied after the lines are added, because adding a line sets the settlement amount and
        // would replace the text under test.
        std::function<void(OpenBill&, ScriptedRefund&)> arrange;
        QString message;
        QString focus;
    };
    const Case cases[] = {
        {"no lines", [](OpenBill&, ScriptedRefund&) {}, kNoReturnLines, {}},
        {"yuan per point 0", [](OpenBill& b, ScriptedRefund&) { b.yuanPerPointText = QStringLiteral("0"); }, kPointsBaseZero,
         BillField::yuanPerPoint},
        {"refund with an exponent", [](OpenBill& b, ScriptedRefund&) { b.settlementAmountText = QStringLiteral("1e5"); },
         NotANumberMessage(QStringLiteral("1e5")), BillField::settlementAmount},
        {"refund with letters", [](OpenBill& b, ScriptedRefund&) { b.settlementAmountText = QStringLiteral("六十"); },
         NotANumberMessage(QStringLiteral("六十")), BillField::settlementAmount},
        {"refund beyond money", [](OpenBill& b, ScriptedRefund&) { b.settlementAmountText = QStringLiteral("100000000000"); },
         NotANumberMessage(QStringLiteral("100000000000")), BillField::settlementAmount},
        {"yuan per point pasted", [](OpenBill& b, ScriptedRefund&) { b.yuanPerPointText = QStringLiteral("1,0"); },
         NotANumberMessage(QStringLiteral("1,0")), BillField::yuanPerPoint},
        {"refund method cancelled", [](OpenBill&, ScriptedRefund& r) { r.answer.reset(); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        // The case that needs an empty bill is recognised by its expected message.
        if (c.message != kNoReturnLines)
            AddLines({{QStringLiteral("P01"), QStringLiteral("2")}});
        c.arrange(bill, refund);
        // Taken after the setup, so that a difference can come from Settle alone.
        const QString before = Everything();
        const Outcome outcome = Settle();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(Everything(), before);
        // The cancelling case empties the answer, so it is put back for whichever case comes next.
        refund.answer = RefundMethod::Card;
    }
    // Refusals come back in the Outcome and raise no message of their own.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Return, OpeningIsRefusedWithoutAUsableMemberOrItsPassword)
{
    class WrongPassword final : public MemberPasswordCheck {
    public:
        bool confirmed(const CheckoutMember&, const QString&) override { return false; }
    } wrong;
    const CheckoutMember nobody;
    EXPECT_EQ(OpenReturn(db(), nobody, password, bill).message, QStringLiteral("不能进行会员退货，请选择会员！"));
    CheckoutMember blocked = member;
    // Changed on a copy, so that member stays usable for the calls below.
    blocked.status = QStringLiteral("不可用");
    EXPECT_EQ(OpenReturn(db(), blocked, password, bill).message, QStringLiteral("该会员卡不可用，不能退货！"));
    EXPECT_TRUE(OpenReturn(db(), member, wrong, bill).ok) << "a card without a password asks for none";
    // member was loaded earlier and is not read again, so the refusal that follows shows that
    // opening looks up the stored password.
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员密码]='1234' where [会员卡号]='1001'"));
    const Outcome refused = OpenReturn(db(), member, wrong, bill);
    EXPECT_EQ(refused.message, QStringLiteral("密码错误，请重新输入！"));
    EXPECT_EQ(refused.icon, MessageIcon::Warning);
}

// A quantity typed or pasted into the goods list is read strictly: anything
// but a plain decimal (with the list's "-") adds no line.
TEST_F(Return, AQuantityThatIsNoPlainNumberAddsNoLine)
{
    Open();
    // 300'000 units are 30 yuan, the price of P01.
    const ChosenGoods goods{QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(300'000)};
    // "１" is a full-width digit, which Unicode also classes as a digit; 4000000000 is written
    // plainly and fails by its size.
    for (const char* typed : {"abc", "1e5", "1.2.3", "--1", "１", "0x10", "4000000000"}) {
        SCOPED_TRACE(typed);
        const Outcome outcome = AddReturnLineFromList(db(), bill, goods, QString::fromUtf8(typed));
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_EQ(outcome.focus, BillField::quantity);
    }
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [临时消费商品]")), QStringLiteral("0"));
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("0"));
    ASSERT_TRUE(AddReturnLineFromList(db(), bill, goods, QStringLiteral("-1")).ok);
    // A typed minus works against the refund: a quantity of 1 makes the bill 30, and −1 makes it
    // −30.
    EXPECT_EQ(bill.settlementAmountText, QStringLiteral("-30"));
}
