#include "program_folder.h"
#include "statistics_fixture.h"

#include "statistics/commission_statistics.h"
#include "statistics/member_chart.h"
#include "store/data_module.h"
#include "store/values.h"

#include <gtest/gtest.h>

namespace {

const QString kSummaryRows = QStringLiteral("select [员工姓名],[服务总额],[提成金额] from [员工提成汇总]");

class CommissionAndChart : public ::testing::Test {
protected:
    CommissionAndChart() { SeedStatisticsRecords(folder.db()); }

    QStringList Rows(const QString& select)
    {
        const RowSet rows = folder.db().QueryRows(select);
        QStringList lines;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << TextOf(rows.value(r, c));
            lines << cells.join(u'|');
        }
        return lines;
    }
    void Commission(const char* employee, double unit, double quantity, double figure, int kind, int mark = 0,
                    const char* date = "2026-12-20 00:00:00")
    {
        InsertRow(folder.db(), QStringLiteral("员工提成"),
                  {{QStringLiteral("员工姓名"), QString::fromUtf8(employee)},
                   {QStringLiteral("日期"), QString::fromUtf8(date)},
                   {QStringLiteral("消费金额"), unit}, {QStringLiteral("数量"), quantity},
                   {QStringLiteral("提成比例"), figure}, {QStringLiteral("提成类别"), kind},
                   {QStringLiteral("标记编号"), mark}});
    }

    ProgramFolder folder;
    TglossdeskDMForm& dm = folder.dm();
    const QString day = QStringLiteral("2026-12-20");
};

} // namespace

TEST_F(CommissionAndChart, ALineEarnsByRatioOrByAmount)
{
    const CommissionFigures byRatio = CommissionOfLine(80, 2, 10, 1);
    EXPECT_EQ(byRatio.service.toFixed2(), QStringLiteral("160.00"));
    EXPECT_EQ(byRatio.commission.toFixed2(), QStringLiteral("16.00"));
    const CommissionFigures byAmount = CommissionOfLine(30, 3, 5, 2);
    EXPECT_EQ(byAmount.service.toFixed2(), QStringLiteral("90.00"));
    EXPECT_EQ(byAmount.commission.toFixed2(), QStringLiteral("15.00"));
}

// The summary of the day per employee, and the detail of the first one with
// the goods name of each line, the figure shown as 0 for a line by amount;
// a line whose goods line is gone has an empty goods name.
TEST_F(CommissionAndChart, TheSummaryAndTheDetailOfTheFirstEmployeeFillTheirScratchTables)
{
    Commission("钱七", 10, 1, 50, 1, 999);
    ASSERT_TRUE(ComputeCommissionSummary(dm, day, day, {}));
    EXPECT_EQ(Rows(kSummaryRows), (QStringList { "王五|250|31", "钱七|10|5" }));
    EXPECT_EQ(Rows(QStringLiteral("select [消费项目],[提成类型],[消费总额],[提成比例],[提成金额] from [员工提成明细]")),
              (QStringList{"洗车|按比例提成|160|10|16", "打蜡|按金额提成|90|0|15"}));
    EXPECT_EQ(dm.ADODS_ygtchz.rowCount(), 2);
    EXPECT_EQ(dm.ADODS_ygtcmx.rowCount(), 2);

    // The name filter narrows the summary; the detail is of the first shown.
    ASSERT_TRUE(ComputeCommissionSummary(dm, day, day, QStringLiteral("七")));
    EXPECT_EQ(dm.ADODS_ygtchz.rowCount(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select [消费项目],[提成金额] from [员工提成明细]")), QStringList{"|5"});

    // A day without commission: both empty.
    ASSERT_TRUE(ComputeCommissionSummary(dm, QStringLiteral("2026-12-21"), QStringLiteral("2026-12-21"), {}));
    EXPECT_EQ(dm.ADODS_ygtchz.rowCount(), 0);
    EXPECT_EQ(dm.ADODS_ygtcmx.rowCount(), 0);
}

// An employee's commission is rounded to cents after each addition, so three
// half cents give 0.00 where one rounding of their sum gives 0.02; the
// service total is never rounded.
TEST_F(CommissionAndChart, TheCommissionIsRoundedAfterEachAdditionTheServiceNever)
{
    for (int i = 0; i < 3; ++i)
        Commission("赵六", 0.05, 1, 10, 1);
    Commission("赵六", 0.0025, 1, 0, 2);
    ASSERT_TRUE(ComputeCommissionSummary(dm, day, day, QStringLiteral("赵六")));
    EXPECT_EQ(Rows(kSummaryRows + QStringLiteral(" where [员工姓名]='赵六'")), QStringList { "赵六|0.1525|0" });
}

// A computation that fails halfway (a stored amount beyond what money holds)
// leaves the scratch table as the last computation left it, never emptied
// or half filled.
// The rows are added in the order they are stored, not by their dates: 0.01
// then 0.025 is 0.035, rounded 0.04; by date it would be 0.02 + 0.01.
TEST_F(CommissionAndChart, TheCommissionIsAddedInStoredOrderWhateverTheDates)
{
    Commission("孙八", 1, 1, 0.01, 2, 0, "2026-12-21 00:00:00");
    Commission("孙八", 1, 1, 0.025, 2, 0, "2026-12-20 00:00:00");
    ASSERT_TRUE(ComputeCommissionSummary(dm, day, QStringLiteral("2026-12-21"), QStringLiteral("孙八")));
    EXPECT_EQ(Rows(kSummaryRows + QStringLiteral(" where [员工姓名]='孙八'")), QStringList{"孙八|2|0.04"});
}

TEST_F(CommissionAndChart, AFailedComputationLeavesTheScratchTableAsItWas)
{
    ASSERT_TRUE(ComputeCommissionSummary(dm, day, day, {}));
    const QStringList before = Rows(kSummaryRows);
    Commission("钱七", 1e13, 1, 10, 1);
    EXPECT_THROW(ComputeCommissionSummary(dm, day, day, {}), MoneyRangeError);
    EXPECT_EQ(Rows(kSummaryRows), before);
    EXPECT_FALSE(folder.db().InTransaction());
}

// Every member counted, by level and by birth year: three born in 1980 and
// the walk-in card without a birth date give 1980 = 3 and "未填" = 1.
TEST_F(CommissionAndChart, TheChartCountsEveryMemberByLevelAndByBirthYear)
{
    const auto bars = [](const QList<ChartBar>& found) {
        QStringList texts;
        for (const ChartBar& bar : found)
            texts << QStringLiteral("%1=%2").arg(bar.label).arg(bar.count);
        return texts;
    };
    EXPECT_EQ(bars(BuildMemberChart(dm, MemberChartKind::ByLevel)), (QStringList{"无卡客户=1", "普通会员=1", "金卡=2"}));
    EXPECT_EQ(bars(BuildMemberChart(dm, MemberChartKind::ByBirthYear)), (QStringList{"1980=3", "未填=1"}));
    EXPECT_EQ(Rows(QStringLiteral("select [出生日期],[人数] from [出生日期统计] order by [出生日期]")),
        (QStringList { "1980|3", "未填|1" }));
    // Counted again, not added to the last count.
    EXPECT_EQ(bars(BuildMemberChart(dm, MemberChartKind::ByBirthYear)), (QStringList{"1980=3", "未填=1"}));
    EXPECT_EQ(bars(BuildMemberChart(dm, MemberChartKind::ByWorkUnit)), (QStringList{"司机=3", "未填=1"}));
}
