#pragma once

#include "store/outcome.h"

#include <QDate>
#include <QStringList>

#include <optional>

class Database;
class View;

// The expiry reminder editor's fields as chosen and typed.
struct ExpiryReminderEntry {
    QString card;
    QString eventName;
    QString dueDate; // "yyyy-MM-dd", as typed
    QString remark;
};

inline const QString kEmptyEventNameMessage = QStringLiteral("事件名称不能为空！");
inline const QString kEventNameField = QStringLiteral("eventName");
inline const QString kDueDateField = QStringLiteral("dueDate");

// Adds an expiry reminder (no row) or changes the row of that 编号; the
// name and remark are stored trimmed, the date without time of day.
Outcome SaveExpiryReminder(Database& db, const ExpiryReminderEntry& entry, std::optional<qint64> row);

// The stored reminder of that 编号, as its editor shows it; nothing when it is gone.
std::optional<ExpiryReminderEntry> ReadExpiryReminder(Database& db, qint64 row);

// The shop's list of event names, [事件名称], in stored order.
QStringList EventNames(Database& db);
// Adds a name (no row) or renames the row of that 编号; an empty name is refused.
Outcome SaveEventName(Database& db, const QString& name, std::optional<qint64> row);
// Reminders that carry the name keep it.
void DeleteEventName(Database& db, qint64 row);

// Opens the checkout page's list: the member's reminders due on the day.
void OpenMemberRemindersDue(View& list, const QString& card, const QDate& day);
// Opens the view window's list: reminders due from `from` through `to`,
// narrowed to card numbers or names holding the search text literally.
void OpenRemindersDueBetween(View& list, const QDate& from, const QDate& to, const QString& search);
