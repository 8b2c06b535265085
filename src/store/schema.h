#pragma once

#include "store/row_set.h"

#include <QList>
#include <QString>

class Database;

// The whole schema of the database in one place: every table with its
// columns in their binding order and the kind of each.
struct SchemaColumn {
    QString name;
    ColumnKind kind;
    bool autoNumber = false;
    bool unique = false;
    bool uniqueByValue = false; // enforced by an index on the value, not on the column
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
};

const QList<SchemaTable>& DatabaseSchema();

// The statement that makes a table, with the column types of the file.
QString CreateTableStatement(const SchemaTable& table, bool temporary = false);
// A table that holds the rows of one operation in progress, or of one
// statistic being read: on a shared server each connection has its own.
bool IsWorkTable(const QString& name);

// The version this program's schema has; stored in the database.
// Version 2 added the indexes of the statistics and the paged bill lists.
constexpr int kSchemaVersion = 5;

// A member's licence plate as the counter looks it up, indexed since
// version 4: without blanks and the "·" separator, Latin letters in upper
// case; and the same after its first character, for a plate typed without
// its province. A statement compares with exactly these expressions, or the
// index is not used.
inline const QString kPlateKeySql
    = QStringLiteral("upper(replace(replace(replace([车牌号码],' ',''),'\u3000',''),'\u00B7',''))");
inline const QString kPlateTailSql = QStringLiteral("substr(%1,2)").arg(kPlateKeySql);

// Creates every table and index and the rows of a new database, in one
// transaction. superUserPasswordHash is the stored form of the initial password.
void CreateSchema(Database& db, const QString& superUserPasswordHash);

// Creates every table of the schema with its unique keys, without the
// lookup indexes and without rows.
void CreateTables(Database& db);

// Creates whichever of the schema's indexes the database lacks.
void CreateIndexes(Database& db);

// Creates whichever of the schema's tables the database lacks, empty,
// with its unique keys.
void CreateMissingTables(Database& db);
