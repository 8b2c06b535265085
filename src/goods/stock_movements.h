#pragma once

#include "store/money.h"
#include "store/outcome.h"

#include <QString>

class Database;
class TglossdeskDMForm;

// The refusal for booking stock of a goods item of this category, or done:
// services carry no stock.
Outcome StockBookingRefusal(const QString& category);

enum class StockKind { In, Return };

inline const QString kStockQuantityField = QStringLiteral("quantity");

// The caption of the quantity field for a kind of booking.
QString StockQuantityLabel(StockKind kind);

// Books a purchase (In) or a return to the supplier (Return) of the goods item
// with this code: one movement (negative for a return) and the item's stock
// changed by it, in one transaction; then the goods list shows the new stock.
// An empty quantity books 0. Services are refused.
Outcome BookStockMovement(TglossdeskDMForm& dm, const QString& code, StockKind kind, const QString& quantityText,
                          const QString& note);

// One stock movement of today by the current operator.
void InsertStockMovement(Database& db, const QString& code, Money quantity, const QString& note);
