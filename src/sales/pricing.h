#pragma once

#include "goods/goods_categories.h"
#include "points/points_settings.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// The money and points rules of a purchase, as functions of values. Amounts
// are exact (Money); a product of a price, a rate and a quantity is formed
// exactly and rounded once, where the rule says, never through float noise.

// A stored or computed amount beyond what Money holds refuses the operation
// with nothing changed (a database changed by hand, a product too large).
template <typename Body>
Outcome RefusingOutOfRange(const QString& focus, Body body)
{
    try {
        return body();
    } catch (const MoneyRangeError&) {
        return Outcome::refused(MoneyRangeError::message(), MessageIcon::Error, focus);
    }
}

// The member's level rates, fractions of the price: 1 is full price.
struct LevelRates {
    double service = 1;
    double product = 1;
};

// The rates of the level of that name; 1 and 1 when no level has it.
LevelRates LevelRatesOf(Database& db, const QString& levelName);

// The level rate of the goods' kind (kServiceCategory is a service, every
// other category, or none for goods no longer on file, a product), raised to the goods' lowest rate when
// that is strictly higher; a lowest rate of 0 never applies.
double LineDiscountRate(const QString& category, double lowestDiscount, const LevelRates& rates);

// 折后单价 and 合计金额 of a bill line.
struct LineAmounts {
    Money discountedPrice;
    Money amount;
};

// By bar code (quantity 1) and picked with a quantity (bill window list,
// picking window): the discounted price and the amount each rounded to
// the cent (halves to even) from the exact product.
LineAmounts PickedLineAmounts(Money price, double rate, double quantity);
// A custom price p typed for a quantity: the amount is q × p to the cent.
LineAmounts CustomPriceLineAmounts(Money typedPrice, double quantity);
// A price change of an existing line: the amount is p × 数量, not rounded
// to the cent (only to the 1/10000 the columns hold).
LineAmounts ChangedPriceLineAmounts(Money typedPrice, double quantity);

// 单价 × 数量 of a stored goods line (the amount before discount), to the
// 1/10000 the columns hold.
Money LineAmountBeforeDiscount(Money price, double quantity);

// The picking window keeps its totals as two-decimal text: each addition of
// q × price × rate (or q × p) is added to the total and rounded to two
// decimals, halves away from zero.
Money PickerTotalAfter(Money total, Money price, double rate, double quantity);
double PickerQuantityTotalAfter(double total, double quantity);

// The custom-price and price-change windows link rate and price. Leaving
// the rate field: the price is rate × list price. Leaving the price field:
// the rate is price ÷ list price with two decimals, halves away from zero;
// nothing when the list price is 0.
Money PriceForRate(Money listPrice, double rate);
std::optional<double> RateForPrice(Money price, Money listPrice);
// A typed rate: empty is 1, above 1 is 1; nothing when it is no number.
std::optional<double> TypedRate(const QString& text);
// A rate below the goods' lowest rate needs the operator's yes:
// rate + 0.0001 < lowest.
bool BelowLowestDiscount(double rate, double lowestDiscount);
QString LowestDiscountQuestion(double lowestDiscount);

// The points rules of a consumption.
inline const QString kPointsBaseZero = QStringLiteral("积分基数不能是零！");

// Whether a bill of this card earns points at all: not the walk-in card,
// points enabled, and earned at consumption.
bool EarnsConsumptionPoints(const QString& cardNumber, const PointsSettings& settings);

// A bill line as the points rules see it.
struct PointsLine {
    double quantity = 0;
    Money amount;                        // the line amount after discount
    std::optional<qint64> pointsPerPiece; // 所得积分 when the goods is a special points goods
};

struct ConsumptionPointsInput {
    QString cardNumber;
    PointsSettings settings;
    Money yuanPerPoint;     // the bill's own field
    Money settlementAmount;
    Money accumulated;      // the member's 累计消费 before the bill
    Money carried;          // the member's 积分余额
    QList<PointsLine> lines;
};

struct ConsumptionPointsResult {
    qint64 points = 0;                // special points and amount points together
    std::optional<Money> newCarried;  // the new 积分余额; nothing when it stays as stored
    QList<qint64> linePoints;         // per line: 所得积分 per piece of a special line, else 0
};

// Special lines earn their points per piece whatever the threshold (the sum
// of 所得积分 × 数量, truncated to whole points); the ordinary lines' amounts
// and the carried amount make points once the threshold is reached, the
// remainder carried when 余额累计 is on. Refused with "积分基数不能是零！"
// when the bill earns points and its yuan per point is 0.
Outcome ConsumptionPoints(const ConsumptionPointsInput& input, ConsumptionPointsResult& result);

// The points a return takes back: special lines per piece plus
// Trunc(ordinary amount ÷ yuan per point); no threshold, no carried amount.
Outcome ReturnPoints(const QString& cardNumber, const PointsSettings& settings, Money yuanPerPoint,
                     const QList<PointsLine>& lines, qint64& points);

// A member's discount scheme as the rebate reads it.
struct SchemeRebate {
    int kind = 0;   // 优惠编号: only 2 ("消费金额转现金") gives a rebate
    Money step;     // 优惠方式.累计消费
    Money cash;     // 优惠方式.转换现金
};

// The scheme of that name; nothing when no scheme has it.
std::optional<SchemeRebate> SchemeRebateOf(Database& db, const QString& schemeName);

// The cash a kind-2 scheme credits for a bill of amount on top of the
// accumulated consumption: the full steps the bill completes times the
// cash per step. 0 for any other scheme (or none, or a step of 0).
Money ConsumptionRebate(const std::optional<SchemeRebate>& scheme, Money accumulated, Money amount);
// The same steps for a return amount: the cash taken from the refund.
Money ReturnRebate(const std::optional<SchemeRebate>& scheme, Money accumulated, Money returnAmount);
