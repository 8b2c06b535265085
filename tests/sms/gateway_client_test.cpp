/*
 * Posts request lines to a local emulated gateway and checks both ends of the exchange: what the
 * emulator recorded and what the caller gets back. A GatewayReply carries an empty failure when an
 * answer came, whatever that answer says; otherwise its answer is the word "error" and failure
 * holds the text for the operator. Judging a received answer is left to ReadGatewayAnswer. The
 * emulator must have started before a request goes to it, so the tests assert that first. The
 * timeout and certificate tests skip themselves when the machine cannot give a meaningful result.
 */
#include "sms_gateway_emulator.h"
#include "timing_guards.h"

#include "sms/gateway_protocol.h"
#include "sms/sms_gateway.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// Takes the line by value because PostToSmsGateway empties the array it is handed. The caller's
// own array survives, so a test can still compare it with the body received, and temporaries can
// be passed too.
GatewayReply Post(const QString& url, QByteArray line, const GatewayTimeouts& timeouts = {})
{
    return PostToSmsGateway(url, line, timeouts);
}

} // namespace

TEST(GatewayClient, PostsHttp10WithTheGatewaysHeadersAndTheLineAsItIs)
{
    GatewayEmulator gateway;
    ASSERT_TRUE(gateway.started());
    const QByteArray line = SendLine(QStringLiteral("shop"), QStringLiteral("secret"),
                                     {QStringLiteral("13800000001"), QStringLiteral("13800000002")},
                                     QStringLiteral("洗车&打蜡=8折+100%【晴岚】"));
    const GatewayReply reply = Post(gateway.url(), line);
    EXPECT_EQ(reply.failure, QString());
    EXPECT_TRUE(ReadGatewayAnswer(reply.answer).succeeded()) << reply.answer.toStdString();

    const QList<GatewayRequest> requests = gateway.requests();
    // Exactly one request: a silent retry would send the message twice. The assert also protects
    // first(), which must not be called on an empty list.
    ASSERT_EQ(requests.size(), 1);
    const GatewayRequest& request = requests.first();
    EXPECT_EQ(request.version, QStringLiteral("HTTP/1.0"));
    EXPECT_EQ(request.path, QStringLiteral("/smsgbk.aspx"));
    EXPECT_EQ(request.body, line);
    // A null value means the header must be present but its value is not fixed in the table:
    // Content-Length depends on the line and is compared below, Host depends on where the emulator
    // listens.
    const std::pair<const char*, const char*> headers[] = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"User-Agent", "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Encoding", "gzip"},
        {"Accept-Charset", "gb2312,utf-8;q=0.7,*;q=0.7"},
        {"Connection", "keep-alive"},
        {"Content-Length", nullptr},
        {"Host", nullptr},
    };
    for (const auto& [name, value] : headers) {
        ASSERT_TRUE(request.headers.contains(QString::fromLatin1(name))) << name;
        if (value)
            EXPECT_EQ(request.headers.value(QString::fromLatin1(name)), QString::fromLatin1(value)) << name;
    }
    // The length counts the bytes of the encoded line, not characters. A Chinese character takes
    // two bytes in GBK, so a count of characters would cut the body short.
    EXPECT_EQ(request.headers.value(QStringLiteral("Content-Length")).toInt(), line.size());
    // The text reaches the gateway unchanged and adds no parameter; two numbers are one value with a line break.
    EXPECT_EQ(request.names(),
              QStringList({"action", "userid", "account", "password", "mobile", "content"}));
    // An unescaped & would have ended the value after 洗车 and started another parameter.
    EXPECT_EQ(request.param(QStringLiteral("content")), QStringLiteral("洗车&打蜡=8折+100%【晴岚】"));
    EXPECT_EQ(request.param(QStringLiteral("mobile")), QStringLiteral("13800000001\r\n13800000002"));
    // The userid travels as two literal quote characters, not as an empty value.
    EXPECT_EQ(request.param(QStringLiteral("userid")), QStringLiteral("\"\""));
}

TEST(GatewayClient, TheSentLineIsWipedOnceSent)
{
    GatewayEmulator gateway;
    ASSERT_TRUE(gateway.started());
    // Calls PostToSmsGateway directly, since through Post only the copy would be emptied. The line
    // contains the password, which should not stay in memory after sending.
    QByteArray line = BalanceLine(QStringLiteral("shop"), QStringLiteral("secret"));
    PostToSmsGateway(gateway.url(), line);
    EXPECT_TRUE(line.isEmpty());
}

// Every way of getting no answer ends as "error" with the reason the operator is told.
TEST(GatewayClient, NoAnswerIsErrorWithItsReason)
{
    GatewayEmulator gateway;
    ASSERT_TRUE(gateway.started());
    // The first two cases fail on the way to a gateway, the last two because of the address
    // itself; an unsupported scheme and an empty address share one message.
    const struct {
        const char* label;
        QString url;
        const char* failure;
    } cases[] = {
        {"HTTP error", gateway.url(QStringLiteral("/http-error")), "短信网关出错（HTTP 500）"},
        {"nobody listening", ClosedGatewayUrl(), "无法连接短信网关"},
        {"another protocol", QStringLiteral("ftp://127.0.0.1/smsgbk.aspx"), "短信网关地址不正确"},
        {"no address", QString(), "短信网关地址不正确"},
    };
    for (const auto& c : cases) {
        const GatewayReply reply = Post(c.url, BalanceLine(QStringLiteral("shop"), QStringLiteral("secret")));
        EXPECT_EQ(reply.answer, QByteArray("error")) << c.label;
        EXPECT_EQ(reply.failure, QString::fromUtf8(c.failure)) << c.label;
    }
    // An answer that is no XML came back: it is the caller's to judge.
    const GatewayReply page = Post(gateway.url(QStringLiteral("/not-xml")), BalanceLine(QStringLiteral("shop"), QString()));
    EXPECT_EQ(page.failure, QString());
    EXPECT_FALSE(ReadGatewayAnswer(page.answer).isXml);
}

// A gateway that takes the request and never answers holds the counter for
// the total timeout, not longer; the operator is told the gateway's silence.
TEST(GatewayClient, AHangingGatewayEndsAtTheTimeout)
{
    // The bounds below are wall-clock times, which mean something only where timing guards apply.
    if (!kTimingGuardsApply)
        GTEST_SKIP() << kTimingGuardsSkipped;
    GatewayEmulator gateway;
    ASSERT_TRUE(gateway.started());
    QElapsedTimer clock;
    clock.start();
    const GatewayReply reply = Post(gateway.url(QStringLiteral("/hang")), BalanceLine(QStringLiteral("shop"), QStringLiteral("secret")));
    const qint64 ms = clock.elapsed();
    EXPECT_EQ(reply.answer, QByteArray("error"));
    EXPECT_EQ(reply.failure, QStringLiteral("短信网关在5秒内没有应答"));
    // The lower bound proves that the wait really ran to the 5 second timeout and did not fail
    // early, with 100 ms of slack for the timer. The upper bound leaves two seconds for everything
    // else.
    EXPECT_GE(ms, 4900);
    EXPECT_LT(ms, 7000);
}

// An https address is checked: a gateway whose certificate no authority
// signed is not spoken to, the password never leaves.
TEST(GatewayClient, HttpsRefusesACertificateThatDoesNotVerify)
{
    // Used only for its folder, which holds the certificate and key. Being declared first, it is
    // destroyed after the gateway that is given these paths.
    GatewayEmulator probe;
    const QString folder = probe.folder();
    const QString cert = folder + QStringLiteral("/cert.pem");
    const QString key = folder + QStringLiteral("/key.pem");
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
         QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without openssl skips the test instead of failing it.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl could not make a certificate";
    GatewayEmulator gateway({QStringLiteral("shop:secret:10")}, {QStringLiteral("--tls"), cert + QLatin1Char(',') + key});
    ASSERT_TRUE(gateway.started());
    // Over plain http there would be no certificate to refuse, and the test would prove nothing.
    ASSERT_TRUE(gateway.url().startsWith(QStringLiteral("https://")));
    const GatewayReply reply = Post(gateway.url(), BalanceLine(QStringLiteral("shop"), QStringLiteral("secret")));
    EXPECT_EQ(reply.answer, QByteArray("error"));
    EXPECT_EQ(reply.failure, QStringLiteral("短信网关的证书无法验证"));
    // The connection ended before the line was written, so the emulator has nothing recorded.
    EXPECT_TRUE(gateway.requests().isEmpty());
}
