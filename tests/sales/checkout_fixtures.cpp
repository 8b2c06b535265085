/*
 * Writes test rows straight into the tables. InsertRow turns a map of columns into one insert
 * statement with bound values, and the two other functions describe a member or a whole
 * consumption as such maps.
 */
#include "checkout_fixtures.h"

#include <QStringList>

// Names and placeholders are built in one pass, so their positions agree: columns a and b give
// ([a],[b]) values(:p0,:p1). Table and column names become part of the statement text, only values
// are bound. At least one column is needed.
void InsertRow(Database& db, const QString& table, const QVariantMap& columns)
{
    QStringList names;
    QStringList values;
    Params params;
    int n = 0;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it, ++n) {
        names << QStringLiteral("[%1]").arg(it.key());
        values << QStringLiteral(":p%1").arg(n);
        params.insert(QStringLiteral("p%1").arg(n), it.value());
    }
    db.ExecStatement(
        QStringLiteral("insert into [%1] (%2) values(%3)").arg(table, names.join(u','), values.join(u',')), params);
}

void AddPlateMember(Database& db, const QString& card, const QString& plate, const QString& name)
{
    InsertRow(db, QStringLiteral("会员信息"),
              {{QStringLiteral("会员卡号"), card},
               {QStringLiteral("会员姓名"), name},
               {QStringLiteral("车牌号码"), plate},
               {QStringLiteral("当前状态"), QStringLiteral("可用")}});
}

// The unit price is worked back from the amount at rate 1: 22.5 for 3 pieces gives 7.5. A quantity
// of zero gives price 0 instead of a division by zero.
void AddConsumption(Database& db, const QString& number, const QString& card, const QString& date,
                    const QList<StoredLine>& lines)
{
    double total = 0;
    for (const StoredLine& line : lines) {
        InsertRow(db, QStringLiteral("消费商品"),
                  {{QStringLiteral("消费编号"), number},
                   {QStringLiteral("会员卡号"), card},
                   {QStringLiteral("消费日期"), date},
                   {QStringLiteral("商品名称"), line.goods},
                   {QStringLiteral("单价"), line.quantity ? line.amount / line.quantity : 0},
                   {QStringLiteral("折扣率"), 1},
                   {QStringLiteral("数量"), line.quantity},
                   {QStringLiteral("折后金额"), line.amount}});
        total += line.amount;
    }
    // The header carries the sum of the line amounts. Without lines it's still written, with 0.
    InsertRow(db, QStringLiteral("会员消费"),
              {{QStringLiteral("消费编号"), number},
               {QStringLiteral("会员卡号"), card},
               {QStringLiteral("消费日期"), date},
               {QStringLiteral("消费金额"), total}});
}
