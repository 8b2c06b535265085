/*
 * Turns a query's result into text for comparison; no newline follows the last row, and no rows
 * give an empty string.
 */
#include "rows_text.h"

#include "store/database.h"

#include <QStringList>

QString RowsText(Database& db, const QString& select)
{
    const RowSet rows = db.QueryRows(select);
    QStringList lines;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << rows.value(r, c).toString();
        lines << cells.join(u'|');
    }
    return lines.join(u'\n');
}
