#pragma once

#include "sales/pricing.h"
#include "sales/settlement.h"
#include "store/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class TglossdeskDMForm;

// What a booking of the counter reads inside its transaction (the member's
// counters, the goods lines with their goods), and the rows it refreshes in
// the lists after the commit.

// The member's counters as stored.
struct StoredCard {
    Money balance;     // 卡内余额
    Money carried;     // 积分余额
    Money accumulated; // 累计消费
    qint64 points = 0; // 会员积分
    qint64 usesLeft = 0; // 剩余次数
    QString schemeName;  // 优惠方式
};

// Nothing when no member has the card.
std::optional<StoredCard> ReadCard(Database& db, const QString& cardNumber);

// A goods line with what its goods says now.
struct BookedLine {
    qint64 key = 0; // 编号 of a bill line, 标记编号 of a stored line
    QString goodsNumber;
    QString goodsName;
    Money price;     // 单价
    double rate = 1; // 打折率, 折扣率
    double quantity = 0;
    Money amount;    // after discount
    std::optional<QString> category;      // nothing when the goods is no longer on file
    std::optional<qint64> pointsPerPiece; // 所得积分 when the goods is a special points goods

    // Services keep no stock; a line of goods no longer on file has no stock to move.
    bool movesStock() const { return category && *category != kServiceCategory; }
};

// The lines of the open bill or return in [临时消费商品], in their order.
QList<BookedLine> ReadBillLines(Database& db);

// The lines as the points rules see them.
QList<PointsLine> PointsLinesOf(const QList<BookedLine>& lines);

// Who and when a consumption is stored for.
struct ConsumptionHeader {
    QString number;
    QString cardNumber;
    QString memberName;
    QString schemeName;
    QString levelName;
    QDateTime at;
};

// One [消费商品] row for the line with its per-piece points; a return
// (sign -1) stores the quantity, the amounts and the points negated.
void StoreGoodsLine(Database& db, const ConsumptionHeader& header, const BookedLine& line, qint64 pointsPerPiece,
                    int sign = 1);
// The [会员消费] row, by the logged-in operator, with the trimmed remark,
// and what the scheme rebate moved the card's balance by (a sale's credit,
// a return's kept back as negative; a row of [消费返利] unless 0).
void StoreConsumption(Database& db, const ConsumptionHeader& header, Money amount, qint64 points, const QString& remark,
                      const PaymentRecord& payment, Money rebate);
// What the consumption's scheme rebate moved the balance by as booked; 0
// when it gave none, and for a consumption booked before the rebates were kept.
Money BookedRebate(Database& db, const QString& consumptionNumber);
// The consumption's booked rebate goes with the consumption.
void ForgetBookedRebate(Database& db, const QString& consumptionNumber);

// Changes the stock of the line's goods by change, relative to what is
// stored; nothing for a service or goods no longer on file.
void MoveStock(Database& db, const BookedLine& line, double change);

// After the commit: the member's row and the rows of the goods whose stock
// moved, in the lists that show them.
void RefreshBookedRows(TglossdeskDMForm& dm, const QString& cardNumber, const QList<BookedLine>& lines);
