#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Dates reach the database as canonical text, so comparisons and max() work
// on text. These are the only places that format or read that text. An empty
// (invalid) date has no text: it is stored as null.
QString DateText(const QDate& date);              // "yyyy-MM-dd 00:00:00"
QString DateTimeText(const QDateTime& dateTime);  // "yyyy-MM-dd HH:mm:ss"
// The date of a stored date-time value (text or QDate/QDateTime); invalid for null.
QDate DateOf(const QVariant& value);
QDateTime DateTimeOf(const QVariant& value);
// A date-time column holds either a day (a member's joining, birth and
// validity dates, an exchange, a stock movement, a commission, an expiry) or
// a moment (a bill, a recharge, an on-account bill). The column decides the
// form of all its values, on the screen, on paper and in an export, so that
// a bill at midnight does not stand as a bare date among times of day.
// Named as the lists name them (the expiry list calls 到期时间 提醒时间).
bool HoldsDays(const QString& column);
// A stored date-time ("yyyy-MM-dd HH:mm:ss") as its column shows it:
// "yyyy-MM-dd" in a column of days, whole in any other.
QString DateTimeDisplay(const QString& column, const QString& canonical);

// The text of a value as the program shows it in a field (null is empty).
QString TextOf(const QVariant& value);
