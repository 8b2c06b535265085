#pragma once

#include "sales/refund_method.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QString>

class TglossdeskDMForm;
struct CheckoutMember;

// "删除当前消费": a stored consumption removed with everything it did
// reversed. One transaction reads the consumption, its goods lines and the
// member as stored and writes the reversal: the refund to the card (when
// chosen), the scheme rebate the consumption moved the card by as it was
// booked (none for a consumption booked before the rebates were kept), the
// accumulated consumption, points and uses left, the stock of
// each line's goods, the uses of each counted service of a counted
// consumption; then the lines, the commission rows and the consumption go.
// An on-account consumption ("挂单") was never paid: nothing is refunded,
// no refund method is asked, and its on-account bill goes with it.

inline const QString kDeleteConsumptionQuestion = QStringLiteral("您确定删除本记录吗？");

// What the checkout page shows after a deletion.
struct DeletionResult {
    RefundMethod method = RefundMethod::Cash;
    Money refunded;         // what went back onto the card; 0 in cash or when nothing was paid
    Money rebateTakenBack;  // the scheme rebate the consumption credited (negative: a return's given back)
    Money newBalance;
    Money newAccumulated;
    qint64 newPoints = 0;
    qint64 newUsesLeft = 0;
};

// Deletes the consumption of that number (the checkout list's current row);
// the right "删除消费" is checked by the opener. An empty number (an empty
// list) does nothing. Refused for a card not "可用"; asks "您确定删除本记录吗？"
// first, then the refund method for a paid consumption of an amount other
// than 0 on a card other than the walk-in one.
Outcome DeleteConsumption(TglossdeskDMForm& dm, const QString& consumptionNumber, CheckoutMember& member,
                          RefundMethodChooser& chooser, DeletionResult& result);
