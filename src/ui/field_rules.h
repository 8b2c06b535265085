#pragma once

#include <QString>

class QLineEdit;

// The input rules of the program's fields, one place for every window.
// What the operator types or pastes stays in the field exactly as typed: a
// field that dropped the keys it does not take would turn "1e16" into
// "116", or "1.5" into "15", a number nobody typed. The operation that
// reads the field refuses a text that is no number of its kind with
// "“…”不是有效的数值！". On leaving, an empty field takes its default.

// A whole number; empty becomes defaultText on leaving.
void DigitsField(QLineEdit* field, const QString& defaultText = QStringLiteral("0"));
// A whole number that may have fallen below zero, such as a stock.
void CountField(QLineEdit* field, const QString& defaultText = QStringLiteral("0"));
// A decimal (amounts, prices, quantities); empty becomes defaultText.
void DecimalField(QLineEdit* field, const QString& defaultText = QStringLiteral("0"));
// A decimal that may be taken back with "-" (a quantity); empty becomes defaultText.
void SignedDecimalField(QLineEdit* field, const QString& defaultText);
// A rate from 0 to 1; empty becomes "1" and above 1 becomes 1 on leaving
// (beyond what Money holds it stays, for the save to refuse).
void RateField(QLineEdit* field);
