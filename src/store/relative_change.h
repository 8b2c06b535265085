#pragma once

#include "store/money.h"

#include <QString>
#include <QVariant>

#include <optional>

class Database;

// One number of one row: a balance, a stock, an accumulated amount. The
// names are the program's own schema, never typed text.
struct StoredNumber {
    QString table;     // "商品信息"
    QString column;    // "数量"
    QString keyColumn; // "商品编号"
    QVariant key;
};

// Changes the stored number by change relative to what the database holds
// at the moment of writing ([数量]=[数量]+:change), so that another writer
// between a caller's earlier read and this write is never overwritten, and
// returns the new number, read in the same transaction. Joins the caller's
// transaction or runs in its own. Nothing when no row has the key (nothing
// is written). A result beyond Money throws MoneyRangeError with the change
// made: its own transaction rolls back, and a caller's must too (a caller
// that turns the error into a refusal returns without committing).
std::optional<Money> AddToStoredAmount(Database& db, const StoredNumber& number, Money change);
