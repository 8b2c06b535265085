/*
 * Adds to a number inside the database, reads the sum back and corrects its float noise, all in
 * one transaction. Both early ways out, a missing row and a range error, leave before Commit.
 */
#include "store/relative_change.h"

#include "store/database.h"

std::optional<Money> AddToStoredAmount(Database& db, const StoredNumber& number, Money change)
{
    const QString& table = number.table;
    const QString& column = number.column;
    // Names cannot be bound as parameters, so they go into the statement text in brackets; the key
    // and amounts are bound.
    const QString where = QStringLiteral(" where [%1]=:key").arg(number.keyColumn);
    const Params byKey{{QStringLiteral("key"), number.key}};
    Params withChange = byKey;
    withChange.insert(QStringLiteral("change"), QVariant::fromValue(change));

    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("update [%1] set [%2]=[%2]+:change").arg(table, column) + where, withChange);
    const RowSet stored = db.QueryRows(QStringLiteral("select [%1] from [%2]").arg(column, table) + where, byKey);
    if (stored.isEmpty())
        return std::nullopt;
    const double sum = stored.value(0, 0).toDouble();
    const Money result = Money::fromDouble(sum);
    // Amounts are stored rounded to 1/10000; a float sum may lie a hair beside that.
    if (result.toDouble() != sum) {
        Params withResult = byKey;
        withResult.insert(QStringLiteral("value"), QVariant::fromValue(result));
        db.ExecStatement(QStringLiteral("update [%1] set [%2]=:value").arg(table, column) + where, withResult);
    }
    transaction.Commit();
    return result;
}
