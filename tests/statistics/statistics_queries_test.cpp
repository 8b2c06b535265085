#include "program_folder.h"
#include "statistics_fixture.h"

#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/money.h"
#include "store/values.h"

#include <gtest/gtest.h>

namespace {

class StatisticsQueries : public ::testing::Test {
protected:
    StatisticsQueries() { SeedStatisticsRecords(folder.db()); }

    // The values of a column over the rows the list shows, as text.
    static QStringList Column(const View& list, const char* column)
    {
        QStringList values;
        for (int row = 0; row < list.rowCount(); ++row)
            values << TextOf(list.value(row, QString::fromUtf8(column)));
        return values;
    }
    // The exact total of a money column over the rows shown.
    static Money Total(const View& list, const char* column)
    {
        Money total;
        for (int row = 0; row < list.rowCount(); ++row)
            total += Money::fromDouble(list.value(row, QString::fromUtf8(column)).toDouble());
        return total;
    }

    ProgramFolder folder;
    TglossdeskDMForm& dm = folder.dm();
};

} // namespace

// One day holds what happened from 00:00:00 through 23:59:59 of it, on every
// list, whether its column holds a date and time or a date alone (stored as
// midnight): the records one second outside stay out.
TEST_F(StatisticsQueries, ADayRunsFromMidnightThroughItsLastSecondOnEveryList)
{
    struct Case {
        View* list;
        const char* column;
        QStringList expected;
    };
    const QList<Case> cases{
        {&dm.ADOQ_hyxfhz, "消费编号", {"B1", "B2", "B3"}},
        {&dm.ADOQ_hyxfmx, "消费日期", {"2026-12-20 00:00:00", "2026-12-20 12:00:00", "2026-12-20 23:59:59", "2026-12-20 23:59:59"}},
        {&dm.ADOQ_hyxfph, "会员卡号", {"1203", "0012"}},
        {&dm.ADOQ_gzdcx, "挂帐单号", {"B2"}},
        {&dm.ADOQ_hycz, "交费金额", {"500"}},
        {&dm.ADOQ_dhsptj, "商品名称", {"香薰"}},
        {&dm.ADOQ_spjth, "进货数量", {"10", "-2"}},
        {&dm.ADOQ_spxfhz, "商品编号", {"X01", "X02", "X02"}},
        {&dm.ADOQ_spxfmx, "商品名称", {"洗车", "打蜡", "洗车", "打蜡"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->name().toStdString());
        ASSERT_TRUE(RunStatisticsQuery(*c.list, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"), {}));
        QStringList got = Column(*c.list, c.column);
        QStringList expected = c.expected;
        // Lines of one bill come in no defined order among themselves.
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
    }
}

// A range that cannot hold a day says so instead of showing an empty list
// that reads like a day without business; a text that is no date is named.
TEST_F(StatisticsQueries, AReversedOrInvalidRangeIsRefusedAndTheListStaysAsItWas)
{
    View& list = dm.ADOQ_hyxfhz;
    ASSERT_TRUE(RunStatisticsQuery(list, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"), {}));
    ASSERT_EQ(list.rowCount(), 3);
    const struct {
        const char* from;
        const char* to;
        QString message;
    } cases[] = {
        {"2026-12-21", "2026-12-20", kRangeReversedMessage},
        {"2026-02-30", "2026-12-20", QStringLiteral("“2026-02-30”不是有效的日期！")},
        {"2026-12-01", "明天", QStringLiteral("“明天”不是有效的日期！")},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunStatisticsQuery(list, QString::fromUtf8(c.from), QString::fromUtf8(c.to), {});
        EXPECT_FALSE(outcome) << c.from << " " << c.to;
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(list.rowCount(), 3);
    }
}

// Each page's filters, all of which must hold: an entry equals the column,
// a text occurs in it literally; the "all" entry restricts nothing.
TEST_F(StatisticsQueries, EveryPageNarrowsByItsFiltersAndTheTotalsFollowTheRowsShown)
{
    const QString day = QStringLiteral("2026-12-20");
    View& summary = dm.ADOQ_hyxfhz;
    const struct {
        QList<ListFilter> filters;
        QStringList bills;
        const char* total;
    } summaryCases[] = {
        {ConsumptionSummaryFilters({}, {}, {}, {}), {"B1", "B2", "B3"}, "210.75"},
        {ConsumptionSummaryFilters({}, {}, QStringLiteral("挂单"), {}), {"B2"}, "30.50"},
        {ConsumptionSummaryFilters({}, {}, QStringLiteral("已结帐"), {}), {"B1", "B3"}, "180.25"},
        {ConsumptionSummaryFilters(QStringLiteral("金卡"), {}, {}, {}), {"B3"}, "100.25"},
        {ConsumptionSummaryFilters({}, QStringLiteral("收银员"), {}, {}), {}, "0.00"},
        // "12" is in 0012 and in 1203.
        {ConsumptionSummaryFilters({}, {}, {}, QStringLiteral(" 12 ")), {"B1", "B2", "B3"}, "210.75"},
        {ConsumptionSummaryFilters({}, {}, QStringLiteral("已结帐"), QStringLiteral("0012")), {"B1"}, "80.00"},
    };
    for (const auto& c : summaryCases) {
        ASSERT_TRUE(RunStatisticsQuery(summary, day, day, c.filters));
        EXPECT_EQ(Column(summary, "消费编号"), c.bills);
        EXPECT_EQ(Total(summary, "消费金额").toFixed2(), QString::fromUtf8(c.total));
    }

    ASSERT_TRUE(RunStatisticsQuery(dm.ADOQ_hyxfmx, day, day,
                                   ConsumptionDetailFilters({}, QStringLiteral("超级用户"), QStringLiteral("1203"), QStringLiteral("蜡"))));
    EXPECT_EQ(Column(dm.ADOQ_hyxfmx, "折后金额"), QStringList{"61"});

    ASSERT_TRUE(RunStatisticsQuery(dm.ADOQ_hycz, day, QStringLiteral("2026-12-21"), CardOrNameFilters(QStringLiteral("小明"))));
    EXPECT_EQ(Column(dm.ADOQ_hycz, "会员卡号"), QStringList{"1203"});
    ASSERT_TRUE(RunStatisticsQuery(dm.ADOQ_dhsptj, day, QStringLiteral("2026-12-21"), CardOrNameFilters(QStringLiteral("5555"))));
    EXPECT_EQ(Column(dm.ADOQ_dhsptj, "商品名称"), QStringList{"雨刷"});

    // A return of 2 nets against the goods in: quantity and value.
    ASSERT_TRUE(RunStatisticsQuery(dm.ADOQ_spjth, day, day, CategoryAndNameFilters(QStringLiteral("服务类"), QStringLiteral("洗车"))));
    EXPECT_EQ(Column(dm.ADOQ_spjth, "进货总价"), (QStringList{"200", "-40"}));
    EXPECT_EQ(Total(dm.ADOQ_spjth, "进货总价").toFixed2(), QStringLiteral("160.00"));
}

// A member who consumed twice in the range appears once with both bills
// counted and summed; the ranking runs by that sum, largest first.
TEST_F(StatisticsQueries, TheRankingCountsAndSumsEachMembersBillsLargestFirst)
{
    View& ranking = dm.ADOQ_hyxfph;
    ASSERT_TRUE(RunStatisticsQuery(ranking, QStringLiteral("2026-12-19"), QStringLiteral("2026-12-21"), {}));
    EXPECT_EQ(Column(ranking, "会员卡号"), (QStringList{"0012", "1203", "5555"}));
    EXPECT_EQ(Column(ranking, "消费次数"), (QStringList{"3", "1", "1"}));
    EXPECT_EQ(Column(ranking, "消费总额"), (QStringList{"120.5", "100.25", "20"}));
    NarrowStatisticsList(ranking, ConsumptionRankingFilters(QStringLiteral("金卡"), {}));
    EXPECT_EQ(Column(ranking, "会员卡号"), (QStringList{"1203", "5555"}));
}

// A goods item sold at two discounts is one summary row; one whose category
// changed between sales is one row per category.
TEST_F(StatisticsQueries, TheGoodsSummaryGroupsByGoodsNameAndTheCategoryOfEachLine)
{
    View& summary = dm.ADOQ_spxfhz;
    ASSERT_TRUE(RunStatisticsQuery(summary, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"), {}));
    EXPECT_EQ(Column(summary, "商品编号"), (QStringList{"X01", "X02", "X02"}));
    EXPECT_EQ(Column(summary, "所属类别"), (QStringList{"服务类", "服务类", "美容类"}));
    EXPECT_EQ(Column(summary, "消费数量"), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(Column(summary, "合计金额"), (QStringList{"116", "30.5", "61"}));
    // A sum of amounts shows as money, though its first value was whole yuan.
    EXPECT_EQ(summary.data(summary.index(1, summary.column(QStringLiteral("合计金额")))).toString(), QStringLiteral("30.50"));
    NarrowStatisticsList(summary, CategoryAndNameFilters(QStringLiteral("美容类"), {}));
    EXPECT_EQ(Column(summary, "合计金额"), QStringList{"61"});
}

// 会员情况统计 narrows the list it read once: an empty join date sets no
// bound, a join date that is no date is refused and the list stays.
TEST_F(StatisticsQueries, TheMemberSituationNarrowsByJoinDateAndRefusesADateThatIsNone)
{
    View& members = dm.ADODS_hyqktj;
    members.Open();
    ASSERT_TRUE(NarrowMemberSituation(dm.mainADOC, members, {QStringLiteral("2026-06-01"), {}, {}, {}, {}, {}}));
    EXPECT_EQ(Column(members, "会员卡号"), (QStringList{"1203", "5555"}));
    ASSERT_TRUE(NarrowMemberSituation(dm.mainADOC, members, {{}, QStringLiteral("2026-06-01"), QStringLiteral("金卡"), {}, {}, {}}));
    EXPECT_EQ(Column(members, "会员卡号"), QStringList{"1203"});
    ASSERT_TRUE(NarrowMemberSituation(dm.mainADOC, members, {{}, {}, {}, QStringLiteral("不优惠"), {}, QStringLiteral("张")}));
    EXPECT_EQ(Column(members, "会员卡号"), (QStringList{"0012", "1203"}));
    const Outcome refused = NarrowMemberSituation(dm.mainADOC, members, {QStringLiteral("2026-13-01"), {}, {}, {}, {}, {}});
    EXPECT_EQ(refused.message, QStringLiteral("“2026-13-01”不是有效的日期！"));
    EXPECT_EQ(Column(members, "会员卡号"), (QStringList{"0012", "1203"}));
}

// 综合统计: "当月数据" runs from the first of the month to today, and on the
// first day of a month it is "当日数据".
TEST_F(StatisticsQueries, TheComprehensivePeriodsAndTheirHeadings)
{
    const QDate today(2026, 12, 20);
    const struct {
        ComprehensivePeriod period;
        QDate today;
        const char* heading;
        int lines;
    } cases[] = {
        {ComprehensivePeriod::Today, today, "2026-12-20", 4},
        {ComprehensivePeriod::ThisMonth, today, "2026-12-01 至 2026-12-20", 5},
        {ComprehensivePeriod::ThisMonth, QDate(2026, 12, 1), "2026-12-01 至 2026-12-01", 0},
        {ComprehensivePeriod::Chosen, today, "2026-12-19 至 2026-12-21", 6},
    };
    for (const auto& c : cases) {
        DayRange range;
        QString heading;
        ASSERT_TRUE(ComprehensiveRange(c.period, c.today, QStringLiteral("2026-12-19"), QStringLiteral("2026-12-21"), range, heading));
        EXPECT_EQ(heading, QString::fromUtf8(c.heading));
        ASSERT_TRUE(RunComprehensiveStatistics(dm, c.period, c.today, QStringLiteral("2026-12-19"), QStringLiteral("2026-12-21")));
        EXPECT_EQ(dm.ADOQ_spxfmx.rowCount(), c.lines) << c.heading;
    }
    EXPECT_EQ(RunComprehensiveStatistics(dm, ComprehensivePeriod::Chosen, today, QStringLiteral("2026-12-21"),
                                         QStringLiteral("2026-12-19")).message,
              kRangeReversedMessage);
}

// The level and scheme filters list the levels and schemes as they are
// stored, not by name.
TEST_F(StatisticsQueries, TheLevelAndSchemeFiltersListTheirEntriesInStoredOrder)
{
    Database& db = folder.db();
    InsertRow(db, QStringLiteral("储值卡等级"), {{QStringLiteral("会员卡编号"), QStringLiteral("03")},
                                                 {QStringLiteral("会员卡等级"), QStringLiteral("白金卡")}});
    for (const auto& [number, name] : {std::pair{"02", "消费返现"}, std::pair{"03", "充值送"}})
        InsertRow(db, QStringLiteral("优惠方式"), {{QStringLiteral("编号"), QString::fromUtf8(number)},
                                                   {QStringLiteral("优惠名称"), QString::fromUtf8(name)}});
    EXPECT_EQ(CardLevelEntries(db, kAllNames).join(u' ').toStdString(), "所有名称 无卡客户 普通会员 金卡 白金卡");
    EXPECT_EQ(SchemeEntries(db).join(u' ').toStdString(), "所有类型 不优惠 消费返现 充值送");
}
