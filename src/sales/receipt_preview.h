#pragma once

#include "members/checkout_member.h"
#include "reports/receipt_layouts.h"

class Database;

// Shows the consumption receipt in the print preview, from which the
// operator prints it; returns when the preview is closed.
void PrintReceipt(const ConsumptionReceipt& receipt);

// "打印小票": the receipt of the stored consumption for the checkout member,
// previewed; nothing happens for an empty number or a consumption that is gone.
void ReprintReceipt(Database& db, const QString& consumptionNumber, const CheckoutMember& member);
