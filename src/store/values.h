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
// How a stored date-time shows in lists: the date alone at midnight.
QString DateTimeDisplay(const QString& canonical);

// The text of a value as the program shows it in a field (null is empty).
QString TextOf(const QVariant& value);
