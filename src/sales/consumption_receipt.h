#pragma once

#include "members/checkout_member.h"
#include "reports/receipt_layouts.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;

// The consumption receipt ("顾客消费单"), made in one place for the receipt
// after a settlement and for a reprint. Windows show it with PrintReceipt
// (sales/receipt_preview.h).

// The receipt of these lines for that name and card, sold at that time, in
// that many copies (at least one); the shop's name, phone and address are
// read afresh from 用户信息.
ConsumptionReceipt MakeConsumptionReceipt(Database& db, QList<ConsumptionReceiptLine> lines, const QString& memberName,
                                          const QString& cardNumber, const QDateTime& soldAt, int copies);

// The reprint of a stored consumption: its goods lines as the goods list
// shows them (商品名称, 数量, the stored 折后金额), its 消费日期, the name and
// card of the checkout member, one copy. Nothing when the number is empty or
// names no consumption.
std::optional<ConsumptionReceipt> StoredConsumptionReceipt(Database& db, const QString& consumptionNumber,
                                                           const CheckoutMember& member);
