/*
 * Runs a counted consumption, one paid with prepaid uses instead of money, from opening through
 * marking to settlement against a database in a program folder. Opening checks the card, marking
 * sets a use count per service and may ask for a commission split, and settling books it all under
 * one consumption number. Marking and reading the services take no member, so each test opens
 * first. The results are compared as one text built from the tables the booking touches.
 */
#include "core_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"

#include "members/checkout_member.h"
#include "sales/commission.h"
#include "sales/counted_consumption.h"
#include "store/session.h"

#include <gtest/gtest.h>

namespace {

// State() spells this number out in its SQL, so change both together.
const QString kCard = QStringLiteral("1001");

// Stands in for the password dialog: whatever member or text it gets, it returns the answer the
// test has set.
class Password final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return answer; }
    bool answer = true;
};

// A member with a washing service (a commission of 10 %) and a wax bought
// as counted uses; the wax is goods of the product kind, kept in stock.
class CountedConsumption : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddCard(db(), CardFixture{kCard});
        // 8 is the sum of the uses bought below, 5 + 3; the card keeps this total beside the count
        // per service.
        db().ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=8 where [会员卡号]=:hykh"),
                           {{QStringLiteral("hykh"), kCard}});
        GoodsFixture wash{QStringLiteral("S01"), QStringLiteral("精洗"), QStringLiteral("服务类"), 30, 0};
        wash.commission = 10;
        AddGoods(db(), wash);
        AddGoods(db(), GoodsFixture{QStringLiteral("P01"), QStringLiteral("打蜡"), QStringLiteral("美容用品"), 80, 20});
        // The wash is inserted first but paid a day later, so in payment order the wax has index 0
        // and the wash index 1. The tests mark services by these indexes.
        Bought("S01", "精洗", 5, "2026-01-02 00:00:00");
        Bought("P01", "打蜡", 3, "2026-01-01 00:00:00");
        for (const char* name : {"李四", "王五"})
            db().ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                               {{QStringLiteral("ygxm"), QString::fromUtf8(name)}});
        member.cardNumber = kCard;
        member.name = QStringLiteral("张三");
        member.levelName = QStringLiteral("普通会员");
        member.schemeName = QStringLiteral("不优惠");
        member.status = QStringLiteral("可用");
        member.usesLeft = 8;
        CurrentSession().CurrentOperator = QStringLiteral("收银员");
    }

    Database& db() { return folder.db(); }

    // Adds the service's row alone and leaves the card's total as it is, so another purchase also
    // needs a new total in SetUp.
    void Bought(const char* code, const char* name, int uses, const char* at)
    {
        db().ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数],[交费日期]) "
                                          "values(:hykh,:c,:n,:u,:d)"),
                           {{QStringLiteral("hykh"), kCard},
                            {QStringLiteral("c"), QString::fromUtf8(code)},
                            {QStringLiteral("n"), QString::fromUtf8(name)},
                            {QStringLiteral("u"), uses},
                            {QStringLiteral("d"), QString::fromUtf8(at)}});
    }

    // The commission dialog as the operator fills it: 6 % and 4 %.
    QString SplitSixFour(const CommissionRequest& request)
    {
        ++dialogs;
        LineCommission split;
        split.Begin(db(), request);
        // 6 + 4 hands out exactly the wash's commission of 10 %.
        EXPECT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("6")).ok);
        EXPECT_TRUE(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("4")).ok);
        return split.Confirm(db());
    }

    // The returned function holds this fixture's address and must not outlive the test.
    CollectCommission Collect()
    {
        return [this](const CommissionRequest& r) { return SplitSixFour(r); };
    }

    // Six selects joined by '#', with '|' between columns and a line break between rows; a table
    // without rows leaves its part empty. The mark number is reduced to 0 or 1, so expected texts
    // don't depend on its value.
    QString State()
    {
        return RowsText(db(), QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]='1001'")) + u'#' +
               RowsText(db(), QStringLiteral("select [服务编号],[可用次数] from [会员计次充值] order by [服务编号]")) + u'#' +
               RowsText(db(), QStringLiteral("select [商品编号],[数量] from [商品信息] order by [商品编号]")) + u'#' +
               RowsText(db(), QStringLiteral("select [消费编号],[消费金额],[收款方式],[结帐状态],[消费次数],[消费备注] "
                                             "from [会员消费]")) + u'#' +
               RowsText(db(), QStringLiteral("select [商品编号],[单价],[数量],[折后金额],[标记编号]>0,[所属类别] "
                                             "from [消费商品] order by [商品编号]")) + u'#' +
               RowsText(db(), QStringLiteral("select [员工姓名],[提成比例],[数量],[消费金额] from [员工提成] "
                                             "order by [员工姓名]"));
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    Password password;
    CheckoutMember member;
    int dialogs = 0;
};

} // namespace

TEST_F(CountedConsumption, OpensOnlyForAUsableCardWithUsesLeft)
{
    EXPECT_EQ(OpenCountedConsumption(db(), CheckoutMember{}, password).message,
              QStringLiteral("不能增加消费，请选择会员！"));
    // The copy alone is changed, not the card's row, so this refusal comes from the member passed
    // in.
    CheckoutMember lost = member;
    lost.status = QStringLiteral("挂失");
    EXPECT_EQ(OpenCountedConsumption(db(), lost, password).message, QStringLiteral("该会员卡不可用，不能消费！"));
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员密码]='x'"));
    password.answer = false;
    EXPECT_EQ(OpenCountedConsumption(db(), member, password).message, QStringLiteral("密码错误，请重新输入！"));
    password.answer = true;
    // member.usesLeft still says 8, so the refusal must come from the stored count.
    db().ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=0"));
    EXPECT_EQ(OpenCountedConsumption(db(), member, password).message, QStringLiteral("次数已用完，不能增加消费！"));

    db().ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=8"));
    ASSERT_TRUE(OpenCountedConsumption(db(), member, password).ok);
    const QList<CountedService> services = ReadCountedServices(db());
    ASSERT_EQ(services.size(), 2);
    EXPECT_EQ(services[0].code, QStringLiteral("P01")) << "in payment order";
    EXPECT_EQ(services[0].usesLeft, 3);
    EXPECT_FALSE(services[0].selected);
}

TEST_F(CountedConsumption, BooksTwoServicesWithCommissionInOneConsumption)
{
    ASSERT_TRUE(OpenCountedConsumption(db(), member, password).ok);
    ASSERT_TRUE(MarkCountedService(db(), 0, true, QStringLiteral("3"), Collect()).ok);
    EXPECT_EQ(dialogs, 0) << "the wax carries no commission";
    ASSERT_TRUE(MarkCountedService(db(), 1, true, QStringLiteral("2"), Collect()).ok);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ReadCountedServices(db())[1].employees, QStringLiteral("李四;王五;"));

    QString number;
    // The blanks around the note are there to be trimmed: it is stored as "月卡".
    ASSERT_TRUE(SettleCountedConsumption(folder.dm(), member, QStringLiteral(" 月卡 "), number).ok);
    EXPECT_EQ(number, QStringLiteral("20261220001"));
    // The card goes from 8 to 3 uses, the wax from 3 to 0 and the wash from 5 to 3. Three waxes
    // leave the stock, 20 − 3 = 17, while the wash's stays 0. Both lines cost 0, yet the
    // commission rows carry the wash's price of 30.
    EXPECT_EQ(State(), QStringLiteral("3#P01|0\nS01|3#P01|17\nS01|0#20261220001|0|计次|已结帐|5|月卡#"
                                      "P01|0|3|0|0|美容用品\nS01|0|2|0|1|服务类#李四|6|2|30\n王五|4|2|30"));
    // Settling also updates the caller's member, 8 − 5 = 3.
    EXPECT_EQ(member.usesLeft, 3);
}

TEST_F(CountedConsumption, MarkingAgainReplacesTheCountAndItsCommission)
{
    ASSERT_TRUE(OpenCountedConsumption(db(), member, password).ok);
    // No more uses than the service has left; exactly as many is fine.
    for (const char* typed : {"6", "abc", "1e5", "-1"})
        EXPECT_EQ(MarkCountedService(db(), 1, true, QString::fromUtf8(typed), Collect()).focus, kCountedUsesField) << typed;
    EXPECT_EQ(MarkCountedService(db(), 1, true, QStringLiteral("6"), Collect()).message,
              QStringLiteral("消费次数不能大于剩余次数！"));
    ASSERT_TRUE(MarkCountedService(db(), 1, true, QStringLiteral("5"), Collect()).ok);
    ASSERT_TRUE(MarkCountedService(db(), 1, true, QStringLiteral("1"), Collect()).ok);
    // One row per employee; had the first marking's rows stayed, there would be 4.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [临时员工提成]")), QStringLiteral("2"))
        << "only the last marking's commission lines stay";
    ASSERT_TRUE(MarkCountedService(db(), 1, false, QStringLiteral("0"), Collect()).ok);
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [临时员工提成]")), QStringLiteral("0"));
    EXPECT_FALSE(ReadCountedServices(db())[1].selected);

    // Nothing marked: a consumption of no uses and no lines.
    QString number;
    // The consumption row is still written, with 0 uses, and all counts and stock keep their
    // values.
    ASSERT_TRUE(SettleCountedConsumption(folder.dm(), member, {}, number).ok);
    EXPECT_EQ(State(), QStringLiteral("8#P01|3\nS01|5#P01|20\nS01|0#20261220001|0|计次|已结帐|0|##"));
}

TEST_F(CountedConsumption, UsesSpentElsewhereSinceOpeningAreNotSpentTwice)
{
    ASSERT_TRUE(OpenCountedConsumption(db(), member, password).ok);
    ASSERT_TRUE(MarkCountedService(db(), 0, true, QStringLiteral("3"), Collect()).ok);
    ASSERT_TRUE(MarkCountedService(db(), 1, true, QStringLiteral("1"), Collect()).ok);
    // Plays another counter spending a wax after 3 were marked, so the check made at marking no
    // longer holds.
    db().ExecStatement(QStringLiteral("update [会员计次充值] set [可用次数]=2 where [服务编号]='P01'"));
    // Taken after the outside change, so the comparison below shows just what the settlement
    // wrote.
    const QString before = State();
    QString number;
    EXPECT_EQ(SettleCountedConsumption(folder.dm(), member, {}, number).message,
              QStringLiteral("消费次数不能大于剩余次数！"));
    // The wash's single use would still fit, and the card's 8 cover all 4, but one service short
    // of uses keeps the whole consumption from being booked.
    EXPECT_EQ(State(), before);
}
