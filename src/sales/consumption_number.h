#pragma once

#include <QDate>
#include <QString>

class Database;

// The number of the next consumption of a day (bills, counted consumptions
// and returns share the sequence): "yyyymmdd" and a sequence of at least
// three digits, "001" for the day's first. The first 999 of a day keep the
// three-digit form; every later one gets the next free number of the day
// ("yyyymmdd1000", "yyyymmdd1001", …), so two consumptions never share a
// number. Run inside the booking's transaction, the number is also free when
// the booking commits.
QString NextConsumptionNumber(Database& db, const QDate& day);
