#pragma once

#include "reports/report_values.h"
#include "reports/statistics_layouts.h"
#include "store/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class View;

// A shown list as it goes to a spreadsheet: a title and heading lines (the
// filter and the range), then the column titles and the rows, each value
// with the kind that decides how it is written.
struct ExportTable {
    struct Column {
        QString title;
        ReportValueKind kind = ReportValueKind::Text;
    };
    QString title;
    QStringList headings;
    QList<Column> columns;
    int rows = 0;
    std::function<QVariant(int row, int column)> value;
    // The row under the rows, as the list shows it: under each totalled
    // column its total (a number, or the text of a total out of range),
    // null under the others. Empty when the list shows no totals.
    QList<QVariant> totals;
};

// The rows the list shows, in its order, and its shown columns; a column
// the report layout prints is written as the layout prints it (money, date,
// date and time), any other as its stored kind. The totals are the layout's,
// of the rows shown. The table reads the list
// while it is written: the list must stay as it is until then.
ExportTable ExportTableOf(const View& list, std::optional<StatisticsLayout> layout, const QString& title,
                          const QStringList& headings);

// Told after every thousand rows and at the end.
using ExportProgress = std::function<void(int written, int total)>;

// The totals row is headed by "合计：" in a first column that has no total.
//
// An Excel workbook: numbers as numbers, money with two decimals, dates as
// dates, texts as texts (never formulas).
Outcome ExportXlsx(const ExportTable& table, const QString& path, const ExportProgress& progress = {});
// Comma-separated UTF-8 with a byte-order mark, so that a spreadsheet reads
// the Chinese text; money with two decimals. A text that a spreadsheet would
// take for a formula is written with a leading apostrophe.
Outcome ExportCsv(const ExportTable& table, const QString& path, const ExportProgress& progress = {});
// By the file's suffix: ".csv" as CSV, anything else as a workbook.
Outcome ExportTableToFile(const ExportTable& table, const QString& path, const ExportProgress& progress = {});

// The file name proposed for an export: the window, the page and the range.
QString ProposedExportName(const QString& window, const QString& page, const QString& rangeText);

QString CannotWriteMessage(const QString& path);
