/*
 * Puts texts at and around the limits through KeyTextRefusal and compares the whole Outcome: the
 * flag, the exact message and, for a refusal, the icon and the field to focus. As each text has
 * one expected message, the table also settles which rule speaks when two are broken.
 */
#include "store/key_text.h"

#include <gtest/gtest.h>

// A key text is taken as trimmed up to twenty characters, emoji and full-width
// characters counting as one each; control characters, line breaks and broken
// characters are refused wherever they stand.
TEST(KeyText, TakesTwentyPrintableCharactersAndRefusesControlCharactersAndMore)
{
    const QString controls = QStringLiteral("会员卡号不能含有控制字符或无效字符！");
    const QString tooLong = QStringLiteral("会员卡号不能超过20个字符！");
    struct Case {
        const char* label;
        QString text;
        QString refusal; // empty: taken
    };
    // The trailing tab is a control character, so blanks must be trimmed before the check. Each
    // emoji takes two UTF-16 units: twenty are 40 units and still taken. The last text breaks both
    // rules and must get the control message. Literals are split after \x1b and \x7f because a hex
    // escape would swallow the digits that follow.
    const Case cases[] = {
        {"digits", QStringLiteral("1001"), {}},
        {"twenty", QString(20, QLatin1Char('9')), {}},
        {"twenty within blanks", QStringLiteral("  ") + QString(20, QLatin1Char('9')) + QStringLiteral(" \t"), {}},
        {"twenty-one", QString(21, QLatin1Char('9')), tooLong},
        {"ten thousand", QString(10000, QLatin1Char('1')), tooLong},
        {"twenty emoji", QString(20, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("🚗")), {}},
        {"twenty-one emoji", QString(21, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("🚗")), tooLong},
        {"Chinese and inner space", QStringLiteral("张 大山"), {}},
        {"escape codes", QStringLiteral("1\x01\x07\x1b" "2"), controls},
        {"NUL", QStringLiteral("1") + QChar(0) + QStringLiteral("2"), controls},
        {"inner line break", QStringLiteral("10\r\n01"), controls},
        {"DEL", QStringLiteral("10\x7f" "01"), controls},
        {"C1 control", QStringLiteral("10") + QChar(0x85) + QStringLiteral("01"), controls},
        {"line separator", QStringLiteral("10") + QChar(0x2028) + QStringLiteral("01"), controls},
        {"lone surrogate", QStringLiteral("10") + QChar(0xD800) + QStringLiteral("01"), controls},
        {"controls beyond the length", QString(30, QChar(0x07)) + QStringLiteral("1"), controls},
    };
    for (const Case& c : cases) {
        const Outcome o = KeyTextRefusal(c.text, QStringLiteral("会员卡号"), QStringLiteral("cardNumber"));
        EXPECT_EQ(o.ok, c.refusal.isEmpty()) << c.label;
        EXPECT_EQ(o.message, c.refusal) << c.label;
        if (!o.ok) {
            EXPECT_EQ(o.icon, MessageIcon::Error) << c.label;
            EXPECT_EQ(o.focus, QStringLiteral("cardNumber")) << c.label;
        }
    }
}
