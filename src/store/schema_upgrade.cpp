#include "store/schema_upgrade.h"

#include "store/database.h"
#include "store/schema.h"

#include <array>

namespace {

using UpgradeStep = void (*)(Database&);

// Step i brings version i + 1 to version i + 2.
constexpr std::array<UpgradeStep, kSchemaVersion - 1> kSteps = {
    CreateIndexes, // 1 → 2: the indexes of the statistics and the paged bill lists
    CreateIndexes, // 2 → 3: the recommenders, and the commissions of a card
    CreateIndexes, // 3 → 4: the members by licence plate
    [](Database& db) { // 4 → 5: the rebate each consumption booked, and a card's bills in the order drawn
        CreateMissingTables(db);
        CreateIndexes(db);
    },
};

} // namespace

int StoredSchemaVersion(Database& db)
{
    if (!db.HasTable(QStringLiteral("数据库版本")))
        return 0;
    const RowSet rows = db.QueryRows(QStringLiteral("select [版本] from [数据库版本]"));
    return rows.isEmpty() ? 0 : rows.first(QStringLiteral("版本")).toInt();
}

void UpgradeSchema(Database& db)
{
    const int stored = StoredSchemaVersion(db);
    if (stored < 1 || stored >= kSchemaVersion)
        return;
    Transaction transaction(db);
    for (int version = stored; version < kSchemaVersion; ++version)
        kSteps[version - 1](db);
    db.ExecStatement(
        QStringLiteral("update [数据库版本] set [版本]=:bb"), { { QStringLiteral("bb"), kSchemaVersion } });
    transaction.Commit();
}
