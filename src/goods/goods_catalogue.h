#pragma once

#include "store/outcome.h"

#include <QString>

class Database;
class TglossdeskDMForm;
class View;

// The first entry of the goods page's category filter: no category condition.
inline const QString kAllCategories = QStringLiteral("所有类别");

// Narrows the goods list to the chosen category (unless "所有类别" or empty)
// and to the typed name, both as literal substrings.
void FilterGoods(View& goods, const QString& category, const QString& name);

// The code that follows a goods code: an all-digit code plus one, with
// leading zeros to its length and at least four digits ("0099" → "0100",
// "12" → "0013", "99999" → "100000"); empty for any other code.
QString NextGoodsCode(const QString& code);
// The code proposed for a new goods item: the one after the most recently
// added item's code, "0001" for the first item.
QString ProposeGoodsCode(Database& db);

enum class CommissionKind { Percentage = 1, Amount = 2 };

// The fields of the goods window, as typed.
struct GoodsEntry {
    QString category;
    QString code;
    QString name;
    QString barcode;
    QString unit;
    QString modelType; // 规格型号
    QString salePrice;
    QString purchasePrice;
    QString quantity;
    QString lowestDiscount;
    QString commission;
    CommissionKind commissionKind = CommissionKind::Percentage;
};

// Names of the goods window's fields that a refusal focuses.
namespace GoodsField {
inline const QString category = QStringLiteral("category");
inline const QString code = QStringLiteral("code");
inline const QString name = QStringLiteral("name");
inline const QString salePrice = QStringLiteral("salePrice");
inline const QString purchasePrice = QStringLiteral("purchasePrice");
inline const QString quantity = QStringLiteral("quantity");
inline const QString lowestDiscount = QStringLiteral("lowestDiscount");
inline const QString commission = QStringLiteral("commission");
} // namespace GoodsField

enum class GoodsMode { Add, Modify };

// Checks the entry and stores it, then re-opens the goods lists; a lowest
// discount above 1 and a percentage commission above 100 are refused. An add of a
// goods item (not a service) with stock records the opening stock as a
// movement, in one transaction with the item. A modify changes the item with
// the entry's code and never its stock: stock moves only by sales, returns
// and stock bookings.
Outcome SaveGoods(TglossdeskDMForm& dm, GoodsMode mode, const GoodsEntry& entry);

// Deletes the goods item with its stock movements and re-opens the goods lists.
// Consumption lines, special points goods and counted balances keep the code.
void DeleteGoods(TglossdeskDMForm& dm, const QString& code);
