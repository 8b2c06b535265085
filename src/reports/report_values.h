#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// How a value of a report column is printed, and how a column is totalled.
enum class ReportValueKind {
    Text,
    Date,     // "yyyy-MM-dd"
    DateTime, // "yyyy-MM-dd hh:mm:ss"
    Money,    // "0.00"
    Decimal,  // quantities and rates as stored: the general decimal form
    Integer,  // points, counts
};

// A value as a list or view hands it over: text, number, Money, QDate, QDateTime,
// or date text as the store keeps it ("yyyy-MM-dd HH:mm:ss"). Null prints empty.
QString FormatReportValue(const QVariant& value, ReportValueKind kind);

// The exact total of a column's values, printed like the column: amounts and
// quantities add in ten-thousandths, so the total shows no float noise.
QString TotalReportValues(const QList<QVariant>& values, ReportValueKind kind);
