#pragma once

#include "reminders/event_schedule.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QString>

class Database;

// The shop's reminder settings, the single row of [提醒项目].
struct ReminderSettings {
    bool daily = false;          // 每日提醒: the daily reminders are made at login and shown
    BirthdayRule birthdays;      // 生日提醒, 生日提醒天数
    bool lowBalance = false;     // 余额提醒
    Money balanceThreshold;      // 余额提醒金额: a balance at or below it is reminded
};

ReminderSettings ReadReminderSettings(Database& db);

// The settings as typed on the other-settings page; the numbers arrive as
// text, since a pasted text is not trusted.
struct ReminderSettingsEntry {
    bool birthdays = false;
    QString advanceDays;
    bool lowBalance = false;
    QString balanceThreshold;
    bool daily = false;
};

inline const QString kAdvanceDaysField = QStringLiteral("birthdayAdvanceDays");
inline const QString kBalanceThresholdField = QStringLiteral("balanceThreshold");
inline const QString kSettingsSavedMessage = QStringLiteral("信息保存成功！");

// Stores the settings and the advance days shown on every birthday record,
// together; an empty days field counts as 0. A number that cannot be read
// is refused with its field and nothing is written.
Outcome SaveReminderSettings(Database& db, const ReminderSettingsEntry& entry);

// The daily reminder window's "每次软件启动显示本窗口" on closing.
void SaveDailyReminderSwitch(Database& db, bool on);
