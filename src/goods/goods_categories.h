#pragma once

#include "store/outcome.h"

#include <QStringList>

#include <optional>

class Database;
class TglossdeskDMForm;

// The reserved category of services: priced with the level's service rate,
// without stock; it can be neither modified nor deleted.
inline const QString kServiceCategory = QStringLiteral("服务类");

enum class CategoryChange { Modify, Delete };

// The refusal for changing a category of this name, or done.
Outcome ProtectedCategoryRefusal(const QString& categoryName, CategoryChange change);

struct CategoryEntry {
    QString number;
    QString name;
};

inline const QString kCategoryNameField = QStringLiteral("categoryName");

// Adds a category (no key) or changes the one with this key, then re-opens
// the category list. The name is required; the number may stay empty; the
// service category is never changed. Goods rows keep the name they copied.
Outcome SaveCategory(TglossdeskDMForm& dm, std::optional<qint64> key, const CategoryEntry& entry);

// Deletes the category with this key, never the service category, and
// re-opens the list; goods of the category keep their category name.
Outcome DeleteCategory(TglossdeskDMForm& dm, qint64 key);

// Every category name in stored order.
QStringList CategoryNames(Database& db);
