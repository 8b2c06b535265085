/*
 * Checks the arithmetic behind a sale with worked numbers and no database: discount rates, line
 * amounts, running totals, points and cash rebates. Small builders turn literals into settings and
 * lines, and tables of cases feed them to the functions. Amounts are mostly compared as text from
 * toGeneral, which shows an unrounded 4.995 apart from a rounded 5. The rounding rules differ by
 * function, so a half cent can go down in a line and up in the picker's total.
 */
#include "sales/pricing.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount within range.
Money Yuan(const char* text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// The yuanPerPoint set here is not the divisor the points functions use: they take that base as a
// separate argument, and a zero there is refused although the settings say 10.
PointsSettings AtConsumption(const char* threshold, bool carry)
{
    PointsSettings settings;
    settings.enabled = true;
    settings.rule = PointsRule::AtConsumption;
    settings.yuanPerPoint = Yuan("10");
    settings.threshold = Yuan(threshold);
    settings.carryRemainder = carry;
    return settings;
}

PointsLine Ordinary(const char* amount)
{
    return {1, Yuan(amount), std::nullopt};
}

// The fixed 99 yuan would add 9 points at 10 yuan a point if a special line were also counted by
// its amount.
PointsLine Special(double quantity, qint64 perPiece)
{
    return {quantity, Yuan("99"), perPiece};
}

} // namespace

TEST(LineDiscountRate, TheLevelRateOfTheGoodsKindRaisedToAStrictlyHigherFloor)
{
    // The first rate applies to services, the second to other goods.
    const LevelRates level{0.8, 0.95};
    struct Case {
        const char* category;
        double floor;
        LevelRates rates;
        double rate;
    } cases[] = {
        {"服务类", 0.9, level, 0.9},   // the floor is above the member's rate
        {"服务类", 0.8, level, 0.8},   // an equal floor does not replace it
        {"服务类", 0, level, 0.8},     // no floor
        {"洗护用品", 0.9, level, 0.95}, // a product takes the product rate
        {"", 0.5, level, 0.95},        // goods not on file count as a product
        {"服务类", 0.7, LevelRates{}, 1}, // no such level: full price
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LineDiscountRate(QString::fromUtf8(c.category), c.floor, c.rates), c.rate)
            << c.category << " floor " << c.floor;
}

// The amount comes from the unrounded price × rate × quantity, not from the rounded discounted
// price. For 0.01 × 0.65 × 2.3 the discounted price 0.0065 becomes 0.01, and 0.01 × 2.3 would give
// 0.02, while the exact 0.01495 gives 0.01.
TEST(LineAmounts, EachEntryPathRoundsTheExactProductWhereItSays)
{
    struct Case {
        const char* price;
        double rate;
        double quantity;
        const char* discounted;
        const char* amount;
    } cases[] = {
        {"12.5", 0.9, 1, "11.25", "11.25"},
        {"0.25", 0.5, 1, "0.12", "0.12"},   // an exact half cent goes to the even cent
        {"0.35", 0.5, 1, "0.18", "0.18"},   // 0.175 exactly, though a double holds 0.17499…
        {"1.1", 0.95, 1, "1.04", "1.04"},   // 1.045
        {"10", 0.85, 1.5, "8.5", "12.75"},
        {"0.01", 0.65, 2.3, "0.01", "0.01"}, // 0.01495: rounded once, not first to 0.0150
        {"12.5", 0.9, -1, "11.25", "-11.25"},
    };
    for (const Case& c : cases) {
        const LineAmounts amounts = PickedLineAmounts(Yuan(c.price), c.rate, c.quantity);
        EXPECT_EQ(amounts.discountedPrice.toGeneral(), QString::fromLatin1(c.discounted)) << c.price << " × " << c.rate;
        EXPECT_EQ(amounts.amount.toGeneral(), QString::fromLatin1(c.amount)) << c.price << " × " << c.quantity;
    }

    // A custom price rounds q × p to the cent; a changed price does not.
    EXPECT_EQ(CustomPriceLineAmounts(Yuan("3.33"), 1.5).amount.toGeneral(), QStringLiteral("5"));     // 4.995
    EXPECT_EQ(CustomPriceLineAmounts(Yuan("3.33"), 1.5).discountedPrice.toGeneral(), QStringLiteral("3.33"));
    EXPECT_EQ(ChangedPriceLineAmounts(Yuan("3.33"), 1.5).amount.toGeneral(), QStringLiteral("4.995"));
    EXPECT_EQ(LineAmountBeforeDiscount(Yuan("35.5"), 3).toGeneral(), QStringLiteral("106.5"));
}

TEST(LineAmounts, AProductBeyondWhatMoneyHoldsIsRefusedNeverWrapped)
{
    EXPECT_THROW(PickedLineAmounts(Yuan("99999999999"), 1, 1000), MoneyRangeError);
    EXPECT_THROW(CustomPriceLineAmounts(Yuan("1"), 1e300), MoneyRangeError);
}

TEST(PickerTotals, EachAdditionRoundsTheTotalToTwoDecimalsHalvesAwayFromZero)
{
    // The same 0.125 that a line rounds to 0.12 makes the picking window's total 0.13.
    EXPECT_EQ(PickerTotalAfter(Money(), Yuan("0.25"), 0.5, 1).toGeneral(), QStringLiteral("0.13"));
    EXPECT_EQ(PickerTotalAfter(Yuan("0.13"), Yuan("0.25"), 0.5, 1).toGeneral(), QStringLiteral("0.26"));
    // The total is rounded, not the addition: turning 0.125 into 0.13 first would leave 0.87.
    EXPECT_EQ(PickerTotalAfter(Yuan("1"), Yuan("0.25"), 0.5, -1).toGeneral(), QStringLiteral("0.88")); // 0.875
    EXPECT_DOUBLE_EQ(PickerQuantityTotalAfter(0.1, 0.2), 0.3);
    // A double holds 1.005 slightly below the half, so rounding it as stored would give 1.
    EXPECT_DOUBLE_EQ(PickerQuantityTotalAfter(1, 0.005), 1.01);
}

// Unlike a typed rate, a rate worked out from a price is not capped at 1: 10 over a list price of
// 3 gives 3.33.
TEST(LinkedRateAndPrice, TheRateOfATypedPriceHasTwoDecimalsHalvesAwayFromZero)
{
    struct Case {
        const char* price;
        const char* list;
        double rate;
    } cases[] = {
        {"9", "12.5", 0.72},
        {"10", "3", 3.33},
        {"1", "8", 0.13}, // 0.125
        {"0", "8", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateForPrice(Yuan(c.price), Yuan(c.list)), c.rate) << c.price << " / " << c.list;
    // A list price of 0 yields no rate, so callers must test the result before using it.
    EXPECT_FALSE(RateForPrice(Yuan("9"), Money()));
    EXPECT_EQ(PriceForRate(Yuan("12.5"), 0.72).toGeneral(), QStringLiteral("9"));
    EXPECT_EQ(PriceForRate(Yuan("35.5"), 0.85).toGeneral(), QStringLiteral("30.175"));
}

TEST(LinkedRateAndPrice, ATypedRateIsOneWhenEmptyAtMostOneAndNothingWhenNoNumber)
{
    EXPECT_EQ(TypedRate(QString()), 1.0);
    EXPECT_EQ(TypedRate(QStringLiteral(" 0.8 ")), 0.8);
    EXPECT_EQ(TypedRate(QStringLiteral("1.5")), 1.0);
    // The check is for a missing value; a rate of 0 would count as present. "1e3" is refused
    // although common number parsing accepts it.
    for (const char* text : {"0.8.1", "abc", "-0.5", "1e3"})
        EXPECT_FALSE(TypedRate(QString::fromLatin1(text))) << text;
}

TEST(LinkedRateAndPrice, ARateBelowTheFloorNeedsAYesWithinTheTolerance)
{
    EXPECT_TRUE(BelowLowestDiscount(0.79, 0.8));
    // A rate 0.00005 under the floor passes as equal, so tiny floating-point differences raise no
    // question, while 0.01 under it does.
    EXPECT_FALSE(BelowLowestDiscount(0.79995, 0.8));
    EXPECT_FALSE(BelowLowestDiscount(0.8, 0.8));
    EXPECT_FALSE(BelowLowestDiscount(0, 0));
    EXPECT_EQ(LowestDiscountQuestion(0.8), QStringLiteral("您输入的折扣率小于商品的最低折扣【0.8】，是否继续？"));
}

// Below the threshold the amount earns nothing and the stored remainder stays. When the bill
// brings the total past it, the part beyond counts, but a bill that reaches it by itself counts in
// full: 600 gives 60 points, not (1050 − 500) ÷ 10 = 55. The carried amount is then added, whole
// points are taken and the rest is carried on. Special pieces are added apart.
TEST(ConsumptionPoints, ThresholdAndCarriedRemainder)
{
    struct Case {
        const char* name;
        const char* threshold;
        bool carry;
        const char* amount;      // settlement amount
        const char* accumulated; // before the bill
        const char* carried;
        QList<PointsLine> lines;
        qint64 points;
        // No value means that there is no new remainder to store, which differs from a remainder
        // of 0.
        std::optional<QString> newCarried;
    } cases[] = {
        // C + P = 550 reaches T = 500: only what lies beyond it counts.
        {"reaches the threshold", "500", true, "100", "450", "0", {Ordinary("100")}, 5, QStringLiteral("0")},
        {"the bill alone reaches it", "500", false, "600", "450", "0", {Ordinary("600")}, 60, std::nullopt},
        {"already beyond it", "500", false, "20", "500", "0", {Ordinary("20")}, 2, std::nullopt},
        {"below it", "500", true, "100", "100", "3", {Ordinary("100")}, 0, QStringLiteral("3")},
        {"threshold 0", "0", true, "95", "0", "0", {Ordinary("95")}, 9, QStringLiteral("5")},
        {"the carried amount joins", "0", true, "95", "0", "7", {Ordinary("95")}, 10, QStringLiteral("2")},
        {"carrying off ignores the stored remainder", "0", false, "95", "0", "7", {Ordinary("95")}, 9, std::nullopt},
        {"beyond the threshold with a remainder", "500", true, "100", "450", "4", {Ordinary("99")}, 5,
         QStringLiteral("3")},
        // Special goods earn per piece whatever the threshold; the ordinary part waits.
        {"special goods only", "500", false, "50", "0", "0", {Special(2, 5)}, 10, std::nullopt},
        {"special and ordinary", "0", true, "80", "0", "0", {Special(3, 4), Ordinary("35.5")}, 15,
         QStringLiteral("5.5")},
        {"a fractional special quantity", "0", false, "1", "0", "0", {Special(1.5, 5)}, 7, std::nullopt},
        {"a negative bill takes points back", "0", false, "-25", "100", "0", {Ordinary("-25")}, -2, std::nullopt},
    };
    for (const Case& c : cases) {
        // The lines, not the settlement amount, are what earns: with 99 yuan of goods on a bill of
        // 100, 450 + 99 − 500 = 49, plus 4 carried is 53, so 5 points and 3 left.
        ConsumptionPointsInput input{QStringLiteral("1001"), AtConsumption(c.threshold, c.carry), Yuan("10"),
                                     Yuan(c.amount), Yuan(c.accumulated), Yuan(c.carried), c.lines};
        ConsumptionPointsResult result;
        ASSERT_TRUE(ConsumptionPoints(input, result).ok) << c.name;
        // Fractions are cut toward zero: 1.5 × 5 = 7.5 gives 7, and −25 ÷ 10 gives −2, not −3.
        EXPECT_EQ(result.points, c.points) << c.name;
        EXPECT_EQ(result.newCarried ? std::optional<QString>(result.newCarried->toGeneral()) : std::nullopt,
                  c.newCarried)
            << c.name;
        ASSERT_EQ(result.linePoints.size(), c.lines.size()) << c.name;
        // linePoints holds the points of one piece, not of the line: Special(3, 4) gives 4, and
        // ordinary lines give 0.
        for (int i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(result.linePoints[i], c.lines[i].pointsPerPiece.value_or(0)) << c.name;
    }
}

TEST(ConsumptionPoints, NoPointsForTheWalkInCardAtRechargeOrDisabledAndAZeroBaseIsRefused)
{
    const QList<PointsLine> lines{Special(2, 5), Ordinary("100")};
    PointsSettings atRecharge = AtConsumption("0", true);
    atRecharge.rule = PointsRule::AtRecharge;
    PointsSettings disabled = AtConsumption("0", true);
    disabled.enabled = false;
    struct Case {
        const char* card;
        PointsSettings settings;
    } cases[] = {{"0000", AtConsumption("0", true)}, {"1001", atRecharge}, {"1001", disabled}};
    for (const Case& c : cases) {
        ConsumptionPointsResult result;
        // A base of 0 does not matter where no points are earned.
        ASSERT_TRUE(ConsumptionPoints({QString::fromLatin1(c.card), c.settings, Money(), Yuan("100"), Money(),
                                       Yuan("7"), lines},
                                      result)
                        .ok);
        EXPECT_EQ(result.points, 0) << c.card;
        EXPECT_FALSE(result.newCarried) << c.card;
        EXPECT_EQ(result.linePoints, (QList<qint64>{0, 0})) << c.card;
    }

    // The same lines on a card that does earn: the base is now needed as a divisor, so 0 is
    // refused.
    ConsumptionPointsResult result;
    const Outcome refused = ConsumptionPoints(
        {QStringLiteral("1001"), AtConsumption("0", true), Money(), Yuan("100"), Money(), Money(), lines}, result);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("积分基数不能是零！"));
    EXPECT_EQ(refused.icon, MessageIcon::Error);
}

TEST(ReturnPoints, SpecialPiecesAndWholePointsOfTheAmountWithoutThresholdOrRemainder)
{
    qint64 points = -1;
    ASSERT_TRUE(ReturnPoints(QStringLiteral("1001"), AtConsumption("500", true), Yuan("10"),
                             {Special(2, 5), Ordinary("59.9"), Ordinary("10")}, points)
                    .ok);
    // The special pieces give 2 × 5; the other lines add up to 69.9 yuan, cut to 6 points rather
    // than rounded to 7.
    EXPECT_EQ(points, 10 + 6);
    // points still holds 16 here, so the 0 has to be written by the call.
    ASSERT_TRUE(ReturnPoints(QStringLiteral("0000"), AtConsumption("0", true), Yuan("10"), {Ordinary("100")}, points).ok);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(ReturnPoints(QStringLiteral("1001"), AtConsumption("0", true), Money(), {Ordinary("100")}, points).message,
              QStringLiteral("积分基数不能是零！"));
}

TEST(ConsumptionRebate, FullStepsTheBillCompletesTimesTheCashOfAKindTwoScheme)
{
    const SchemeRebate kindTwo{2, Yuan("100"), Yuan("10")};
    struct Case {
        std::optional<SchemeRebate> scheme;
        const char* accumulated;
        const char* amount;
        const char* rebate;
    } cases[] = {
        {kindTwo, "250", "60", "10"},      // q = 2, r = 110, n = 1
        {kindTwo, "250", "40", "0"},       // r = 90
        {kindTwo, "0", "250", "20"},
        {kindTwo, "250.5", "49.6", "10"},  // r = Trunc(100.1) = 100
        {kindTwo, "250.5", "49.4", "0"},   // r = Trunc(99.9) = 99
        {SchemeRebate{1, Yuan("100"), Yuan("10")}, "250", "60", "0"},
        {SchemeRebate{2, Money(), Yuan("10")}, "250", "60", "0"}, // a step of 0 completes nothing
        {std::nullopt, "250", "60", "0"},
    };
    // The accumulated amount fixes the steps already completed, q = Trunc(250 ÷ 100) = 2. What is
    // left over joins the bill, r = Trunc(50 + 60) = 110, and the n = 1 new step pays 10. Starting
    // from 0, a bill of 250 completes two steps and pays 20.
    for (const Case& c : cases)
        EXPECT_EQ(ConsumptionRebate(c.scheme, Yuan(c.accumulated), Yuan(c.amount)).toGeneral(),
                  QString::fromLatin1(c.rebate))
            << c.accumulated << " + " << c.amount;
    // The returned amount is counted as if added to the total, not taken off it: 250 + 60 passes
    // 300, which makes one step's 10 yuan.
    EXPECT_EQ(ReturnRebate(kindTwo, Yuan("250"), Yuan("60")).toGeneral(), QStringLiteral("10"));
}
