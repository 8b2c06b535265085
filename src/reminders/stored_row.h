#pragma once

#include "store/database.h"

#include <optional>

// Adds a row with insert (no row given) or changes the row of that 编号 with
// update, whose condition is [编号]=:bh; a changed row must still be there.
void AddOrChangeRow(Database& db, const QString& insert, const QString& update, Params params, std::optional<qint64> row);
