#pragma once

#include "reminders/event_schedule.h"
#include "store/outcome.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>

class Database;

// What the event reminder page lists: the reminders due today, or all of
// them (birthday reminders only while they are switched on).
enum class EventListMode { Today, All };

// The filter window's conditions: a state position (0 all, 1 未联系, 2 已联系),
// a mode position (0 all, 1 to 5) and a day range.
struct EventReminderFilter {
    QDate from;
    QDate to;
    int state = 0;
    int mode = 0;
};

inline const QString kReversedRangeMessage = QStringLiteral("起始日期不能大于截止日期！");

// Rebuilds [临时事件提醒], the page's list table, in one transaction; returns
// the rows passed over because their schedule cannot be read.
QStringList BuildEventReminderView(Database& db, EventListMode mode, const QDate& today);
// The same for the filter window: a reversed range is refused and nothing changes.
Outcome BuildFilteredEventReminderView(Database& db, const EventReminderFilter& filter, QStringList& skipped);
// Rebuilds [临时个人提醒] with the member's event reminders due today.
QStringList BuildMemberEventReminderView(Database& db, const QString& card, const QDate& today);

// The editor's fields as chosen and typed.
struct EventReminderEntry {
    QString card;
    QString name;
    QString state = QStringLiteral("1:未联系");
    QString mode = QStringLiteral("1:一次性");
    QString onceDate;                 // "yyyy-MM-dd", as typed
    std::array<bool, 7> weekdays{};   // Monday first
    QString monthDay;                 // "01" to "31"
    QString yearMonth;                // "01" to "12"
    QString yearDay;                  // "01" to "31"
    QString content;
    QString result;
};

inline const QString kNoMemberChosenMessage = QStringLiteral("请先选择会员，再添加提醒内容！");
inline const QString kBirthdayByHandMessage = QStringLiteral("生日提醒由系统通过会员信息自动生成，无需用户建立！");
inline const QString kOnceDateField = QStringLiteral("onceDate");

// Adds an event reminder (no row) or changes the row of that 编号. A
// birthday record keeps its stored schedule; one is never made by hand.
Outcome SaveEventReminder(Database& db, const EventReminderEntry& entry, std::optional<qint64> row);
// Which scratch list a deletion was made from: the row leaves it with the
// stored one; the other list shows it until it is rebuilt.
enum class EventListTable { Page, Member };
void DeleteEventReminder(Database& db, qint64 row, EventListTable from);

// The name of the member with that card; empty when there is none.
QString MemberNameOf(Database& db, const QString& card);
