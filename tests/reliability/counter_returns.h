#pragma once

#include "sales/refund_method.h"
#include "store/outcome.h"

#include <QString>

class TglossdeskDMForm;

// A return at the counter as the reliability checks run it: the member
// loaded, a return opened, one line from the goods list, then "确定" with
// the refund method chosen.
struct CounterReturn {
    QString card;
    QString goodsNumber;
    QString goodsName;
    QString quantity = QStringLiteral("1");
    RefundMethod method = RefundMethod::Card;
    QString remark;
    QString amount; // typed over the refund amount; the return's total when null
};
Outcome ReturnAtCounter(TglossdeskDMForm& dm, const CounterReturn& goodsBack);

// "删除当前消费" of a consumption of the card, the question answered yes and
// the refund method chosen.
Outcome DeleteAtCounter(TglossdeskDMForm& dm, const QString& card, const QString& number, RefundMethod method);
