#pragma once

#include "reports/statistics_layouts.h"
#include "statistics/day_range.h"
#include "store/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "store/view.h"

class Database;

// One filter of a statistics page over the rows its list fetched. An entry
// filter keeps the rows whose column equals the chosen entry; a text filter
// the rows in one of whose columns the typed text occurs literally. An entry
// filter on the combo box's "all" entry, or a text filter with nothing typed
// but spaces, keeps every row.
struct ListFilter {
    enum class Test { Equals, Contains };
    Test test = Test::Contains;
    QStringList columns;
    QString value; // trimmed; empty: no restriction
};
ListFilter EntryFilter(const QString& column, const QString& entry);
ListFilter TextFilter(const QStringList& columns, const QString& typed);

// A filter combo box: its "all" entry first, then the names the statement reads.
QStringList FilterEntries(Database& db, const QString& allEntry, const QString& namesSql);
// What a combo box on that list contributes to an entry filter: nothing for its first, "all" entry.
QString ChosenEntry(int index, const QString& text);

// The view's conditions for these filters; those that restrict nothing are left out.
QList<View::FilterCondition> FilterConditions(const QList<ListFilter>& filters);
// Replaces the narrowing of the list by these filters, all of which must hold.
void NarrowStatisticsList(View& list, const QList<ListFilter>& filters);

// The query of a page with a day range: the range is read (a refusal runs
// nothing), the list re-opened for it and narrowed.
Outcome RunStatisticsQuery(View& list, const QString& fromText, const QString& toText,
                           const QList<ListFilter>& filters);
// The same for a range already read.
void QueryStatisticsList(View& list, const DayRange& range, const QList<ListFilter>& filters);

// A detail list opened for a row of its master: with the key column's value
// of that shown row, or with the empty-detail key when there is no such row
// (the master is empty or closed).
void OpenDetailOfRow(View& detail, const QString& parameter, const View& master, const QString& keyColumn, int row);

// Closes a statistics window's lists, their narrowing switched off, and
// gives the memory of their rows back to the system.
void CloseStatisticsLists(const QList<View*>& lists);

// A total of a layout's totalled column over the rows the list shows, as printed.
struct ShownTotal {
    QString column;
    ReportValueKind kind = ReportValueKind::Money;
    QString text;
};
// In the layout's order, of the columns the list has.
QList<ShownTotal> ShownTotals(const View& list, StatisticsLayout layout);

// "记录数：" and the totals of the layout's totalled columns over the rows the
// list shows, as the line under a statistics list states them.
QString ShownTotalsText(const View& list, std::optional<StatisticsLayout> layout);

// The rows the list shows, in its order, for a report of them.
QList<ReportRecord> ShownRecords(const View& list);
