/*
 * Builds the data of a consumption receipt, either from lines the caller already has or from a
 * stored consumption. The stored path reads the date and goods lines, turns them into receipt
 * lines and ends in the same MakeConsumptionReceipt, so both kinds of receipt are put together
 * alike.
 */
#include "sales/consumption_receipt.h"

#include "store/database.h"
#include "store/values.h"

namespace {

// The receipt lines of stored goods lines: name, quantity, amount after discount.
QList<ConsumptionReceiptLine> LinesOf(const RowSet& rows)
{
    // Columns are looked up once, ahead of the loop; the names must match those selected in
    // StoredConsumptionReceipt.
    const int name = rows.column(QStringLiteral("商品名称"));
    const int quantity = rows.column(QStringLiteral("数量"));
    const int amount = rows.column(QStringLiteral("折后金额"));
    QList<ConsumptionReceiptLine> lines;
    lines.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        lines.append({TextOf(rows.value(row, name)), rows.value(row, quantity).toDouble(),
                      Money::fromDouble(rows.value(row, amount).toDouble())});
    return lines;
}

} // namespace

ConsumptionReceipt MakeConsumptionReceipt(Database& db, QList<ConsumptionReceiptLine> lines, const QString& memberName,
                                          const QString& cardNumber, const QDateTime& soldAt, int copies)
{
    // The values follow the field order of ConsumptionReceipt. A copy count of 0 or -2 becomes 1.
    return {ReadShopInfo(db), memberName, cardNumber, soldAt, std::move(lines), std::max(1, copies)};
}

std::optional<ConsumptionReceipt> StoredConsumptionReceipt(Database& db, const QString& consumptionNumber,
                                                           const CheckoutMember& member)
{
    if (consumptionNumber.isEmpty())
        return std::nullopt;
    const Params number{{QStringLiteral("xfbh"), consumptionNumber}};
    const RowSet consumption
        = db.QueryRows(QStringLiteral("select [消费日期] from [会员消费] where [消费编号]=:xfbh"), number);
    // Only a missing consumption yields nothing; one without goods lines still gives a receipt,
    // with an empty list.
    if (consumption.isEmpty())
        return std::nullopt;
    // The lines in the order the goods list shows them.
    const RowSet goods = db.QueryRows(
        QStringLiteral("select [商品名称],[数量],[折后金额] from [消费商品] where [消费编号]=:xfbh order by [rowid]"), number);
    return MakeConsumptionReceipt(db, LinesOf(goods), member.name, member.cardNumber,
                                  DateTimeOf(consumption.first(QStringLiteral("消费日期"))), 1);
}
