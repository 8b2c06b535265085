#include "store/typed_numbers.h"

#include <gtest/gtest.h>

TEST(TypedNumbers, AcceptOnlyWhatTheDigitFieldsLetThrough)
{
    struct Case {
        const char* text;
        std::optional<double> decimal;
        std::optional<int> whole;
    };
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
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TypedDecimal(text), c.decimal) << c.text;
        EXPECT_EQ(TypedWholeNumber(text), c.whole) << c.text;
        EXPECT_EQ(TypedAmount(text).has_value(), c.decimal.has_value()) << c.text;
    }
    EXPECT_EQ(TypedAmount(QStringLiteral("1000.50"))->toGeneral(), QStringLiteral("1000.5"));
    EXPECT_EQ(NotANumberMessage(QStringLiteral(" 1..2 ")), QStringLiteral("“1..2”不是有效的数值！"));
}
