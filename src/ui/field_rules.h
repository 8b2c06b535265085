#pragma once

#include <QString>

class QLineEdit;

// The input rules of the program's fields, one place for every window.
// Keys are filtered as typed; the default is put back when the field is left
// empty. Pasted text is not trusted: operations still check what they read.

// Digits only; empty becomes defaultText on leaving.
void DigitsField(QLineEdit* field, const QString& defaultText = QStringLiteral("0"));
// Digits with an optional leading "-": a count shown below zero stays editable.
void CountField(QLineEdit* field, const QString& defaultText = QStringLiteral("0"));
// Digits and "." (amounts, prices, quantities); empty becomes defaultText.
void DecimalField(QLineEdit* field, const QString& defaultText = QStringLiteral("0"));
// Digits, "-" and "." (a quantity that may be taken back); empty becomes defaultText.
void SignedDecimalField(QLineEdit* field, const QString& defaultText);
// A rate from 0 to 1: digits and "."; empty becomes "1" and above 1 becomes 1
// (beyond what Money holds it stays, for the save to refuse).
void RateField(QLineEdit* field);
