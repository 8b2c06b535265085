/*
 * Sorts stored event rows into due, not due and unreadable. TakeEventRows parses each distinct
 * pair of mode and format once, lets the caller's test decide and the caller's action copy, and
 * returns texts that SkippedRowsMessage joins.
 */
#include "reminders/event_rows.h"

#include "store/row_set.h"
#include "store/values.h"

#include <QHash>

QStringList TakeEventRows(const RowSet& rows, const std::function<bool(int row, const EventSchedule& schedule)>& due,
                          const std::function<void(int row)>& take)
{
    const int mode = rows.column(QStringLiteral("提醒方式"));
    const int format = rows.column(QStringLiteral("提醒格式"));
    // Many rows share a schedule (a birthday, a weekday): each stored form is read once.
    QHash<QByteArray, std::optional<EventSchedule>> read;
    // Declared outside the loop so that its buffer can be reused from row to row.
    QByteArray key;
    QStringList skipped;
    for (int r = 0; r < rows.rowCount(); ++r) {
        key.truncate(0);
        // The zero byte keeps pairs apart: without it "1" with "23" and "12" with "3" would share
        // a key.
        key.append(rows.utf8(r, mode)).append('\0').append(rows.utf8(r, format));
        auto found = read.constFind(key);
        if (found == read.constEnd())
            found = read.insert(key, ReadSchedule(TextOf(rows.value(r, mode)), TextOf(rows.value(r, format))));
        // A failed reading is remembered too, yet each row that has it is named.
        if (!*found) {
            skipped << QStringLiteral("编号 %1：%2 “%3”")
                           .arg(TextOf(rows.value(r, QStringLiteral("编号"))), TextOf(rows.value(r, mode)),
                                TextOf(rows.value(r, format)));
            continue;
        }
        if (due(r, **found))
            take(r);
    }
    return skipped;
}

QString SkippedRowsMessage(const QStringList& skipped)
{
    if (skipped.isEmpty())
        return {};
    return QStringLiteral("以下事件提醒的提醒格式无法识别，已跳过：\n") + skipped.join(u'\n');
}
