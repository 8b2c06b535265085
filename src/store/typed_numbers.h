#pragma once

#include "store/money.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Numbers as the operator types them into the fields that take digits and
// ".": "0.8", "12", "1.", ".5". A pasted text is not trusted, so anything
// else (two points, letters, signs, inner spaces) gives nothing, and the
// operation refuses it with NotANumberMessage before it writes. So does a
// number beyond what Money and the REAL columns hold (99999999999.99).
std::optional<double> TypedDecimal(const QString& text);
std::optional<Money> TypedAmount(const QString& text);
// Digits only, within the 32-bit range of the integer columns.
std::optional<int> TypedWholeNumber(const QString& text);
// A count that may have fallen below zero, such as a stock: digits with an
// optional leading "-".
std::optional<int> TypedCount(const QString& text);

QString NotANumberMessage(const QString& text);

// The text a decimal field of a modify window shows for a stored number:
// the "0.00" form for a number without more decimals ("1.00"), every decimal
// the number has beyond that ("0.875"), so that TypedDecimal and TypedAmount
// read back exactly what is stored and an unchanged save rewrites nothing.
// kOutOfRangeText for a number Money does not hold, which the save refuses.
QString DecimalFieldText(const QVariant& stored);

// A date as the operator types it, "yyyy-mm-dd" ("2026-12-20"); a day that
// does not exist (1980-02-30) or any other text gives nothing, and the
// operation refuses it with NotADateMessage.
std::optional<QDate> TypedDate(const QString& text);
QString NotADateMessage(const QString& text);
