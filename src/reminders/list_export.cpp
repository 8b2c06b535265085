/*
 * Turns a list as shown on screen into CSV: ListAsCsv writes the visible columns' titles and then
 * the rows, quoting through CsvCell, and ExportListCsv puts the bytes into a file.
 */
#include "reminders/list_export.h"

#include "store/values.h"
#include "store/view.h"

#include <QFile>

namespace {

QString CsvCell(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

QByteArray ListAsCsv(const View& list)
{
    QStringList lines;
    QStringList titles;
    QList<int> columns;
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.isColumnHidden(c))
            continue;
        columns << c;
        titles << CsvCell(list.headerData(c, Qt::Horizontal).toString());
    }
    lines << titles.join(u',');
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int c : columns)
            cells << CsvCell(list.data(list.index(row, c)).toString());
        lines << cells.join(u',');
    }
    // The leading bytes are the UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool ExportListCsv(const View& list, const QString& path)
{
    QFile file(path);
    // Writes are buffered, so flush() is needed for a late write error to give false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ListAsCsv(list)) >= 0 && file.flush();
}
