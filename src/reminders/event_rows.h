#pragma once

#include "reminders/event_schedule.h"

#include <QStringList>

#include <functional>

class RowSet;

// Every column of [事件提醒] but none of the scratch lists lacks.
inline const QString kEventRowColumns
    = QStringLiteral("[编号],[会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]");
// What a pass over all event rows reads to decide which are due: the other
// columns are copied only for the rows taken, by their 编号.
inline const QString kScheduleColumns = QStringLiteral("[编号],[提醒方式],[提醒格式]");

// Goes through event reminder rows (with the schedule columns, and any
// others a test of the rows needs) in their order
// and hands take() each row whose schedule reads and that passes due. A row whose
// stored schedule cannot be read is passed over and named in the list
// returned, so that one bad row never stops the others.
QStringList TakeEventRows(const RowSet& rows, const std::function<bool(int row, const EventSchedule& schedule)>& due,
                          const std::function<void(int row)>& take);

// The message that names the rows passed over; empty when there are none.
QString SkippedRowsMessage(const QStringList& skipped);
