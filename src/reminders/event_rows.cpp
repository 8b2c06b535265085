#include "reminders/event_rows.h"

#include "store/row_set.h"
#include "store/values.h"

QStringList TakeEventRows(const RowSet& rows, const std::function<bool(int row, const EventSchedule& schedule)>& due,
                          const std::function<void(int row)>& take)
{
    const int mode = rows.column(QStringLiteral("提醒方式"));
    const int format = rows.column(QStringLiteral("提醒格式"));
    QStringList skipped;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const std::optional<EventSchedule> schedule
            = ReadSchedule(TextOf(rows.value(r, mode)), TextOf(rows.value(r, format)));
        if (!schedule) {
            skipped << QStringLiteral("编号 %1（%2 %3）：%4 “%5”")
                           .arg(TextOf(rows.value(r, QStringLiteral("编号"))), TextOf(rows.value(r, QStringLiteral("会员卡号"))),
                                TextOf(rows.value(r, QStringLiteral("会员姓名"))), TextOf(rows.value(r, mode)),
                                TextOf(rows.value(r, format)));
            continue;
        }
        if (due(r, *schedule))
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
