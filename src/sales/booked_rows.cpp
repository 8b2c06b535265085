/*
 * Turns the stored rows a counter booking works on into plain values and writes the booking's own
 * rows back. A booking reads the card and the bill's lines, stores one goods row for each line and
 * one consumption row, and moves the stock; the lists on screen are refreshed last. The
 * transaction around these steps is the caller's, since the functions here only run statements on
 * the database they are given. The category read with a line decides both whether its stock moves
 * and whether its goods row is refreshed.
 */
#include "sales/booked_rows.h"

#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/values.h"

std::optional<StoredCard> ReadCard(Database& db, const QString& cardNumber)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [卡内余额],[积分余额],[累计消费],[会员积分],[剩余次数],"
                                                    "[优惠方式] from [会员信息] where [会员卡号]=:hykh"),
                                     {{QStringLiteral("hykh"), cardNumber}});
    if (rows.isEmpty())
        return std::nullopt;
    // A null counter reads as 0 here, so a booking can calculate with it; the checkout panel keeps
    // null apart from 0.
    return StoredCard{Money::fromDouble(rows.first(QStringLiteral("卡内余额")).toDouble()),
                      Money::fromDouble(rows.first(QStringLiteral("积分余额")).toDouble()),
                      Money::fromDouble(rows.first(QStringLiteral("累计消费")).toDouble()),
                      rows.first(QStringLiteral("会员积分")).toLongLong(),
                      rows.first(QStringLiteral("剩余次数")).toLongLong(),
                      TextOf(rows.first(QStringLiteral("优惠方式")))};
}

QList<BookedLine> ReadBillLines(Database& db)
{
    QList<BookedLine> lines;
    // The left join keeps a line whose goods was deleted, and [在册] is null just for such a line.
    // The points come from a subselect with a limit because a join would repeat the line for goods
    // with two rows in [积分商品]; the row with the lowest [编号] counts.
    const RowSet rows = db.QueryRows(
        QStringLiteral("select t.[编号],t.[商品编号],t.[商品名称],t.[单价],t.[打折率],t.[数量],t.[合计金额],"
                       "g.[商品编号] as [在册],g.[所属类别],"
                       "(select p.[所得积分] from [积分商品] p where p.[商品编号]=t.[商品编号] order by p.[编号] limit 1)"
                       " as [每件积分] "
                       "from [临时消费商品] t left join [商品信息] g on g.[商品编号]=t.[商品编号] order by t.[编号]"));
    for (int row = 0; row < rows.rowCount(); ++row) {
        BookedLine line;
        line.key = rows.value(row, QStringLiteral("编号")).toLongLong();
        line.goodsNumber = TextOf(rows.value(row, QStringLiteral("商品编号")));
        line.goodsName = TextOf(rows.value(row, QStringLiteral("商品名称")));
        line.price = Money::fromDouble(rows.value(row, QStringLiteral("单价")).toDouble());
        line.rate = rows.value(row, QStringLiteral("打折率")).toDouble();
        line.quantity = rows.value(row, QStringLiteral("数量")).toDouble();
        line.amount = Money::fromDouble(rows.value(row, QStringLiteral("合计金额")).toDouble());
        // Tested on [在册] rather than on the category itself: goods on file with a null category
        // still gets a category value, and so still moves stock.
        if (!rows.value(row, QStringLiteral("在册")).isNull())
            line.category = TextOf(rows.value(row, QStringLiteral("所属类别")));
        // Null stays nothing and does not become 0: a special points goods may be worth 0 points,
        // which differs from goods without an entry.
        const QVariant perPiece = rows.value(row, QStringLiteral("每件积分"));
        if (!perPiece.isNull())
            line.pointsPerPiece = perPiece.toLongLong();
        lines.append(line);
    }
    return lines;
}

QList<PointsLine> PointsLinesOf(const QList<BookedLine>& lines)
{
    // Entry i belongs to line i, so what is worked out for the points lines can be matched back by
    // position.
    QList<PointsLine> points;
    for (const BookedLine& line : lines)
        points.append({line.quantity, line.amount, line.pointsPerPiece});
    return points;
}

void StoreGoodsLine(Database& db, const ConsumptionHeader& header, const BookedLine& line, qint64 pointsPerPiece,
                    int sign)
{
    // The bill line carries only its discounted amount, so the full amount is worked out again
    // from price and quantity. With sign -1, a line of quantity 2, amount 18.00 and 5 points per
    // piece is stored with -2, -18.00 and -5, while unit price and rate keep their sign. The
    // points column holds the value per piece, not multiplied by the quantity.
    const Money amountBefore = LineAmountBeforeDiscount(line.price, line.quantity);
    db.ExecStatement(
        QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],"
                       "[商品编号],[商品名称],[单价],[数量],[合计金额],[折扣率],[折后金额],[所得积分],[操作员],[标记编号],"
                       "[所属类别]) values(:xfbh,:hykh,:hyxm,:yhfs,:hydj,:xfrq,:spbh,:spmc,:dj,:sl,:hjje,:zkl,:zhje,"
                       ":sdjf,:czy,:bjbh,:sslb)"),
        {{QStringLiteral("xfbh"), header.number},
         {QStringLiteral("hykh"), header.cardNumber},
         {QStringLiteral("hyxm"), header.memberName},
         {QStringLiteral("yhfs"), header.schemeName},
         {QStringLiteral("hydj"), header.levelName},
         {QStringLiteral("xfrq"), header.at},
         {QStringLiteral("spbh"), line.goodsNumber},
         {QStringLiteral("spmc"), line.goodsName},
         {QStringLiteral("dj"), QVariant::fromValue(line.price)},
         {QStringLiteral("sl"), sign * line.quantity},
         {QStringLiteral("hjje"), QVariant::fromValue(sign < 0 ? -amountBefore : amountBefore)},
         {QStringLiteral("zkl"), line.rate},
         {QStringLiteral("zhje"), QVariant::fromValue(sign < 0 ? -line.amount : line.amount)},
         {QStringLiteral("sdjf"), sign * pointsPerPiece},
         {QStringLiteral("czy"), CurrentSession().CurrentOperator},
         {QStringLiteral("bjbh"), line.key},
         {QStringLiteral("sslb"), line.category.value_or(QString())}});
}

void StoreConsumption(Database& db, const ConsumptionHeader& header, Money amount, qint64 points, const QString& remark,
                      const PaymentRecord& payment, Money rebate)
{
    // Amount, points and payment parts are stored as passed: there is no sign parameter as in
    // StoreGoodsLine, so a return must hand them over already negated.
    db.ExecStatement(
        QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[所得积分],"
                       "[操作员],[消费备注],[收款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数]) values(:xfbh,:hykh,"
                       ":hyxm,:hykjb,:xfrq,:xfje,:sdjf,:czy,:xfbz,:skfs,:jzzt,:czk,:xj,:xyk,0)"),
        {{QStringLiteral("xfbh"), header.number},
         {QStringLiteral("hykh"), header.cardNumber},
         {QStringLiteral("hyxm"), header.memberName},
         {QStringLiteral("hykjb"), header.levelName},
         {QStringLiteral("xfrq"), header.at},
         {QStringLiteral("xfje"), QVariant::fromValue(amount)},
         {QStringLiteral("sdjf"), points},
         {QStringLiteral("czy"), CurrentSession().CurrentOperator},
         {QStringLiteral("xfbz"), remark.trimmed()},
         {QStringLiteral("skfs"), payment.text},
         {QStringLiteral("jzzt"), payment.state},
         {QStringLiteral("czk"), QVariant::fromValue(payment.card)},
         {QStringLiteral("xj"), QVariant::fromValue(payment.cash)},
         {QStringLiteral("xyk"), QVariant::fromValue(payment.credit)}});
    // A zero rebate leaves no row, which BookedRebate reads back as 0.
    if (rebate != Money())
        db.ExecStatement(QStringLiteral("insert into [消费返利] ([消费编号],[返利金额]) values(:xfbh,:flje)"),
                         {{QStringLiteral("xfbh"), header.number}, {QStringLiteral("flje"), QVariant::fromValue(rebate)}});
}

Money BookedRebate(Database& db, const QString& consumptionNumber)
{
    const RowSet row = db.QueryRows(QStringLiteral("select [返利金额] from [消费返利] where [消费编号]=:xfbh"),
                                    {{QStringLiteral("xfbh"), consumptionNumber}});
    return row.isEmpty() ? Money() : Money::fromDouble(row.first(QStringLiteral("返利金额")).toDouble());
}

void ForgetBookedRebate(Database& db, const QString& consumptionNumber)
{
    // Read BookedRebate before this call when the amount is still needed, for afterwards it gives
    // 0. A consumption without a rebate row simply matches nothing.
    db.ExecStatement(QStringLiteral("delete from [消费返利] where [消费编号]=:xfbh"),
                     {{QStringLiteral("xfbh"), consumptionNumber}});
}

void MoveStock(Database& db, const BookedLine& line, double change)
{
    // The change is added, so a sale passes a negative number: a stock of 10 with change -2
    // becomes 8. A null stock stays null.
    if (line.movesStock())
        db.ExecStatement(QStringLiteral("update [商品信息] set [数量]=[数量]+:sl where [商品编号]=:spbh"),
                         {{QStringLiteral("spbh"), line.goodsNumber}, {QStringLiteral("sl"), change}});
}

void RefreshBookedRows(TglossdeskDMForm& dm, const QString& cardNumber, const QList<BookedLine>& lines)
{
    ReopenAfterCommit([&] {
        dm.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), cardNumber);
        // Uses the same test as MoveStock, so services and goods no longer on file are left out.
        QVariantList stockChanged;
        for (const BookedLine& line : lines)
            if (line.movesStock())
                stockChanged << line.goodsNumber;
        dm.ADODS_spxx.RefreshRows(QStringLiteral("商品编号"), stockChanged);
    });
}
