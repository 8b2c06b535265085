#include "return_fixtures.h"

#include "sales/checkout.h"
#include "sales/commission.h"
#include "sales/consumption_deletion.h"
#include "sales/returns.h"
#include "sales/settlement.h"
#include "store/session.h"

namespace {

// A bill paid by card, or put on account with the entry proposed.
class PaidWithoutDialogs final : public PaymentChooser {
public:
    bool payCash(Money) override { return true; }
    std::optional<PaymentRecord> payCombined(Money, Money, bool) override { return std::nullopt; }
    std::optional<OnAccountEntry> putOnAccount(const QString&, const OnAccountEntry& proposed, Money) override
    {
        return proposed;
    }
};

// Every row a consumption leaves, and the counters it moves.
const QString kBookedTables[] = {
    QStringLiteral("select * from [会员消费] order by [消费编号]"),
    QStringLiteral("select * from [消费商品] order by rowid"),
    QStringLiteral("select * from [员工提成] order by rowid"),
    QStringLiteral("select * from [挂帐单] order by [编号]"),
    QStringLiteral("select [商品编号],[数量] from [商品信息] order by [商品编号]"),
    QStringLiteral("select [会员卡号],[卡内余额],[累计消费],[会员积分],[剩余次数] from [会员信息] order by [会员卡号]"),
    QStringLiteral("select * from [会员计次充值] order by rowid"),
    QStringLiteral("select * from [消费返利] order by [消费编号]"),
};

class Deletion : public TakingBack {
protected:
    Deletion()
    {
        for (const char* name : {"李四", "王五"})
            db().ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                               {{QStringLiteral("ygxm"), QString::fromUtf8(name)}});
    }

    // A bill of the service with its commission and one bottle: 80 yuan.
    QString Sell(PaymentKind payment)
    {
        EXPECT_TRUE(OpenNewBill(db(), member, password, bill).ok);
        LineEntry entry;
        EXPECT_TRUE(AddLineByBarcode(db(), bill, QStringLiteral("6900001"), entry).ok);
        if (entry.commission) {
            LineCommission split;
            split.Begin(db(), *entry.commission);
            EXPECT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("6")).ok);
            split.Confirm(db());
        }
        AddLines({{QStringLiteral("P01"), QStringLiteral("1")}});
        bill.payment = payment;
        PaidWithoutDialogs chooser;
        SettlementResult settled;
        const Outcome outcome = SettleBill(folder.dm(), bill, member, chooser, settled);
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        return settled.consumptionNumber;
    }

    // A return of two bottles (60) to the card; its number.
    QString ReturnTwoBottles()
    {
        EXPECT_TRUE(OpenReturn(db(), member, password, bill).ok);
        AddLines({{QStringLiteral("P01"), QStringLiteral("2")}});
        ReturnResult returned;
        const Outcome outcome = SettleReturn(folder.dm(), bill, member, refund, returned);
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        return returned.consumptionNumber;
    }

    Outcome Delete(const QString& number) { return DeleteConsumption(folder.dm(), number, member, refund, result); }

    QString Everything()
    {
        QStringList tables;
        for (const QString& select : kBookedTables)
            tables << RowsText(db(), select);
        return tables.join(QStringLiteral("\n--\n"));
    }
    QString Card() { return RowsText(db(), kBookedTables[5].section(QStringLiteral(" order"), 0, 0) + QStringLiteral(" where [会员卡号]='1001'")); }

    // A counted consumption of two uses of the service and one of a counted product, as booked.
    void AddCountedConsumption()
    {
        db().ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=8 where [会员卡号]='1001'"));
        db().ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数]) values"
                                          "('1001','S01','精洗',3),('1001','P01','洗车液',5)"));
        db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[所得积分],"
                                          "[收款方式],[结帐状态],[消费次数]) values('20261219001','1001',"
                                          "'2026-12-19 09:00:00',0,0,'计次','已结帐',3)"));
        db().ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[数量],[所属类别]) values"
                                          "('20261219001','1001','S01',2,'服务类'),('20261219001','1001','P01',1,'洗护用品')"));
    }

    DeletionResult result;
};

} // namespace

// A paid bill and its deletion leave every member's balance, points and
// uses and every goods' stock as they were, the scheme's rebate included.
TEST_F(Deletion, APaidBillAndItsDeletionLeaveEverySumAsItWas)
{
    const QString before = Everything();
    const QString sums = Sums();
    const QString number = Sell(PaymentKind::Card);
    // 100 − 80 + the rebate of the step from 250 to 330; 20 bottles − 1; 40 + 8 points.
    ASSERT_EQ(Card(), QStringLiteral("1001|30|330|48|0"));
    ASSERT_EQ(RowsText(db(), QStringLiteral("select count(*) from [员工提成]")), QStringLiteral("1"));

    prompter.answers = {true};
    const Outcome deleted = Delete(number);
    ASSERT_TRUE(deleted.ok) << deleted.message.toStdString();
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, kDeleteConsumptionQuestion);
    EXPECT_EQ(prompter.messages[0].caption, QStringLiteral("删除"));
    EXPECT_EQ(refund.asked, 1);
    EXPECT_EQ(Sums(), sums);
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(result.refunded.toGeneral(), QStringLiteral("80"));
    EXPECT_EQ(result.rebateTakenBack.toGeneral(), QStringLiteral("10"));
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("100"));
    EXPECT_EQ(member.accumulated->toGeneral(), QStringLiteral("250"));
    EXPECT_EQ(member.points, 40);
}

TEST_F(Deletion, ACashRefundLeavesTheCardWhereThePaymentLeftIt)
{
    const QString number = Sell(PaymentKind::Card);
    refund.answer = RefundMethod::Cash;
    ASSERT_TRUE(Delete(number).ok);
    // The 80 paid by card go back in cash; the rebate comes off the card.
    EXPECT_EQ(Card(), QStringLiteral("1001|20|250|40|0"));
    EXPECT_EQ(result.method, RefundMethod::Cash);
}

// Uses come back per service and in total, and a zero-value consumption
// asks for no refund method; a counted product's stock comes back too.
TEST_F(Deletion, ACountedConsumptionGivesItsUsesBackPerServiceAndInTotal)
{
    AddCountedConsumption();
    ASSERT_TRUE(Delete(QStringLiteral("20261219001")).ok);
    EXPECT_EQ(refund.asked, 0);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [服务编号],[可用次数] from [会员计次充值] order by rowid")),
              QStringLiteral("S01|5\nP01|6"));
    EXPECT_EQ(Card(), QStringLiteral("1001|100|250|40|11"));
    EXPECT_EQ(member.usesLeft, 11);
    EXPECT_EQ(RowsText(db(), kBookedTables[4]), QStringLiteral("P01|21\nP02|5\nS01|0"));
}

// A bill that sold a service for money spent none of the member's counted
// uses of it: deleting it gives none back.
TEST_F(Deletion, APaidBillOfACountedServiceGivesNoUsesBack)
{
    db().ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数]) values"
                                      "('1001','S01','精洗',3)"));
    const QString number = Sell(PaymentKind::Card);
    ASSERT_TRUE(Delete(number).ok);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [可用次数] from [会员计次充值]")), QStringLiteral("3"));
}

// An on-account bill was never paid: nothing is refunded, no method is
// asked, and its on-account bill goes with it; stock, points and the
// accumulated consumption booked at once come back.
TEST_F(Deletion, AnOnAccountBillIsDeletedWithItsBillAndRefundsNothing)
{
    const QString before = Everything();
    const QString number = Sell(PaymentKind::OnAccount);
    ASSERT_EQ(RowsText(db(), QStringLiteral("select [挂帐单号] from [挂帐单]")), number);
    ASSERT_TRUE(Delete(number).ok);
    EXPECT_EQ(refund.asked, 0);
    EXPECT_EQ(result.refunded, Money());
    EXPECT_EQ(Everything(), before);
}

// Deleting a return reverses it: the stock goes down again and the card
// refund, less the rebate it kept back, is charged again.
TEST_F(Deletion, DeletingAReturnReversesIt)
{
    const QString before = Everything();
    const QString number = ReturnTwoBottles();
    ASSERT_EQ(Card(), QStringLiteral("1001|150|190|34|0"));
    ASSERT_TRUE(Delete(number).ok);
    EXPECT_EQ(result.rebateTakenBack.toGeneral(), QStringLiteral("-10"));
    EXPECT_EQ(Everything(), before);
}

// A deletion takes back exactly the rebate the consumption booked, whatever
// the scheme says when it is deleted: of two cash bills from 0, only the
// second completed a step of 100 and earned 10.
TEST_F(Deletion, TakesBackTheRebateAsBookedAfterTheSchemeChanged)
{
    db().ExecStatement(QStringLiteral("update [会员信息] set [累计消费]=0 where [会员卡号]='1001'"));
    member = Loaded(kMemberCard);
    const QString first = Sell(PaymentKind::Cash);
    const QString second = Sell(PaymentKind::Cash);
    ASSERT_EQ(Card(), QStringLiteral("1001|110|160|56|0"));
    db().ExecStatement(QStringLiteral("update [优惠方式] set [转换现金]=25 where [优惠名称]='消费返现'"));
    refund.answer = RefundMethod::Cash;

    ASSERT_TRUE(Delete(first).ok);
    EXPECT_EQ(result.rebateTakenBack, Money());
    EXPECT_EQ(Card(), QStringLiteral("1001|110|80|48|0"));
    ASSERT_TRUE(Delete(second).ok);
    EXPECT_EQ(result.rebateTakenBack.toGeneral(), QStringLiteral("10"));
    EXPECT_EQ(Card(), QStringLiteral("1001|100|0|40|0"));
}

// A return kept 10 back from its card refund: its deletion gives exactly
// those 10 back after the scheme changed, and leaves every row as before.
TEST_F(Deletion, DeletingAReturnGivesBackTheRebateItKeptAfterTheSchemeChanged)
{
    const QString before = Everything();
    const QString number = ReturnTwoBottles();
    db().ExecStatement(QStringLiteral("update [优惠方式] set [累计消费]=50,[转换现金]=25 where [优惠名称]='消费返现'"));
    ASSERT_TRUE(Delete(number).ok);
    EXPECT_EQ(result.rebateTakenBack.toGeneral(), QStringLiteral("-10"));
    EXPECT_EQ(Everything(), before);
}

// A consumption booked before the program kept the rebates has none stored:
// its deletion reverses no rebate.
TEST_F(Deletion, AConsumptionWithoutAStoredRebateReversesNone)
{
    db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[所得积分],"
                                      "[收款方式],[结帐状态],[储值卡]) values('20261219001','1001',"
                                      "'2026-12-19 09:00:00',80,8,'储值卡','已结帐',80)"));
    ASSERT_TRUE(Delete(QStringLiteral("20261219001")).ok);
    EXPECT_EQ(result.rebateTakenBack, Money());
    // 100 + the 80 refunded to the card; 250 − 80 accumulated, without the step from 170 to 250.
    EXPECT_EQ(Card(), QStringLiteral("1001|180|170|32|0"));
}

// The reversal takes the amounts from the rows as stored when it books: a
// recharge that landed while the refund method was chosen stays, and the
// page's stale counters play no part.
TEST_F(Deletion, TheMemberAndTheConsumptionAreReadAsStoredWhenTheDeletionBooks)
{
    const QString number = Sell(PaymentKind::Card);
    member.balance = Money::fromUnits(9'990'000);
    member.points = 999;
    refund.duringDialog = [this] {
        db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+50 where [会员卡号]='1001'"));
    };
    ASSERT_TRUE(Delete(number).ok);
    EXPECT_EQ(Card(), QStringLiteral("1001|150|250|40|0"));
    EXPECT_EQ(member.balance->toGeneral(), QStringLiteral("150"));
    EXPECT_EQ(member.points, 40);
}

TEST_F(Deletion, EachRefusalWritesNothing)
{
    const QString number = Sell(PaymentKind::Card);
    const QString before = Everything();

    EXPECT_EQ(Delete({}).message, QString());
    CheckoutMember shown = member;
    member.status = QStringLiteral("不可用");
    const Outcome blocked = Delete(number);
    EXPECT_EQ(blocked.message, QStringLiteral("该会员卡不可用，不能删除！"));
    EXPECT_EQ(blocked.icon, MessageIcon::Warning);
    member = shown;
    prompter.answers = {false};
    EXPECT_FALSE(Delete(number).ok);
    EXPECT_EQ(refund.asked, 0);
    refund.answer.reset();
    EXPECT_FALSE(Delete(number).ok);
    EXPECT_EQ(refund.asked, 1);
    EXPECT_EQ(Everything(), before);
}

// The invariant for every way of paying: a sale and its deletion, refunded
// the way it was paid, leave the sums of every member's balance, points and
// uses and of every goods' stock as they were, and no row of the sale.
TEST_F(Deletion, EveryPaymentAndItsDeletionLeaveTheSumsAsTheyWere)
{
    struct Case {
        const char* what;
        bool walkIn;
        PaymentKind payment;
        RefundMethod refundedBy;
    };
    const Case cases[] = {
        {"card, back to the card", false, PaymentKind::Card, RefundMethod::Card},
        {"cash, back in cash", false, PaymentKind::Cash, RefundMethod::Cash},
        {"credit card, back in cash", false, PaymentKind::Credit, RefundMethod::Cash},
        {"on account, nothing to refund", false, PaymentKind::OnAccount, RefundMethod::Card},
        {"walk-in in cash", true, PaymentKind::Cash, RefundMethod::Card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        member = c.walkIn ? SelectWalkInCustomer(db()) : Loaded(kMemberCard);
        const QString before = Everything();
        const QString sums = Sums();
        const QString number = Sell(c.payment);
        ASSERT_NE(Sums(), sums);
        refund.answer = c.refundedBy;
        ASSERT_TRUE(Delete(number).ok);
        EXPECT_EQ(Sums(), sums);
        EXPECT_EQ(Everything(), before);
    }
}
