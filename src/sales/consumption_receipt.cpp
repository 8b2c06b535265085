#include "sales/consumption_receipt.h"

#include "store/database.h"
#include "store/values.h"

namespace {

// The line of a goods row read by name, quantity and amount columns.
QList<ConsumptionReceiptLine> LinesOf(const RowSet& rows, const QString& amountColumn)
{
    const int name = rows.column(QStringLiteral("商品名称"));
    const int quantity = rows.column(QStringLiteral("数量"));
    const int amount = rows.column(amountColumn);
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
    return {ReadShopInfo(db), memberName, cardNumber, soldAt, std::move(lines), std::max(1, copies)};
}

QList<ConsumptionReceiptLine> BillReceiptLines(Database& db)
{
    return LinesOf(db.QueryRows(QStringLiteral("select [商品名称],[数量],[合计金额] from [临时消费商品] order by [编号]")),
                   QStringLiteral("合计金额"));
}

std::optional<ConsumptionReceipt> StoredConsumptionReceipt(Database& db, const QString& consumptionNumber,
                                                           const CheckoutMember& member)
{
    if (consumptionNumber.isEmpty())
        return std::nullopt;
    const Params number{{QStringLiteral("xfbh"), consumptionNumber}};
    const RowSet consumption
        = db.QueryRows(QStringLiteral("select [消费日期] from [会员消费] where [消费编号]=:xfbh"), number);
    if (consumption.isEmpty())
        return std::nullopt;
    // The lines in the order the goods list shows them.
    const RowSet goods = db.QueryRows(
        QStringLiteral("select [商品名称],[数量],[折后金额] from [消费商品] where [消费编号]=:xfbh"), number);
    return MakeConsumptionReceipt(db, LinesOf(goods, QStringLiteral("折后金额")), member.name, member.cardNumber,
                                  DateTimeOf(consumption.first(QStringLiteral("消费日期"))), 1);
}
