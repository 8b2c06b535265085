/*
 * Counts the rows of 会员信息 per value of one column and hands them on as label and count pairs.
 * BuildMemberChart picks the column: three of the kinds share one grouping statement on
 * ADODS_hyqk, while birth year refills a scratch table that ADODS_csrqtj then reads. Both ways end
 * in BarsOf, which needs an open view, and both leave that view open.
 */
#include "statistics/member_chart.h"

#include "store/data_module.h"

namespace {

// The count is read under the fixed name 人数, so a statement or table charted here must have a
// column of that name.
QList<ChartBar> BarsOf(const View& list, const QString& labelColumn)
{
    QList<ChartBar> bars;
    for (int row = 0; row < list.rowCount(); ++row)
        bars.append({list.value(row, labelColumn).toString(), list.value(row, QStringLiteral("人数")).toInt()});
    return bars;
}

// The column name is pasted into all three places of the statement, so it must be a fixed name and
// not typed text. Rows without a card number add nothing to count([会员卡号]).
QList<ChartBar> GroupedBy(TglossdeskDMForm& dm, const QString& column)
{
    View& list = dm.ADODS_hyqk;
    list.Close();
    // Bars in the order of their labels, as the engine groups them.
    list.setStatement(
        QStringLiteral("select [%1],count([会员卡号]) as [人数] from [会员信息] group by [%1] order by [%1]").arg(column));
    list.Open();
    return BarsOf(list, column);
}

QList<ChartBar> ByBirthYear(TglossdeskDMForm& dm)
{
    Database& db = dm.mainADOC;
    View& list = dm.ADODS_csrqtj;
    list.Close();
    Transaction transaction(db);
    // "group by 1" groups by the first result column, the year text: two members born in different
    // months of 1985 make one row, 1985 with 2. The view is opened after the commit, so it reads
    // the refilled table.
    db.ExecStatement(QStringLiteral("delete from [出生日期统计]"));
    // A birth date as text is "yyyy-MM-dd 00:00:00": the year is the first four characters.
    db.ExecStatement(QStringLiteral(
        "insert into [出生日期统计] ([出生日期],[人数]) select case when [出生日期] is null or cast([出生日期] as text)='' "
        "then '未填' else substr(cast([出生日期] as text),1,4) end,count(*) from [会员信息] group by 1"));
    transaction.Commit();
    list.Open();
    return BarsOf(list, QStringLiteral("出生日期"));
}

} // namespace

QStringList MemberChartEntries()
{
    return {QStringLiteral("按会员卡等级"), QStringLiteral("按出生日期"), QStringLiteral("按优惠方式"),
            QStringLiteral("按职业单位")};
}

QList<ChartBar> BuildMemberChart(TglossdeskDMForm& dm, MemberChartKind kind)
{
    switch (kind) {
    case MemberChartKind::ByLevel:
        return GroupedBy(dm, QStringLiteral("会员卡等级"));
    case MemberChartKind::ByBirthYear:
        return ByBirthYear(dm);
    case MemberChartKind::ByScheme:
        return GroupedBy(dm, QStringLiteral("优惠方式"));
    case MemberChartKind::ByWorkUnit:
        return GroupedBy(dm, QStringLiteral("单位职业"));
    }
    // Reached only by a value outside the enum, which gives an empty chart.
    return {};
}
