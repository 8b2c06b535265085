#pragma once

#include "store/money.h"

#include <QString>

#include <optional>

// Numbers as the operator types them into the fields that take digits and
// ".": "0.8", "12", "1.", ".5". A pasted text is not trusted, so anything
// else (two points, letters, signs, inner spaces) gives nothing, and the
// operation refuses it with NotANumberMessage before it writes.
std::optional<double> TypedDecimal(const QString& text);
std::optional<Money> TypedAmount(const QString& text);
// Digits only, within the 32-bit range of the integer columns.
std::optional<int> TypedWholeNumber(const QString& text);
// A count that may have fallen below zero, such as a stock: digits with an
// optional leading "-".
std::optional<int> TypedCount(const QString& text);

QString NotANumberMessage(const QString& text);
