#pragma once

#include "store/database.h"

#include <QString>
#include <QVariantMap>

// Rows for the checkout tests, written column by column.

// Inserts one row of the columns given (the others take their defaults).
void InsertRow(Database& db, const QString& table, const QVariantMap& columns);

// A member with a plate, and the counters the panel shows.
void AddPlateMember(Database& db, const QString& card, const QString& plate, const QString& name = QStringLiteral("李四"));

// A stored consumption of a card with its goods lines (name, quantity, amount after discount).
struct StoredLine {
    QString goods;
    double quantity;
    double amount;
};
void AddConsumption(Database& db, const QString& number, const QString& card, const QString& date,
                    const QList<StoredLine>& lines);
