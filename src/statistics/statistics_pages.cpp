/*
 * Supplies each statistics page with its combo box entries and its filters, and runs the two pages
 * that need more than a plain range query. The filter builders only describe conditions; a list
 * changes when a caller hands them to the functions of statistics_lists. The member page turns its
 * join dates into a set of card numbers through a query of its own, then narrows the open list.
 * The comprehensive page settles one day range and opens two lists with it. In both, bad dates are
 * refused before a list is touched.
 */
#include "statistics/statistics_pages.h"

#include "store/data_module.h"
#include "store/typed_numbers.h"
#include "store/values.h"

#include <QTime>

QStringList CardLevelEntries(Database& db, const QString& allEntry)
{
    return FilterEntries(db, allEntry, QStringLiteral("select [会员卡等级] from [储值卡等级] order by [编号]"));
}

QStringList OperatorEntries(Database& db)
{
    // Operators and schemes are read in rowid order, the order their rows are stored under, while
    // levels and categories follow their 编号.
    return FilterEntries(db, kAllOperators, QStringLiteral("select [操作人员] from [操作人员] order by [rowid]"));
}

QStringList SchemeEntries(Database& db)
{
    return FilterEntries(db, kAllTypes, QStringLiteral("select [优惠名称] from [优惠方式] order by [rowid]"));
}

QStringList GoodsCategoryEntries(Database& db)
{
    return FilterEntries(db, kAllCategories, QStringLiteral("select [类别名称] from [商品类别] order by [编号]"));
}

QStringList SettlementStateEntries()
{
    // These states are fixed texts, not read from a table. ConsumptionSummaryFilters compares 结帐状态
    // with the chosen one for equality, so they must match the stored spelling exactly.
    return {kAllStates, QStringLiteral("已结帐"), QStringLiteral("挂单")};
}

namespace {

const QString kCard = QStringLiteral("会员卡号");
const QString kLevel = QStringLiteral("会员卡等级");
const QString kOperator = QStringLiteral("操作员");

} // namespace

QList<ListFilter> ConsumptionSummaryFilters(const QString& level, const QString& operatorName, const QString& state,
                                            const QString& card)
{
    // All four filters are built whatever was chosen; one with an empty value is dropped later by
    // FilterConditions, so no case is needed here.
    return {EntryFilter(kLevel, level), EntryFilter(kOperator, operatorName),
            EntryFilter(QStringLiteral("结帐状态"), state), TextFilter({kCard}, card)};
}

QList<ListFilter> ConsumptionDetailFilters(const QString& level, const QString& operatorName, const QString& card,
                                           const QString& goodsName)
{
    return {EntryFilter(kLevel, level), EntryFilter(kOperator, operatorName), TextFilter({kCard}, card),
            TextFilter({QStringLiteral("商品名称")}, goodsName)};
}

QList<ListFilter> ConsumptionRankingFilters(const QString& level, const QString& card)
{
    return {EntryFilter(kLevel, level), TextFilter({kCard}, card)};
}

QList<ListFilter> OnAccountBillFilters(const QString& card)
{
    return {TextFilter({kCard}, card)};
}

QList<ListFilter> CardOrNameFilters(const QString& typed)
{
    // One filter over two columns keeps a row when either holds the text. Two separate filters
    // would demand it in both.
    return {TextFilter({kCard, QStringLiteral("会员姓名")}, typed)};
}

QList<ListFilter> CategoryAndNameFilters(const QString& category, const QString& goodsName)
{
    return {EntryFilter(QStringLiteral("所属类别"), category), TextFilter({QStringLiteral("商品名称")}, goodsName)};
}

namespace {

// The cards of the members who joined within the bounds the fields set; an
// empty field sets none. Nothing when a field holds no date.
Outcome JoinedWithin(Database& db, const QString& fromText, const QString& toText,
                     std::optional<QSet<QByteArray>>& cards)
{
    // Each filled field adds one comparison and its parameter together, so the statement never
    // names a parameter that was not supplied.
    QStringList bounds;
    Params params;
    if (!fromText.trimmed().isEmpty()) {
        const std::optional<QDate> from = TypedDate(fromText);
        if (!from)
            return Outcome::refused(NotADateMessage(fromText));
        bounds << QStringLiteral("[加入日期]>=:time1");
        params.insert(QStringLiteral("time1"), DateText(*from));
    }
    if (!toText.trimmed().isEmpty()) {
        const std::optional<QDate> to = TypedDate(toText);
        if (!to)
            return Outcome::refused(NotADateMessage(toText));
        bounds << QStringLiteral("[加入日期]<=:time2");
        // The last day counts to its end: 2024-05-31 becomes 23:59:59 on that day, so a join time
        // during it still falls within the bound.
        params.insert(QStringLiteral("time2"), DateTimeText(QDateTime(*to, QTime(23, 59, 59))));
    }
    // cards stays unset here, which means "no bound". An engaged but empty set means that bounds
    // were given and no member fits them.
    if (bounds.isEmpty())
        return Outcome::done();
    // Only the fixed comparisons are pasted into the statement; the dates are bound. Both fields
    // filled give "[加入日期]>=:time1 and [加入日期]<=:time2".
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [会员卡号] from [会员信息] where %1").arg(bounds.join(QStringLiteral(" and "))), params);
    QSet<QByteArray> found;
    found.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        found.insert(rows.utf8(row, 0).toByteArray());
    cards = std::move(found);
    return Outcome::done();
}

} // namespace

Outcome NarrowMemberSituation(Database& db, View& members, const MemberSituationFilters& filters)
{
    std::optional<QSet<QByteArray>> joined;
    if (Outcome read = JoinedWithin(db, filters.joinedFrom, filters.joinedTo, joined); !read)
        return read;
    QList<View::FilterCondition> conditions = FilterConditions(
        {EntryFilter(kLevel, filters.level), EntryFilter(QStringLiteral("优惠方式"), filters.scheme),
         TextFilter({kCard}, filters.card), TextFilter({QStringLiteral("会员姓名")}, filters.name)});
    // The join bound reaches the view as a set of card numbers, added even when that set is empty.
    // joined is moved from and must not be read afterwards.
    if (joined)
        conditions.prepend({{kCard}, {}, std::move(joined)});
    members.setFilters(conditions);
    return Outcome::done();
}

Outcome ComprehensiveRange(ComprehensivePeriod period, const QDate& today, const QString& fromText,
                           const QString& toText, DayRange& range, QString& rangeText)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    switch (period) {
    case ComprehensivePeriod::Today:
        range = {today, today};
        rangeText = today.toString(format);
        return Outcome::done();
    case ComprehensivePeriod::ThisMonth:
        // For a today of 2024-05-17 the range is 2024-05-01 to 2024-05-17, not the whole month.
        range = {QDate(today.year(), today.month(), 1), today};
        rangeText = range.text();
        return Outcome::done();
    case ComprehensivePeriod::Chosen:
        // Only the chosen period reads the two text fields; the other two ignore whatever they
        // hold.
        break;
    }
    if (Outcome read = ReadDayRange(fromText, toText, range); !read)
        return read;
    rangeText = range.text();
    return Outcome::done();
}

Outcome RunComprehensiveStatistics(TglossdeskDMForm& dm, ComprehensivePeriod period, const QDate& today,
                                   const QString& fromText, const QString& toText)
{
    DayRange range;
    QString text;
    if (Outcome read = ComprehensiveRange(period, today, fromText, toText, range, text); !read)
        return read;
    // Both lists get the same range and no filters, so the goods lines and the recharges cover the
    // same days. The heading text is not needed here and is dropped.
    QueryStatisticsList(dm.ADOQ_spxfmx, range, {});
    QueryStatisticsList(dm.ADOQ_hycz, range, {});
    return Outcome::done();
}
