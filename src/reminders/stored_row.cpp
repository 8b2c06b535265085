/*
 * Inserts or updates one row; bh is bound only for the update, so insert must not use it.
 */
#include "reminders/stored_row.h"

void AddOrChangeRow(Database& db, const QString& insert, const QString& update, Params params, std::optional<qint64> row)
{
    if (!row) {
        db.ExecStatement(insert, params);
        return;
    }
    params.insert(QStringLiteral("bh"), *row);
    db.ExecUpdateOne(update, params);
}
