#pragma once

#include <QString>

class Database;

// The rows of a select, one line per row with its cells joined by "|":
// a whole table's state compared in one line.
QString RowsText(Database& db, const QString& select);
