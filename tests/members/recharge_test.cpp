/*
 * Checks the rules of a card recharge without any window. OpenRecharge reads the member into a
 * snapshot or refuses, CreditedForPaid turns the paid text into the credit, and CommitRecharge
 * writes balance, points, level and one recharge row, or nothing at all. The snapshot supplies the
 * multiplier and the old level, while the new balance is added to what the database holds at
 * commit. The tests share one member with 50 yuan and 95 points on a scheme that multiplies by
 * 1.2.
 */
#include "member_fixtures.h"
#include "program_folder.h"
#include "second_writer.h"

#include "members/recharge.h"
#include "store/session.h"
#include "store/typed_numbers.h"

#include <gtest/gtest.h>

namespace {

// The SQL in Member() spells this number out, so both must change together.
const QString kCard = QStringLiteral("1001");

class Recharge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The multiplier is stored as 1.2, meaning that 100 paid credits 120.
        db().ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],"
                                          "[转换现金],[优惠说明],[优惠编号]) values('02','充值送两成','存款优惠',1.2,0,0,"
                                          "'充100送20',1)"));
        // Points at recharge, one point per 10 yuan; 银卡 from 100 points.
        db().ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=0,[消费积分]=10"));
        // Closes the lower range at 99 so that it meets the next one, which starts at 100, without
        // overlap or gap.
        db().ExecStatement(QStringLiteral("update [储值卡等级] set [积分区间（下）]=99 where [会员卡等级]='普通会员'"));
        db().ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                          "[积分区间（上）],[积分区间（下）]) values('02','银卡',0.9,0.9,100,499)"));
        MemberFixture member(kCard);
        member.scheme = QStringLiteral("充值送两成");
        member.balance = 50;
        // Five points short of 银卡, so a single recharge can cross the limit; the level follows
        // only because autoUpgrade is set.
        member.points = 95;
        member.autoUpgrade = true;
        member.phone = QStringLiteral("13800000000");
        AddMember(db(), member);
        // Copied into the recharge row and onto the receipt.
        CurrentSession().CurrentOperator = QStringLiteral("收银员");
    }

    Database& db() { return folder.db(); }

    // Uses EXPECT because a function that returns a value can't use ASSERT. Each call reads the
    // member anew, which the table tests need after they reset the row.
    RechargeMember Opened()
    {
        RechargeMember member;
        const Outcome opened = OpenRecharge(db(), kCard, RechargeCaller::MemberPage, member);
        EXPECT_TRUE(opened.ok) << opened.message.toStdString();
        return member;
    }

    QString Member() { return RowsText(db(), QStringLiteral("select [卡内余额],[会员积分],[会员卡等级] from [会员信息] where [会员卡号]='1001'")); }
    // Reads the whole table without a card filter, so an empty text means that no recharge was
    // written for anyone.
    QString Recharges()
    {
        return RowsText(db(),
            QStringLiteral("select [会员卡号],[会员姓名],[会员卡等级],[交费日期],[交费金额],[优惠金额],[操作员],[备注] "
                           "from [会员充值]"));
    }

    ProgramFolder folder;
};

} // namespace

TEST_F(Recharge, CreditsThePaidAmountTimesTheMultiplierWithPointsAndTheLevelFollowingThem)
{
    const RechargeMember member = Opened();
    EXPECT_EQ(member.multiplier, 1.2);
    EXPECT_EQ(member.schemeDescription, QStringLiteral("充100送20"));
    EXPECT_EQ(member.balanceText, QStringLiteral("50元"));

    QString credited;
    ASSERT_TRUE(CreditedForPaid(QStringLiteral("100"), member.multiplier, credited).ok);
    EXPECT_EQ(credited, QStringLiteral("120"));

    RechargeResult result;
    // The note is typed with spaces and stored without them. The receipt flag is left out here,
    // and a receipt is made; passing false suppresses it.
    const Outcome outcome = CommitRecharge(db(), member, {QStringLiteral("100"), credited, QStringLiteral(" 春节 ")}, result);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // 95 + 12 points leave 普通会员's range 0..99 for 银卡; the row keeps the level at opening.
    EXPECT_EQ(Member(), QStringLiteral("170|107|银卡"));
    // The discount column is the credit less the payment: 120 - 100 = 20.
    EXPECT_EQ(Recharges(), QStringLiteral("1001|张三|普通会员|2026-12-20 10:30:00|100|20|收银员|春节"));
    // Money counts ten-thousandths of a yuan, so 170 yuan are 1,700,000 units.
    EXPECT_EQ(result.newBalance, Money::fromUnits(1'700'000));
    EXPECT_EQ(result.newPoints, 107);
    EXPECT_EQ(result.newLevel, QStringLiteral("银卡"));

    ASSERT_TRUE(result.receipt);
    EXPECT_EQ(result.receipt->shop.name, QStringLiteral("晴岚汽车俱乐部"));
    // Like the recharge row, the receipt shows the level the member had when the recharge was
    // opened.
    EXPECT_EQ(result.receipt->level, QStringLiteral("普通会员"));
    EXPECT_EQ(result.receipt->paid.toFixed2(), QStringLiteral("100.00"));
    EXPECT_EQ(result.receipt->credited.toFixed2(), QStringLiteral("120.00"));
    EXPECT_EQ(result.receipt->newBalance.toFixed2(), QStringLiteral("170.00"));
    EXPECT_EQ(result.receipt->operatorName, QStringLiteral("收银员"));
}

TEST_F(Recharge, PointsAreTruncatedEarnedOnlyAtRechargeAndAnOverwrittenCreditMayBeLessThanPaid)
{
    struct Case {
        const char* rule;
        const char* paid;
        const char* credited;
        const char* member;   // balance|points|level afterwards
        const char* discount; // 优惠金额
    };
    // Points come from the credit, not the payment. 95 / 10 gives 9, so 95 + 9 = 104 and the
    // discount is 95 - 100 = -5. An empty payment counts as 0 and a credit of 4 earns nothing. A
    // divisor of 0 gives one point per yuan: 95 + 3 = 98. With the rule set to 1, or points
    // switched off, a recharge earns none.
    const Case cases[] = {
        {"update [积分设置] set [消费积分]=10", "100", "95", "145|104|银卡", "-5"},
        {"update [积分设置] set [消费积分]=10", "", "4", "54|95|普通会员", "4"},
        {"update [积分设置] set [消费积分]=0", "3", "3", "53|98|普通会员", "0"},
        {"update [积分设置] set [积分规则]=1", "1000", "1200", "1250|95|普通会员", "200"},
        {"update [积分设置] set [启用积分]=0", "1000", "1200", "1250|95|普通会员", "200"},
    };
    for (const Case& c : cases) {
        // Each case changes one setting, so all three go back to their start first; otherwise a
        // case would inherit the one before.
        db().ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=0,[消费积分]=10"));
        db().ExecStatement(QString::fromUtf8(c.rule));
        // The level is reset too, because the first case leaves the member at 银卡.
        db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=50,[会员积分]=95,[会员卡等级]='普通会员'"));
        // Leaves one row for the discount check below.
        db().ExecStatement(QStringLiteral("delete from [会员充值]"));
        RechargeResult result;
        const Outcome outcome = CommitRecharge(
            db(), Opened(), {QString::fromUtf8(c.paid), QString::fromUtf8(c.credited), {}, false}, result);
        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_EQ(Member(), QString::fromUtf8(c.member)) << c.rule << " " << c.credited;
        EXPECT_EQ(RowsText(db(), QStringLiteral("select [优惠金额] from [会员充值]")), QString::fromUtf8(c.discount));
        EXPECT_FALSE(result.receipt);
    }
}

TEST_F(Recharge, RefusalsWriteNothing)
{
    // A refusal is more than its text: the icon and the field that gets the focus are part of the
    // result.
    struct Case {
        const char* paid;
        const char* credited;
        bool smsOn;
        QString message;
        MessageIcon icon;
        QString focus;
    };
    // The credit must be above zero, and a bad payment is blamed on the payment field even when
    // the credit is fine. Signs and exponents are refused, not read as numbers. In the last case
    // both amounts are good, and the recharge still fails because the notice can't be sent without
    // a login; no field is at fault, so the focus is empty.
    const Case cases[] = {
        {"100", "0", false, QStringLiteral("续费金额不能是零！"), MessageIcon::Error, kCreditedField},
        {"", "", false, QStringLiteral("续费金额不能是零！"), MessageIcon::Error, kCreditedField},
        {"-100", "120", false, NotANumberMessage(QStringLiteral("-100")), MessageIcon::Error, kPaidField},
        {"100", "1e5", false, NotANumberMessage(QStringLiteral("1e5")), MessageIcon::Error, kCreditedField},
        {"100", "-120", false, NotANumberMessage(QStringLiteral("-120")), MessageIcon::Error, kCreditedField},
        {"100", "10000000000000000", false, NotANumberMessage(QStringLiteral("10000000000000000")), MessageIcon::Error,
         kCreditedField},
        // The balance and the credit each fit, their sum does not.
        {"1", "99999999999.99", false, MoneyRangeError::message(), MessageIcon::Error, kCreditedField},
        {"100", "120", true, QStringLiteral("请先登录再发短信！"), MessageIcon::Warning, QString()},
    };
    // Compared once after the loop: if one refused case had written something, it would show
    // there.
    const QString before = Member();
    for (const Case& c : cases) {
        CurrentSession().Sms.rechargeNotice = c.smsOn;
        RechargeResult result;
        const Outcome outcome =
            CommitRecharge(db(), Opened(), {QString::fromUtf8(c.paid), QString::fromUtf8(c.credited), {}}, result);
        EXPECT_FALSE(outcome.ok) << c.credited;
        EXPECT_EQ(outcome.message, c.message) << c.credited;
        EXPECT_EQ(outcome.icon, c.icon) << c.credited;
        EXPECT_EQ(outcome.focus, c.focus) << c.credited;
    }
    // The session outlives this test, and a notice left on would make later recharges fail.
    CurrentSession().Sms.rechargeNotice = false;
    EXPECT_EQ(Member(), before);
    EXPECT_EQ(Recharges(), QString());
}

TEST_F(Recharge, APaidAmountWhoseProductWouldOverflowIsRefusedNotWrapped)
{
    // Starts with a text so that the check below proves the credit is emptied on failure, not
    // merely left alone.
    QString credited = QStringLiteral("old");
    const Outcome huge = CreditedForPaid(QStringLiteral("90000000000"), 1.2, credited);
    EXPECT_EQ(huge.message, MoneyRangeError::message());
    EXPECT_EQ(huge.focus, kPaidField);
    EXPECT_EQ(credited, QString());
    // Text that is no amount yet leaves the credit empty without a message; a multiplier of 0 credits 0.
    EXPECT_TRUE(CreditedForPaid(QStringLiteral("1.2.3"), 1.2, credited).ok);
    EXPECT_EQ(credited, QString());
    // 80,000,000,000 times 1.2 is 96,000,000,000 and still fits; the 90,000,000,000 above would
    // give 108,000,000,000, which does not.
    ASSERT_TRUE(CreditedForPaid(QStringLiteral("80000000000"), 1.2, credited).ok);
    EXPECT_EQ(credited, QStringLiteral("96000000000"));
    ASSERT_TRUE(CreditedForPaid(QStringLiteral("100"), 0, credited).ok);
    EXPECT_EQ(credited, QStringLiteral("0"));
}

TEST_F(Recharge, OpeningRefusesTheDefaultCardBlockedCardsAndMembersWithoutTheirScheme)
{
    // Each of the two members breaks one rule: this one has a blocked state, the next a scheme
    // that isn't in the scheme table.
    MemberFixture blocked(QStringLiteral("1002"));
    blocked.status = QStringLiteral("不可用");
    AddMember(db(), blocked);
    MemberFixture orphan(QStringLiteral("1003"));
    orphan.scheme = QStringLiteral("已删除的方式");
    AddMember(db(), orphan);
    struct Case {
        const char* card;
        RechargeCaller caller;
        QString message; // empty: the window does not open, nothing is said
    };
    // The caller changes only the wording for a blocked card, 续费 on the member page and 充值 in the
    // consumption window. The card is trimmed before it is compared with 0000. A lost scheme and
    // an unknown card both fail with an empty message, so callers must look at ok and not at the
    // text.
    const Case cases[] = {
        {"0000", RechargeCaller::MemberPage, QStringLiteral("0000为系统默认的会员，不能续费！")},
        {" 0000 ", RechargeCaller::ConsumptionWindow, QStringLiteral("0000为系统默认的会员，不能续费！")},
        {"1002", RechargeCaller::MemberPage, QStringLiteral("该会员卡的状态是不可用，不能续费！")},
        {"1002", RechargeCaller::ConsumptionWindow, QStringLiteral("该会员卡的状态是不可用，不能充值！")},
        {"1003", RechargeCaller::MemberPage, QString()},
        {"9999", RechargeCaller::MemberPage, QString()},
    };
    for (const Case& c : cases) {
        RechargeMember member;
        const Outcome outcome = OpenRecharge(db(), QString::fromUtf8(c.card), c.caller, member);
        EXPECT_FALSE(outcome.ok) << c.card;
        EXPECT_EQ(outcome.message, c.message) << c.card;
    }
    RechargeMember trimmed;
    ASSERT_TRUE(OpenRecharge(db(), QStringLiteral(" 1001 "), RechargeCaller::ConsumptionWindow, trimmed).ok);
    // The snapshot holds the trimmed number, which the commit then uses to find the row.
    EXPECT_EQ(trimmed.cardNumber, kCard);
}

TEST_F(Recharge, AnotherProgramsChangeToTheBalanceAfterOpeningIsKept)
{
    // Must come before the second writer, so that the snapshot is out of date at commit.
    const RechargeMember member = Opened(); // shows 50
    // Adds 30 yuan and one point, as another program would between opening and saving.
    SecondWriter other(folder.path(),
                       QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+30,[会员积分]=[会员积分]+1 "
                                      "where [会员卡号]=:hykh"),
                       {{QStringLiteral("hykh"), kCard}});
    RechargeResult result;
    // A commit that wrote the snapshot's 50 plus 10 would leave 60 and lose the other change. The
    // credit of 10 earns one point, and 97 stays below 100, so the level doesn't move.
    ASSERT_TRUE(CommitRecharge(db(), member, {QStringLiteral("10"), QStringLiteral("10"), {}}, result).ok);
    EXPECT_EQ(Member(), QStringLiteral("90|97|普通会员")) << "50 + 30 + 10 and 95 + 1 + 1: neither change lost";
}
