/*
 * Turns what an operator typed or picked on a statistics page into conditions on a View, runs the
 * page's range query, and reads back the rows the view then shows. The range goes to the statement
 * as parameters, while the filters are applied to the view once it is open. Totals and report
 * records are taken from the view's own row count and values, so they follow the narrowing in
 * force. Nothing is kept here between calls: all state lives in the views passed in.
 */
#include "statistics/statistics_lists.h"

#include "store/data_module.h"
#include "store/freed_memory.h"
#include "store/view.h"

ListFilter EntryFilter(const QString& column, const QString& entry)
{
    return {ListFilter::Test::Equals, {column}, entry.trimmed()};
}

ListFilter TextFilter(const QStringList& columns, const QString& typed)
{
    return {ListFilter::Test::Contains, columns, typed.trimmed()};
}

QStringList FilterEntries(Database& db, const QString& allEntry, const QString& namesSql)
{
    const RowSet rows = db.QueryRows(namesSql);
    QStringList entries{allEntry};
    entries << rows.texts(0);
    return entries;
}

QString ChosenEntry(int index, const QString& text)
{
    // Index 0 is the entry FilterEntries puts first, and a combo box with no selection reports -1;
    // both give the empty value that FilterConditions drops.
    return index <= 0 ? QString() : text;
}

QList<View::FilterCondition> FilterConditions(const QList<ListFilter>& filters)
{
    QList<View::FilterCondition> conditions;
    for (const ListFilter& filter : filters) {
        // Left in, an Equals filter with an empty value would ask for a column equal to the empty
        // text.
        if (filter.value.isEmpty())
            continue;
        // Equals travels as a set of one UTF-8 value with the text left empty, Contains as the
        // text alone. EntryFilter trims first, so " A " ends as the set {"A"}.
        if (filter.test == ListFilter::Test::Equals)
            conditions.append({filter.columns, {}, QSet<QByteArray>{filter.value.toUtf8()}});
        else
            conditions.append({filter.columns, filter.value});
    }
    return conditions;
}

void NarrowStatisticsList(View& list, const QList<ListFilter>& filters)
{
    list.setFilters(FilterConditions(filters));
}

void QueryStatisticsList(View& list, const DayRange& range, const QList<ListFilter>& filters)
{
    // The old narrowing goes before the close and the new one is set after the open, so the
    // filters meet the rows of the new range.
    list.clearFilter();
    list.Close();
    list.Open(range.params());
    NarrowStatisticsList(list, filters);
}

Outcome RunStatisticsQuery(View& list, const QString& fromText, const QString& toText,
                           const QList<ListFilter>& filters)
{
    DayRange range;
    // A refusal returns before the list is touched, so it keeps the rows of its last query.
    if (Outcome read = ReadDayRange(fromText, toText, range); !read)
        return read;
    QueryStatisticsList(list, range, filters);
    return Outcome::done();
}

void OpenDetailOfRow(View& detail, const QString& parameter, const View& master, const QString& keyColumn, int row)
{
    // isOpen is tested first, so a closed master is not asked for its rows. With three rows, 0 to
    // 2 pass; -1 and 3 fall to kNoMatchKey. The detail is re-opened either way and does not keep
    // the previous row's lines.
    const bool shown = master.isOpen() && row >= 0 && row < master.rowCount();
    const QString key = shown ? master.value(row, keyColumn).toString() : kNoMatchKey;
    detail.Open({{parameter, key}});
}

void CloseStatisticsLists(const QList<View*>& lists)
{
    for (View* list : lists) {
        list->clearFilter();
        list->Close();
    }
    // A year's rows are gone with the window: the program shrinks back.
    ReturnFreedMemory();
}

QList<ReportRecord> ShownRecords(const View& list)
{
    QList<ReportRecord> records;
    if (!list.isOpen())
        return records;
    records.reserve(list.rowCount());
    const int columns = list.columnCount();
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << list.headerData(c, Qt::Horizontal).toString();
    for (int row = 0; row < list.rowCount(); ++row) {
        ReportRecord record;
        for (int c = 0; c < columns; ++c)
            record.insert(names.at(c), list.value(row, c));
        records.append(record);
    }
    return records;
}

QList<ShownTotal> ShownTotals(const View& list, StatisticsLayout layout)
{
    const int rows = list.isOpen() ? list.rowCount() : 0;
    QList<ShownTotal> totals;
    for (const auto& [column, kind] : StatisticsTotalledColumns(layout)) {
        // A totalled column the list's statement does not return is skipped, so the result can be
        // shorter than the layout's own list.
        const int c = list.column(column);
        if (c < 0)
            continue;
        QList<QVariant> values;
        values.reserve(rows);
        for (int row = 0; row < rows; ++row)
            values << list.value(row, c);
        totals << ShownTotal{column, kind, TotalReportValues(values, kind)};
    }
    return totals;
}

QString ShownTotalsText(const View& list, std::optional<StatisticsLayout> layout)
{
    QStringList parts{QStringLiteral("记录数：%1").arg(list.isOpen() ? list.rowCount() : 0)};
    if (layout)
        for (const ShownTotal& total : ShownTotals(list, *layout))
            parts << QStringLiteral("%1合计：%2").arg(total.column, total.text);
    return parts.join(QStringLiteral("　　"));
}
