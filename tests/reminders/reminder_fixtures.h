#pragma once

#include "store/database.h"

#include <QString>

// A member row with what the reminders read; the other columns stay null.
void AddReminderMember(Database& db, const QString& card, const QString& name, const QString& phone, double balance);
// An event reminder row as stored; returns its 编号.
qint64 AddEventRow(Database& db, const QString& card, const QString& mode, const QString& format,
                   const QString& content = QStringLiteral("提醒"));
// The rows of a select, one line per row with its cells joined by "|".
QString Lines(Database& db, const QString& select);
