#pragma once

#include "store/money.h"
#include "store/outcome.h"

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

// An amount of money that changes hands (a settlement, a payment, a refund,
// a recharge paid or credited, a transfer, a deposit, a commission in
// yuan): an amount as above in whole cents ("12", "12.5", "12.50"), so that
// no balance ever holds a fraction of a cent that a receipt cannot show.
// Prices, rates and quantities keep the decimals of their columns.
std::optional<Money> TypedCents(const QString& text);
// Reads such an amount for the field it was typed in. An empty field is 0,
// as the field shows it once left. A minus before an amount ("-500") is
// refused with belowZero when the field has a message of its own for it;
// it and every other text that is no whole cents are refused with
// NotANumberMessage. A refusal focuses the field.
Outcome ReadCents(const QString& text, const QString& field, Money& amount, const QString& belowZero = {});

// A date as typed or pasted: year, month and day of the calendar separated
// by "-" ("1980-03-05", "2027-3-5"); nothing for anything else, such as
// 1980-02-30.
std::optional<QDate> TypedDate(const QString& text);
QString NotADateMessage(const QString& text);

// The text a decimal field of a modify window shows for a stored number:
// the "0.00" form for a number without more decimals ("1.00"), every decimal
// the number has beyond that ("0.875"), so that TypedDecimal and TypedAmount
// read back exactly what is stored and an unchanged save rewrites nothing.
// kOutOfRangeText for a number Money does not hold, which the save refuses.
QString DecimalFieldText(const QVariant& stored);
