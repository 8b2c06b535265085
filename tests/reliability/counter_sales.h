#pragma once

#include "sales/settlement.h"

#include <QString>

class TglossdeskDMForm;

// A sale at the counter as the reliability checks run it: the member loaded,
// a bill opened, one line from the goods list (its commission given whole
// to one employee when the goods carries one), then "收费确定" with the
// payment kind; the payment dialogs confirm what they are given.
struct CounterSale {
    QString card;
    QString goodsNumber;
    QString goodsName;
    QString quantity = QStringLiteral("1");
    QString employee; // takes the line's commission; none when empty
    PaymentKind payment = PaymentKind::Cash;
    QString remark;
    QString amount; // typed over the settlement amount; the bill's total when empty
    OnAccountEntry onAccount; // the on-account window's fields
};
Outcome SellAtCounter(TglossdeskDMForm& dm, const CounterSale& sale);

// Retrieval of an on-account bill of the card and its payment.
Outcome PayOnAccountBill(TglossdeskDMForm& dm, const QString& card, const QString& bill, PaymentKind payment);
