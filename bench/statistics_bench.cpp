/*
 * Times the statistics windows for a month and a year, then the member list, its charts and the
 * export, using the views that the data module owns. Where there is a floor, its statements are
 * built from the same view statement and range, or from row counts that an untimed run has
 * produced. The views are shared between the sections, so each one is cleared of its filter or
 * closed before another section uses it. The export comes last and reuses one of the lists already
 * timed.
 */
#include "statistics_bench.h"

#include "floor.h"
#include "statistics/commission_statistics.h"
#include "statistics/list_export.h"
#include "statistics/member_chart.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Bounds stay as text, the form in which the statistics functions take them.
struct Period {
    const char* name;
    const char* from;
    const char* to;
};
const Period kPeriods[] = {{"month", "2026-11-01", "2026-11-30"}, {"year", "2026-01-01", "2026-12-31"}};

// Reads the bounds with ReadDayRange and returns them as parameters, which the floor binds as
// :time1 and :time2.
Params RangeOf(const Period& period)
{
    DayRange range;
    ReadDayRange(QString::fromUtf8(period.from), QString::fromUtf8(period.to), range);
    return range.params();
}

// The lists a statistics query re-opens for its range, with a filter an operator might use.
struct RangeQuery {
    const char* page;
    // A pointer to a member, so the table names a view without holding one; dm.*query.list turns
    // it into the real view.
    View TglossdeskDMForm::*list;
    QList<ListFilter> filters;
};

} // namespace

QList<Figure> TimeStatistics(TglossdeskDMForm& dm, FloorConnection& floor, int repeat)
{
    QList<Figure> figures;
    const QList<RangeQuery> queries{
        {"会员消费汇总", &TglossdeskDMForm::ADOQ_hyxfhz, ConsumptionSummaryFilters({}, {}, QStringLiteral("已结帐"), {})},
        {"会员消费明细", &TglossdeskDMForm::ADOQ_hyxfmx, ConsumptionDetailFilters({}, {}, {}, QStringLiteral("机油"))},
        {"会员消费排行", &TglossdeskDMForm::ADOQ_hyxfph, {}},
        {"会员挂账查询", &TglossdeskDMForm::ADOQ_gzdcx, {}},
        {"会员充值统计", &TglossdeskDMForm::ADOQ_hycz, CardOrNameFilters(QStringLiteral("张"))},
        {"兑换商品统计", &TglossdeskDMForm::ADOQ_dhsptj, {}},
        {"商品进退货情况", &TglossdeskDMForm::ADOQ_spjth, CategoryAndNameFilters(QStringLiteral("机油"), {})},
        {"商品消费汇总", &TglossdeskDMForm::ADOQ_spxfhz, {}},
        {"商品消费明细", &TglossdeskDMForm::ADOQ_spxfmx, CategoryAndNameFilters(QStringLiteral("配件"), {})},
    };
    for (const Period& period : kPeriods) {
        const Params range = RangeOf(period);
        for (const RangeQuery& query : queries) {
            View& list = dm.*query.list;
            Figure figure = Compare(QStringLiteral("%1 of %2").arg(QString::fromUtf8(period.name), QString::fromUtf8(query.page)),
                [&] { RunStatisticsQuery(list, QString::fromUtf8(period.from), QString::fromUtf8(period.to), query.filters); },
                [&] { floor.Step(list.statement(), range); }, repeat);
            // Taken while the filter is still on. Clearing and closing follow, so the next period
            // and the export below find the view without this query's filter.
            figure.note = QStringLiteral("%1 rows shown").arg(list.rowCount());
            figures.append(figure);
            list.clearFilter();
            list.Close();
        }

        // 员工提成统计: the summary and the first employee's detail, filled in one transaction.
        const QString employees = QStringLiteral("select [员工姓名],[提成比例],[数量],[消费金额],[提成类别] from [员工提成] "
                                                 "where [日期]>=:time1 and [日期]<=:time2 order by [日期],[rowid]");
        // An untimed run that fills the summary first, because the floor needs to know how many
        // employees there are and who comes first.
        ComputeCommissionSummary(dm, QString::fromUtf8(period.from), QString::fromUtf8(period.to), {});
        const int summaryRows = dm.ADODS_ygtchz.rowCount();
        // With no commission in the period the name stays empty, and the summary loop of the floor
        // runs zero times.
        const QString first = summaryRows ? dm.ADODS_ygtchz.value(0, QStringLiteral("员工姓名")).toString() : QString();
        Params detail = range;
        detail.insert(QStringLiteral("ygxm"), first);
        // Fetched outside the timing, only to tell the floor how many detail lines to write and
        // with which keys.
        const RowSet lines = dm.mainADOC.QueryRows(
            QStringLiteral("select * from [员工提成] where [员工姓名]=:ygxm and [日期]>=:time1 and [日期]<=:time2 "
                           "order by [rowid]"),
            detail);
        Figure commission = Compare(QStringLiteral("%1 of 员工提成统计 (summary and detail)").arg(QString::fromUtf8(period.name)),
            [&] { ComputeCommissionSummary(dm, QString::fromUtf8(period.from), QString::fromUtf8(period.to), {}); },
            [&] {
                // The floor steps eight fixed statements, one insert per employee and two
                // statements per detail line: 3 employees and 40 lines make 8 + 3 + 80 = 91.
                floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
                floor.Step(QStringLiteral("delete from [员工提成汇总]"));
                floor.Step(employees, range);
                // The row number serves as the name and the sums are 1, since what counts here is
                // the number of inserts.
                for (int row = 0; row < summaryRows; ++row)
                    floor.Step(QStringLiteral("insert into [员工提成汇总] ([员工姓名],[服务总额],[提成金额]) values(:ygxm,1,1)"),
                               {{QStringLiteral("ygxm"), QString::number(row)}});
                floor.Step(QStringLiteral("delete from [员工提成明细]"));
                // Stepped although its rows are already held in lines, because reading them
                // belongs to the cost being compared.
                floor.Step(QStringLiteral("select * from [员工提成] where [员工姓名]=:ygxm and [日期]>=:time1 and "
                                          "[日期]<=:time2 order by [rowid]"),
                           detail);
                for (int row = 0; row < lines.rowCount(); ++row) {
                    // One lookup of the product name for each detail line, so this part grows with
                    // the number of lines.
                    floor.Step(QStringLiteral("select [商品名称] from [消费商品] where [标记编号]=:bjbh"),
                               {{QStringLiteral("bjbh"), lines.value(row, QStringLiteral("标记编号"))}});
                    floor.Step(QStringLiteral("insert into [员工提成明细] ([会员卡号]) values(:hykh)"),
                               {{QStringLiteral("hykh"), lines.value(row, QStringLiteral("会员卡号"))}});
                }
                floor.Step(QStringLiteral("COMMIT"));
                // Both tables are read back after the commit, as the filled lists have to be
                // loaded again to be shown.
                floor.Step(QStringLiteral("select * from [员工提成汇总]"));
                floor.Step(QStringLiteral("select * from [员工提成明细] order by [日期]"));
            },
            repeat);
        commission.note = QStringLiteral("%1 employees, %2 detail lines").arg(summaryRows).arg(lines.rowCount());
        figures.append(commission);
    }

    // 会员情况统计: the member list read once per opening, narrowed by a name, and each chart.
    Figure members = Compare(QStringLiteral("会员情况统计 opening and a name narrowing"),
        [&] {
            // Opening is part of the measured work, so each run reads the member list anew. The
            // floor has no statement for the narrowing, whose cost therefore shows up in the
            // ratio.
            dm.ADODS_hyqktj.Open();
            NarrowMemberSituation(dm.mainADOC, dm.ADODS_hyqktj, {{}, {}, {}, {}, {}, QStringLiteral("王")});
        },
        [&] { floor.Step(dm.ADODS_hyqktj.statement()); }, repeat);
    members.note = QStringLiteral("%1 members shown").arg(dm.ADODS_hyqktj.rowCount());
    figures.append(members);
    dm.ADODS_hyqktj.clearFilter();
    dm.ADODS_hyqktj.Close();
    // Two of the charts are plain grouped selects. The one by birth year fills a table instead: a
    // null or empty date counts under 未填, and 1985-06-01 counts under 1985.
    const struct {
        MemberChartKind kind;
        const char* floorSql;
    } charts[] = {
        {MemberChartKind::ByLevel,
         "select [会员卡等级],count([会员卡号]) as [人数] from [会员信息] group by [会员卡等级] order by [会员卡等级]"},
        {MemberChartKind::ByBirthYear,
         "insert into [出生日期统计] ([出生日期],[人数]) select case when [出生日期] is null or cast([出生日期] as text)='' "
         "then '未填' else substr(cast([出生日期] as text),1,4) end,count(*) from [会员信息] group by 1"},
        {MemberChartKind::ByWorkUnit,
         "select [单位职业],count([会员卡号]) as [人数] from [会员信息] group by [单位职业] order by [单位职业]"},
    };
    for (const auto& chart : charts) {
        // Set by each of our runs and read after Compare for the note.
        int bars = 0;
        const bool scratch = chart.kind == MemberChartKind::ByBirthYear;
        // The enum value is used as an index, so the order of MemberChartKind has to match that of
        // MemberChartEntries().
        Figure figure = Compare(QStringLiteral("会员情况统计 chart %1").arg(MemberChartEntries().at(int(chart.kind))),
            [&] { bars = int(BuildMemberChart(dm, chart.kind).size()); },
            [&] {
                if (scratch) {
                    // The table is emptied first within the same transaction; otherwise the insert
                    // would add to the bars left by the run before.
                    floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
                    floor.Step(QStringLiteral("delete from [出生日期统计]"));
                }
                floor.Step(QString::fromUtf8(chart.floorSql));
                if (scratch) {
                    floor.Step(QStringLiteral("COMMIT"));
                    floor.Step(QStringLiteral("select * from [出生日期统计] order by [出生日期]"));
                }
            },
            repeat);
        figure.note = QStringLiteral("%1 bars").arg(bars);
        figures.append(figure);
    }

    // Export of about a hundred thousand goods lines, no floor of its own.
    QTemporaryDir out;
    View& lines = dm.ADOQ_spxfmx;
    // Run once and untimed, without a filter. The view has to stay open until both formats are
    // written.
    RunStatisticsQuery(lines, QStringLiteral("2026-08-26"), QStringLiteral("2026-12-13"), {});
    for (const char* suffix : {"xlsx", "csv"}) {
        const QString path = out.filePath(QStringLiteral("lines.") + QString::fromUtf8(suffix));
        // Built outside the timed work, so the figure covers only the writing of the file.
        const ExportTable table = ExportTableOf(lines, StatisticsLayout::TspxfmxreportForm, QStringLiteral("商品消费明细"), {});
        // At most three timed runs after one warm-up, each writing to the same path: repeat 10
        // gives four writes in all. The floor of -1 makes the table print a dash.
        Figure figure{QStringLiteral("export of 商品消费明细 to .%1").arg(QString::fromUtf8(suffix)),
                      MedianMs([&] { ExportTableToFile(table, path); }, std::min(repeat, 3)), -1, {}};
        // Decimal megabytes: 7340000 bytes print as 7.3.
        figure.note = QStringLiteral("%1 rows, %2 MB").arg(table.rows).arg(QFileInfo(path).size() / 1e6, 0, 'f', 1);
        figures.append(figure);
    }
    lines.Close();
    return figures;
}
