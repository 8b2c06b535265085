#pragma once

#include <QDate>
#include <QStringList>

class Database;

inline const QString kLowBalanceMode = QStringLiteral("6:余额提醒");
inline const QString kLowBalanceContent = QStringLiteral("余额不足，请续费！");

// What the login's reminder step did.
struct DailyReminderRun {
    bool made = false;    // false: the daily reminders are switched off; [每日提醒] kept as it was
    QStringList skipped;  // event rows whose schedule could not be read
};

// Rebuilds [每日提醒] for this day in one transaction: the event reminders
// due on it in stored order, then the members whose balance is at or below
// the threshold by card number (never the walk-in card "0000"). Made twice on
// one day it holds the same rows once.
DailyReminderRun MakeDailyReminderRows(Database& db, const QDate& today);
