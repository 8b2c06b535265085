/*
 * Checks the gateway's text format without any network: escaping values, building the two request
 * lines, finding characters GBK cannot carry and reading answers. Expected lines are compared byte
 * for byte, because they go out in GBK while the literals here are UTF-8. The cases share no state
 * and can run in any order.
 */
#include "sms/gateway_protocol.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Encodes with Qt directly, so the expected bytes do not come from the functions under test.
QByteArray Gbk(const char* utf8)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(QString::fromUtf8(utf8));
}

} // namespace

TEST(GatewayProtocol, ValuesEncodeOnlyTheFourCharactersThatWouldEndOrAddAParameter)
{
    // The percent sign is itself escaped, so it must be handled first or in a single pass:
    // replacing it last would turn a&b into a%2526b. Line breaks, spaces and other punctuation
    // stay raw.
    const struct {
        const char* value;
        QByteArray sent;
    } cases[] = {
        {"a&b", "a%26b"},
        {"x=1&y=2", "x%3D1%26y%3D2"},
        {"100%", "100%25"},
        {"1+1", "1%2B1"},
        {"%26", "%2526"}, // an encoding typed by the operator stays what was typed
        {"第一行\r\n第二行", Gbk("第一行") + "\r\n" + Gbk("第二行")},
        {"a b?#;\"'", "a b?#;\"'"},
        {"会员：￥【】", Gbk("会员：￥【】")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GatewayValue(QString::fromUtf8(c.value)), c.sent) << c.value;
}

TEST(GatewayProtocol, TheTwoLinesAreExactlyTheGatewaysWithCrLfAtTheEnd)
{
    EXPECT_EQ(BalanceLine(QStringLiteral("shop"), QStringLiteral("p&w=")),
              QByteArray("action=overage&userid=\"\"&account=shop&password=p%26w%3D&\r\n"));
    // The numbers are joined by a raw line break inside the mobile value. The & after the content
    // closes it before the final line break.
    EXPECT_EQ(SendLine(QStringLiteral("shop"), QStringLiteral("pw"),
                       {QStringLiteral("13800000001"), QStringLiteral("13800000002")}, QStringLiteral("洗车&打蜡")),
              "action=send&userid=\"\"&account=shop&password=pw&mobile=13800000001\r\n13800000002&content="
                  + Gbk("洗车") + "%26" + Gbk("打蜡") + "&\r\n");
}

TEST(GatewayProtocol, CharactersGbkCannotCarryAreFoundNotReplaced)
{
    // No value means the whole text can be sent, which also holds for an empty one.
    EXPECT_EQ(FirstCharacterOutsideGbk(QStringLiteral("会员：张三于3月5日 09:07充值￥1.00元【晴岚】")), std::nullopt);
    EXPECT_EQ(FirstCharacterOutsideGbk(QString()), std::nullopt);
    // The emoji is two UTF-16 units but is returned whole, so a message can show it.
    EXPECT_EQ(FirstCharacterOutsideGbk(QStringLiteral("洗车🚗好")), QStringLiteral("🚗"));
    // A high surrogate followed by x forms no pair, so it is returned alone. It cannot be
    // displayed, which is why the message below names it by its code.
    EXPECT_EQ(FirstCharacterOutsideGbk(QStringLiteral("吉") + QChar(0xD842) + QStringLiteral("x")), QString(QChar(0xD842)));
    EXPECT_EQ(OutsideGbkMessage(QStringLiteral("短信内容"), QString(QChar(0xD842))),
              QStringLiteral("短信内容中有短信网关不能传送的字符[U+D842]，请修改后再发送短信！"));
}

TEST(GatewayProtocol, AnswersAreReadForMessageAndOverageOnly)
{
    // The first answer is GBK and the second UTF-8, each read by its own declaration. Absent
    // children and unreadable answers both give empty texts, so only isXml tells them apart.
    const struct {
        const char* label;
        QByteArray answer;
        bool isXml;
        const char* message;
        const char* overage;
    } cases[] = {
        {"success", "<?xml version=\"1.0\" encoding=\"gbk\"?><r><message>" + Gbk("操作成功") + "</message><overage>12</overage></r>",
         true, "操作成功", "12"},
        {"utf-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r><overage>3</overage><message>密码错误</message></r>", true,
         "密码错误", "3"},
        {"absent children", "<r/>", true, "", ""},
        {"nested deeper is not the root's child", "<r><x><message>no</message></x></r>", true, "", ""},
        {"the failure word", "error", false, "", ""},
        {"html", "<html><body>maintenance", false, "", ""},
        {"empty", "", false, "", ""},
    };
    for (const auto& c : cases) {
        const GatewayAnswer read = ReadGatewayAnswer(c.answer);
        EXPECT_EQ(read.isXml, c.isXml) << c.label;
        EXPECT_EQ(read.message, QString::fromUtf8(c.message)) << c.label;
        EXPECT_EQ(read.overage, QString::fromUtf8(c.overage)) << c.label;
    }
    // Without a declaration XML is read as UTF-8. The success message alone is enough; no overage
    // is needed.
    EXPECT_TRUE(ReadGatewayAnswer("<r><message>操作成功</message></r>").succeeded());
}
