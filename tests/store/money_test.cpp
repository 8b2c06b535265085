#include "store/money.h"

#include <gtest/gtest.h>

TEST(Money, RoundsHalfCentsToEven)
{
    struct Case { const char* in; const char* cents; };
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
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toGeneral(), QStringLiteral("0.3"));
    EXPECT_EQ(Money::fromText(QStringLiteral("-3.0001"))->toGeneral(), QStringLiteral("-3.0001"));
}

TEST(Money, RejectsTextThatIsNoNumber)
{
    for (const char* bad : {"", ".", "1.2.3", "12a", "a", "--1", "1e5", " . "})
        EXPECT_FALSE(Money::fromText(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Money::fromText(QStringLiteral(".5"))->units(), 5000);
}
