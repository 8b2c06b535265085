#include "sales/consumption_number.h"

#include "store/database.h"

QString NextConsumptionNumber(Database& db, const QDate& day)
{
    // Every number of a day starts with the day's eight digits, so the day's
    // numbers lie between "yyyymmdd" and "yyyymmdd:" (":" follows "9"), found
    // through the number's own index. Their sequence is compared as a number,
    // not as text: "…1000" is below "…999" in text order.
    const QString prefix = day.toString(QStringLiteral("yyyyMMdd"));
    const RowSet rows = db.QueryRows(
        QStringLiteral("select max(cast(substr([消费编号],9) as integer)) as [序号] from [会员消费] "
                       "where [消费编号]>=:bh1 and [消费编号]<:bh2"),
        {{QStringLiteral("bh1"), prefix}, {QStringLiteral("bh2"), prefix + QLatin1Char(':')}});
    const qint64 last = rows.isEmpty() ? 0 : rows.first(QStringLiteral("序号")).toLongLong();
    return prefix + QStringLiteral("%1").arg(last + 1, 3, 10, QLatin1Char('0'));
}
