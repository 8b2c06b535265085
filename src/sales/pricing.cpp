/*
 * Computes line amounts, discount rates, points and rebates in whole numbers to avoid binary
 * fractions. Product multiplies an amount by its factors without rounding, and ToCents or ToUnits
 * then rounds the result once. Points split the lines into special and ordinary ones in
 * SpecialPoints before whole steps are counted. Only the level rates and the discount scheme are
 * read from the database; an amount out of range leaves as a MoneyRangeError, which
 * RefusingOutOfRange can turn into a refusal.
 */
#include "sales/pricing.h"

#include "members/card_number.h"
#include "store/database.h"
#include "store/typed_numbers.h"

#include <cmath>
#include <cstdlib>

namespace {

// Exact products of an amount and decimal factors (rates, quantities) are
// formed in 128 bits: the amount's ten-thousandths times each factor in
// millionths. A rate or quantity is a decimal of at most a few places that
// a double carries with noise beyond the fifteenth digit; rounding it to
// millionths gives back the decimal itself.
using Wide = __int128;
constexpr std::int64_t kFactorScale = 1'000'000;

enum class Halves { ToEven, AwayFromZero };

Wide FactorUnits(double factor)
{
    // 0.85 becomes 850000, even if the double lies slightly beside it.
    return Wide(std::llround(factor * double(kFactorScale)));
}

// value ÷ divisor to a whole number, halves as asked; divisor > 0.
Wide DivideRounded(Wide value, Wide divisor, Halves halves)
{
    Wide quotient = value / divisor;
    const Wide remainder = value % divisor;
    const Wide twice = 2 * (remainder < 0 ? -remainder : remainder);
    // Division truncates toward zero, so this decides whether to step one further out. 25 ÷ 10
    // leaves a tie: ToEven keeps 2, AwayFromZero gives 3. 35 ÷ 10 gives 4 in both, as 3 is odd.
    const bool away = twice > divisor || (twice == divisor && (halves == Halves::AwayFromZero || quotient % 2 != 0));
    if (away)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

// An exact scaled value: value × 10^-4 × scale^-1 yuan.
struct Exact {
    Wide value = 0;
    Wide scale = 1;
};

// amount × factors, after checking in floating point that the result is one
// Money holds (so that the exact product never leaves 128 bits).
Exact Product(Money amount, std::initializer_list<double> factors)
{
    double approximate = amount.toDouble();
    Exact exact{amount.units(), 1};
    for (double factor : factors) {
        approximate *= factor;
        exact.value *= FactorUnits(factor);
        exact.scale *= kFactorScale;
    }
    if (!std::isfinite(approximate) || std::fabs(approximate) > 1e12)
        throw MoneyRangeError();
    return exact;
}

Money ToCents(const Exact& exact, Halves halves)
{
    // A cent is 100 ten-thousandths, hence the extra 100 in the divisor and the multiplication
    // back. 12.25 × 0.9 is 11.025, which gives 11.02 with halves to even and 11.03 away from zero.
    return Money::fromUnits(std::int64_t(DivideRounded(exact.value, exact.scale * 100, halves) * 100));
}

Money ToUnits(const Exact& exact)
{
    return Money::fromUnits(std::int64_t(DivideRounded(exact.value, exact.scale, Halves::AwayFromZero)));
}

Money StoredMoney(const QVariant& value)
{
    return Money::fromDouble(value.toDouble());
}

// Trunc(amount ÷ base), both amounts: whole times the base fits in.
qint64 WholeTimes(Money amount, Money base)
{
    // The base must not be zero; callers test it before coming here.
    return amount.units() / base.units();
}

Money Times(Money amount, qint64 count)
{
    return Money::fromUnits(std::int64_t(Wide(amount.units()) * count));
}

// Σ 所得积分 × 数量 of the special lines, truncated to whole points; every
// other line's amount goes to ordinary.
qint64 SpecialPoints(const QList<PointsLine>& lines, Money& ordinary, QList<qint64>* linePoints)
{
    // Summed in millionths and truncated once at the end: two lines of 1.5 pieces at 1 point each
    // give 3 points, not 2.
    Wide special = 0;
    for (const PointsLine& line : lines) {
        if (line.pointsPerPiece) {
            special += Wide(*line.pointsPerPiece) * FactorUnits(line.quantity);
            if (linePoints)
                linePoints->append(*line.pointsPerPiece);
        } else {
            // Added to what the caller passed, so ordinary has to start at zero.
            ordinary += line.amount;
            if (linePoints)
                linePoints->append(0);
        }
    }
    return qint64(special / kFactorScale);
}

} // namespace

LevelRates LevelRatesOf(Database& db, const QString& levelName)
{
    const RowSet rows =
        db.QueryRows(QStringLiteral("select [服务折扣],[产品折扣] from [储值卡等级] where [会员卡等级]=:hykdj"),
                     {{QStringLiteral("hykdj"), levelName}});
    if (rows.isEmpty())
        return {};
    return {rows.first(QStringLiteral("服务折扣")).toDouble(), rows.first(QStringLiteral("产品折扣")).toDouble()};
}

double LineDiscountRate(const QString& category, double lowestDiscount, const LevelRates& rates)
{
    const double base = category == kServiceCategory ? rates.service : rates.product;
    // With a level rate of 0.8, a lowest rate of 0.9 gives 0.9, while one of 0.7 leaves 0.8.
    return lowestDiscount > base ? lowestDiscount : base;
}

LineAmounts PickedLineAmounts(Money price, double rate, double quantity)
{
    // The amount comes from the unrounded product, not from the rounded unit price: 0.33 at rate
    // 0.5 shows 0.16 each, but two pieces cost 0.33, not 0.32.
    return {ToCents(Product(price, {rate}), Halves::ToEven), ToCents(Product(price, {rate, quantity}), Halves::ToEven)};
}

LineAmounts CustomPriceLineAmounts(Money typedPrice, double quantity)
{
    return {typedPrice, ToCents(Product(typedPrice, {quantity}), Halves::ToEven)};
}

LineAmounts ChangedPriceLineAmounts(Money typedPrice, double quantity)
{
    // 1.25 × 0.5 stays 0.625 here, where a custom price line would store 0.62.
    return {typedPrice, LineAmountBeforeDiscount(typedPrice, quantity)};
}

Money LineAmountBeforeDiscount(Money price, double quantity)
{
    return ToUnits(Product(price, {quantity}));
}

Money PickerTotalAfter(Money total, Money price, double rate, double quantity)
{
    Exact sum = Product(price, {rate, quantity});
    // The total is brought to the product's scale, so both are added exactly and rounding happens
    // once, on the sum.
    sum.value += Wide(total.units()) * sum.scale;
    return ToCents(sum, Halves::AwayFromZero);
}

double PickerQuantityTotalAfter(double total, double quantity)
{
    // Adding in millionths keeps ties exact: 1.005 and 0 make 1005000, which rounds to 1.01,
    // though the double 1.005 lies just below the tie.
    const Wide sum = FactorUnits(total) + FactorUnits(quantity);
    return double(DivideRounded(sum, kFactorScale / 100, Halves::AwayFromZero)) / 100;
}

Money PriceForRate(Money listPrice, double rate)
{
    return ToUnits(Product(listPrice, {rate}));
}

std::optional<double> RateForPrice(Money price, Money listPrice)
{
    if (listPrice == Money())
        return std::nullopt;
    // The factor 100 keeps two decimals through the whole-number division: 8 ÷ 12 becomes 66.67
    // hundredths, rounded to 67, thus 0.67.
    Wide value = Wide(price.units()) * 100;
    Wide divisor = listPrice.units();
    // DivideRounded needs a positive divisor, so the sign moves to the value and the quotient is
    // unchanged.
    if (divisor < 0) {
        value = -value;
        divisor = -divisor;
    }
    return double(DivideRounded(value, divisor, Halves::AwayFromZero)) / 100;
}

std::optional<double> TypedRate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 1.0;
    const std::optional<double> rate = TypedDecimal(text);
    if (!rate)
        return std::nullopt;
    return *rate > 1 ? 1.0 : *rate;
}

bool BelowLowestDiscount(double rate, double lowestDiscount)
{
    // A rate less than 0.0001 under the limit raises no question: 0.79995 passes against 0.8, 0.79
    // does not.
    return rate + 0.0001 < lowestDiscount;
}

QString LowestDiscountQuestion(double lowestDiscount)
{
    return QStringLiteral("您输入的折扣率小于商品的最低折扣【%1】，是否继续？")
        .arg(Money::fromDouble(lowestDiscount).toGeneral());
}

bool EarnsConsumptionPoints(const QString& cardNumber, const PointsSettings& settings)
{
    return cardNumber != kDefaultMemberCard && settings.enabled && settings.rule == PointsRule::AtConsumption;
}

Outcome ConsumptionPoints(const ConsumptionPointsInput& input, ConsumptionPointsResult& result)
{
    // Clears whatever the caller's result held, since entries are appended below.
    result = {};
    if (!EarnsConsumptionPoints(input.cardNumber, input.settings)) {
        // One zero per line keeps linePoints parallel to the input lines; newCarried stays empty,
        // so the stored remainder is left alone.
        for (int i = 0; i < input.lines.size(); ++i)
            result.linePoints.append(0);
        return Outcome::done();
    }
    const Money base = input.yuanPerPoint;
    // Has to come before WholeTimes, which divides by this base.
    if (base == Money())
        return Outcome::refused(kPointsBaseZero, MessageIcon::Error);

    Money ordinary;
    const qint64 special = SpecialPoints(input.lines, ordinary, &result.linePoints);
    const Money carried = input.settings.carryRemainder ? input.carried : Money();
    const Money threshold = input.settings.threshold;
    const Money accumulated = input.accumulated;

    qint64 earned = 0;
    // Below the threshold no points come from amounts, and the old remainder is kept unchanged.
    Money remainder = carried;
    // With the threshold already met, everything counts: at 10 yuan per point, ordinary 47 plus
    // carried 8 makes 55, so 5 points and a remainder of 5.
    if (input.settlementAmount >= threshold || accumulated >= threshold) {
        const Money counted = ordinary + carried;
        earned = WholeTimes(counted, base);
        remainder = counted - Times(base, earned);
    } else if (accumulated + ordinary + carried >= threshold) {
        // When only the sum reaches the threshold, just the part above it counts: accumulated 90,
        // ordinary 25, nothing carried and a threshold of 100 leave 15, so 1 point at 10 yuan and
        // a remainder of 5.
        const Money counted = accumulated + ordinary + carried - threshold;
        earned = WholeTimes(counted, base);
        remainder = counted - Times(base, earned);
    }
    result.points = special + earned;
    if (input.settings.carryRemainder)
        result.newCarried = remainder;
    return Outcome::done();
}

Outcome ReturnPoints(const QString& cardNumber, const PointsSettings& settings, Money yuanPerPoint,
                     const QList<PointsLine>& lines, qint64& points)
{
    // Set first, so the caller reads 0 when the card earns nothing or the base is refused.
    points = 0;
    if (!EarnsConsumptionPoints(cardNumber, settings))
        return Outcome::done();
    if (yuanPerPoint == Money())
        return Outcome::refused(kPointsBaseZero, MessageIcon::Error);
    Money ordinary;
    const qint64 special = SpecialPoints(lines, ordinary, nullptr);
    points = special + WholeTimes(ordinary, yuanPerPoint);
    return Outcome::done();
}

std::optional<SchemeRebate> SchemeRebateOf(Database& db, const QString& schemeName)
{
    const RowSet rows =
        db.QueryRows(QStringLiteral("select [优惠编号],[累计消费],[转换现金] from [优惠方式] where [优惠名称]=:yhmc"),
                     {{QStringLiteral("yhmc"), schemeName}});
    if (rows.isEmpty())
        return std::nullopt;
    return SchemeRebate{rows.first(QStringLiteral("优惠编号")).toInt(), StoredMoney(rows.first(QStringLiteral("累计消费"))),
                        StoredMoney(rows.first(QStringLiteral("转换现金")))};
}

Money ConsumptionRebate(const std::optional<SchemeRebate>& scheme, Money accumulated, Money amount)
{
    // A step of zero or less must stop here, because the step is a divisor below.
    if (!scheme || scheme->kind != 2 || scheme->step <= Money())
        return Money();
    const Money step = scheme->step;
    // q = Trunc(C ÷ S); r = Trunc(C − q × S + A) in whole yuan; n = Trunc(r ÷ S).
    const qint64 steps = WholeTimes(accumulated, step);
    // Steps completed earlier are taken out, but their unfinished rest counts. With step 100, cash
    // 5, accumulated 250 and amount 175.60, 50 + 175.60 is 225.60, cut to 225, which holds 2 steps
    // and credits 10.
    const Money beyond = accumulated - Times(step, steps) + amount;
    const Money wholeYuan = Money::fromUnits(beyond.units() / Money::kScale * Money::kScale);
    return Times(scheme->cash, WholeTimes(wholeYuan, step));
}

Money ReturnRebate(const std::optional<SchemeRebate>& scheme, Money accumulated, Money returnAmount)
{
    return ConsumptionRebate(scheme, accumulated, returnAmount);
}
