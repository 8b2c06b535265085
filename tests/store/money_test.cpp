/*
 * Checks the fixed-point amount type: parsing text, rounding, formatting, and arithmetic at the
 * edges of its range. Amounts are counted in units of 1/10000, and the range ends at
 * 99999999999.99 on both sides of zero. Bad text gives an empty optional, a computation that
 * leaves the range throws MoneyRangeError, and a stored double that does not fit is shown as
 * kOutOfRangeText.
 */
#include "store/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(Money, RoundsHalfCentsToEven)
{
    struct Case { const char* in; const char* cents; };
    // A tie goes to the even cent: 0.125 is 12.5 cents and becomes 12, 0.135 is 13.5 and becomes
    // 14. 0.1251 lies past the tie, so it goes up. The double nearest to 2.675 lies slightly below
    // it, so rounding that double straight to cents would give 2.67.
    const Case cases[] = {
        {"0.125", "0.12"}, {"0.135", "0.14"}, {"0.1251", "0.13"}, {"-0.125", "-0.12"},
        {"-0.135", "-0.14"}, {"2.675", "2.68"}, {"10", "10.00"}, {"0.005", "0.00"}, {"0.015", "0.02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromText(QString::fromLatin1(c.in))->toFixed2(), QString::fromLatin1(c.cents)) << c.in;
}

TEST(Money, GeneralFormHasNoTrailingZeros)
{
    EXPECT_EQ(Money::fromText(QStringLiteral("100.00"))->toGeneral(), QStringLiteral("100"));
    EXPECT_EQ(Money::fromText(QStringLiteral("12.50"))->toGeneral(), QStringLiteral("12.5"));
    // The double sum is 0.30000000000000004; rounding to units of 1/10000 removes the tail.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toGeneral(), QStringLiteral("0.3"));
    EXPECT_EQ(Money::fromText(QStringLiteral("-3.0001"))->toGeneral(), QStringLiteral("-3.0001"));
}

TEST(Money, RejectsTextThatIsNoNumber)
{
    for (const char* bad : {"", ".", "1.2.3", "12a", "a", "--1", "1e5", " . "})
        EXPECT_FALSE(Money::fromText(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Money::fromText(QStringLiteral(".5"))->units(), 5000);
}

TEST(Money, ArithmeticBeyondTheRangeIsRefusedNeverWrapped)
{
    const Money max = Money::fromUnits(Money::kMaxUnits);
    const Money cent = *Money::fromText(QStringLiteral("0.01"));
    EXPECT_EQ(max.toFixed2(), QStringLiteral("99999999999.99"));
    EXPECT_EQ((-max).toFixed2(), QStringLiteral("-99999999999.99"));
    EXPECT_EQ((max - cent + cent), max);
    EXPECT_EQ(max.roundedToCents(), max) << "rounding to cents stays inside";

    // Each computation is wrapped in a function so that it throws inside EXPECT_THROW and not
    // while the table is built. INT64_MIN has no positive counterpart in 64 bits, so a range check
    // that negates its argument would overflow on it.
    const std::pair<const char*, std::function<Money()>> refused[] = {
        {"max + 0.01", [&] { return max + cent; }},
        {"-max - 0.01", [&] { return -max - cent; }},
        {"max += max", [&] { Money m = max; return m += max; }},
        {"-max -= 0.01", [&] { Money m = -max; return m -= cent; }},
        {"max times 1.0001", [&] { return max.times(1.0001); }},
        {"1 times 1e20", [&] { return cent.times(1e20); }},
        {"1 times -1e20", [&] { return cent.times(-1e20); }},
        {"times NaN", [&] { return cent.times(std::nan("")); }},
        {"times infinity", [&] { return cent.times(INFINITY); }},
        {"1e16 stored", [] { return Money::fromDouble(1e16); }},
        {"-1e16 stored", [] { return Money::fromDouble(-1e16); }},
        {"NaN stored", [] { return Money::fromDouble(std::nan("")); }},
        {"units beyond", [] { return Money::fromUnits(Money::kMaxUnits + 1); }},
        {"lowest 64-bit units", [] { return Money::fromUnits(INT64_MIN); }},
    };
    for (const auto& [what, compute] : refused)
        EXPECT_THROW(compute(), MoneyRangeError) << what;
    EXPECT_EQ(max.times(-1), -max);
    // Doubles of this size lie about 0.000015 apart, finer than one unit, so the limit survives
    // the conversion.
    EXPECT_EQ(Money::fromDouble(99999999999.99), max);
}

TEST(Money, TextBeyondTheRangeIsNoAmount)
{
    struct Case { const char* text; const char* general; }; // nullptr: no amount
    // 99999999999.98999 rounds at the fourth decimal to .9900, the limit itself, while .991 stays
    // above it. Leading zeros do not count towards the size. 922337203685477.5807 is the largest
    // 64-bit count of units, so it fits the integer and still not the range.
    const Case cases[] = {
        {"99999999999.99", "99999999999.99"},
        {"-99999999999.99", "-99999999999.99"},
        {"99999999999.98999", "99999999999.99"},
        {"99999999999.991", nullptr},
        {"00000000000000000012.5", "12.5"},
        {"99999999999.995", nullptr},
        {"99999999999.9999", nullptr},
        {"100000000000", nullptr},
        {"-100000000000", nullptr},
        {"10000000000000000", nullptr},
        {"922337203685477.5807", nullptr},
        {"99999999999999999999999", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Money> amount = Money::fromText(QString::fromLatin1(c.text));
        EXPECT_EQ(amount.has_value(), c.general != nullptr) << c.text;
        if (amount && c.general) {
            EXPECT_EQ(amount->toGeneral(), QString::fromLatin1(c.general)) << c.text;
        }
    }
}

TEST(Money, AStoredNumberBeyondTheRangeShowsAsAnErrorText)
{
    struct Case { double stored; const char* fixed2; const char* general; };
    // 12.345 is 1234.5 cents, a tie that goes to the even 1234.
    const Case cases[] = {
        {12.345, "12.34", "12.345"},
        {-1.5, "-1.50", "-1.5"},
        {99999999999.99, "99999999999.99", "99999999999.99"},
        {1e16, nullptr, nullptr},
        {-1e16, nullptr, nullptr},
        {1e300, nullptr, nullptr},
        {std::nan(""), nullptr, nullptr},
        {INFINITY, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::holds(c.stored), c.fixed2 != nullptr) << c.stored;
        EXPECT_EQ(StoredFixed2(c.stored), c.fixed2 ? QString::fromLatin1(c.fixed2) : kOutOfRangeText) << c.stored;
        EXPECT_EQ(StoredGeneral(c.stored), c.general ? QString::fromLatin1(c.general) : kOutOfRangeText) << c.stored;
    }
}
