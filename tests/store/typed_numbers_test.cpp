/*
 * Pins the two directions between typed text and stored numbers: parsing what a user typed into a
 * decimal, whole number or amount, and writing a stored number into a field. The parsers return an
 * empty optional for text they refuse. The second test joins both directions by feeding the text
 * of DecimalFieldText back into the parsers, so a record saved untouched keeps its value.
 */
#include "store/typed_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TypedNumbers, AcceptOnlyWhatTheDigitFieldsLetThrough)
{
    struct Case {
        const char* text;
        std::optional<double> decimal;
        std::optional<int> whole;
    };
    // A whole number stops at the largest int, 2147483647, and takes no point, so "1." is a
    // decimal only. Leading zeros do not count towards the size limit.
    const Case cases[] = {
        {"0.8", 0.8, std::nullopt},
        {" 12 ", 12, 12},
        {"1.", 1, std::nullopt},
        {".5", 0.5, std::nullopt},
        {"007", 7, 7},
        {"2147483647", 2147483647.0, 2147483647},
        {"2147483648", 2147483648.0, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"1..2", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"1e5", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        // Within what Money and the REAL columns hold, and no further.
        {"99999999999.99", 99999999999.99, std::nullopt},
        {"000000000000000.875", 0.875, std::nullopt},
        {"99999999999.995", std::nullopt, std::nullopt},
        {"100000000000", std::nullopt, std::nullopt},
        {"10000000000000000", std::nullopt, std::nullopt},
        {"100000000000000000000", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TypedDecimal(text), c.decimal) << c.text;
        EXPECT_EQ(TypedWholeNumber(text), c.whole) << c.text;
        // Only acceptance is compared: an amount must be given for exactly the texts that give a
        // decimal.
        EXPECT_EQ(TypedAmount(text).has_value(), c.decimal.has_value()) << c.text;
    }
    EXPECT_EQ(TypedAmount(QStringLiteral("1000.50"))->toGeneral(), QStringLiteral("1000.5"));
    EXPECT_EQ(NotANumberMessage(QStringLiteral(" 1..2 ")), QStringLiteral("“1..2”不是有效的数值！"));
}

TEST(TypedNumbers, AModifyFieldShowsTheStoredNumberSoThatItReadsBackUnchanged)
{
    struct Case {
        QVariant stored;
        const char* shown;
    };
    const Case cases[] = {
        {1.0, "1.00"}, {0.0, "0.00"}, {-0.0, "0.00"}, {QVariant(), "0.00"}, {0.8, "0.80"}, {24, "24.00"},
        {0.875, "0.875"}, {1.125, "1.125"}, {12.345, "12.345"}, {0.33333, "0.33333"}, {1e-5, "0.00001"},
        {-1.5, "-1.50"}, {99999999999.99, "99999999999.99"}, {1234567.0001, "1234567.0001"},
    };
    for (const Case& c : cases) {
        const QString shown = DecimalFieldText(c.stored);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.shown;
        // Negative values are shown but cannot be read back, since the parsers refuse a sign.
        if (c.stored.toDouble() >= 0) {
            EXPECT_EQ(TypedDecimal(shown), c.stored.toDouble()) << c.shown;
            // An amount is compared only when four decimals hold the value: 0.875 gives 8750 and
            // is checked, 0.33333 gives 3333.3 and is not.
            if (c.stored.toDouble() * 10000 == std::round(c.stored.toDouble() * 10000)) {
                EXPECT_EQ(TypedAmount(shown)->toDouble(), c.stored.toDouble()) << c.shown;
            }
        }
    }
    for (double beyond : {1e16, -1e16, 1e300, std::nan("")}) {
        EXPECT_EQ(DecimalFieldText(beyond), kOutOfRangeText) << beyond;
        EXPECT_FALSE(TypedDecimal(DecimalFieldText(beyond))) << "saving it unchanged is refused";
    }
}
