#include "sms_fixture.h"

#include "sms/sms_sending.h"

TEST_F(SmsTest, FreeTextIsRefusedBeforeAnythingIsSent)
{
    const struct {
        bool loggedIn;
        const char* numbers;
        const char* text;
        const char* message;
        MessageIcon icon;
        QString focus;
    } cases[] = {
        {false, "13800000001", "你好", "请先登录，然后再发送短信！", MessageIcon::Warning, kSmsAccountField},
        {true, " \r\n ", "你好", "手机号码不能为空！", MessageIcon::Warning, kSmsNumbersField},
        {true, "13800000001", "  ", "短信内容不能为空！", MessageIcon::Warning, kSmsTextField},
        {true, "13800000001", "洗车👍【晴岚】", "短信内容中有短信网关不能传送的字符[👍]，请修改后再发送短信！",
         MessageIcon::Error, kSmsTextField},
    };
    for (const auto& c : cases) {
        // The status is set directly instead of logging in, so that the empty request list at the
        // end proves that no refused text went out.
        sms().status = c.loggedIn ? kSmsLoggedIn : kSmsLoggedOut;
        const Outcome outcome = SendFreeText(sms(), QString::fromUtf8(c.numbers), QString::fromUtf8(c.text));
        EXPECT_FALSE(outcome.ok) << c.message;
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.icon, c.icon) << c.message;
        EXPECT_EQ(outcome.focus, c.focus) << c.message;
    }
    EXPECT_TRUE(gateway.requests().isEmpty());
}

// Two numbers go as one mobile value with a line break, the text as typed
// ("&" and all), and the count is asked for again.
TEST_F(SmsTest, FreeTextGoesAsTypedAndTheCountIsAskedAgain)
{
    LogIn();
    const Outcome outcome = SendFreeText(sms(), QStringLiteral("13800000001\n13800000002\n"),
                                         QStringLiteral("洗车&打蜡=8折\r\n欢迎光临【晴岚】"));
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, QStringLiteral("短信发送成功！"));
    const QList<GatewayRequest> requests = gateway.requests();
    ASSERT_EQ(requests.size(), 3);
    const GatewayRequest& sent = requests[1];
    EXPECT_EQ(sent.names(), QStringList({"action", "userid", "account", "password", "mobile", "content"}));
    // A bare LF goes out as CR LF, and the line break after the last number adds no empty entry.
    EXPECT_EQ(sent.param(QStringLiteral("mobile")), QStringLiteral("13800000001\r\n13800000002"));
    EXPECT_EQ(sent.param(QStringLiteral("content")), QStringLiteral("洗车&打蜡=8折\r\n欢迎光临【晴岚】"));
    EXPECT_EQ(requests[2].param(QStringLiteral("action")), QStringLiteral("overage"));
    // The account holds 10 messages at login and two numbers cost 2, which leaves 8.
    EXPECT_EQ(sms().remaining, QStringLiteral("8"));
}

TEST_F(SmsTest, FreeTextTellsTheGatewaysRefusalAndFailure)
{
    LogIn();
    Outcome outcome = SendFreeText(sms(), QStringLiteral("1380000000a"), QStringLiteral("你好【晴岚】"));
    // The wording is not the one CheckMobileNumbers gives for the same number.
    EXPECT_EQ(outcome.message, QStringLiteral("手机号码格式错误[1380000000a]！"));
    // Changed after the login, so that the login succeeds and the send alone meets the dead
    // address.
    sms().gatewayAddress = ClosedGatewayUrl();
    outcome = SendFreeText(sms(), QStringLiteral("13800000001"), QStringLiteral("你好【晴岚】"));
    EXPECT_EQ(outcome.message, QStringLiteral("无法连接短信网关，短信发送失败！"));
    EXPECT_EQ(outcome.icon, MessageIcon::Error);
    // Neither attempt changes the count read at login.
    EXPECT_EQ(sms().remaining, QStringLiteral("10"));
}

// A list of 10,000 numbers goes a hundred to a request, in order, and the
// count is asked for once at the end.
TEST_F(SmsTest, TenThousandNumbersGoAHundredToARequest)
{
    db().ExecStatement(QStringLiteral("select 1")); // the folder is used
    GatewayEmulator large({QStringLiteral("shop:secret:20000")});
    sms().gatewayAddress = large.url();
    QString line;
    ASSERT_TRUE(SmsLogin(sms(), QStringLiteral("shop"), QStringLiteral("secret"), line));
    QStringList numbers;
    for (int i = 0; i < 10000; ++i)
        numbers << QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
    EXPECT_EQ(SendFreeText(sms(), numbers.join(QLatin1Char('\n')), QStringLiteral("年终回馈【晴岚】")).message,
              QStringLiteral("短信发送成功！"));
    const QList<GatewayRequest> requests = large.requests();
    ASSERT_EQ(requests.size(), 1 + 100 + 1);
    QStringList sent;
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(requests[i].param(QStringLiteral("mobile")).count(QStringLiteral("\r\n")), 99);
        sent << requests[i].param(QStringLiteral("mobile"));
    }
    EXPECT_EQ(sent.join(QStringLiteral("\r\n")), numbers.join(QStringLiteral("\r\n")));
    EXPECT_EQ(requests.last().param(QStringLiteral("action")), QStringLiteral("overage"));
    EXPECT_EQ(sms().remaining, QStringLiteral("10000"));
}

// A gateway that refuses a request midway ends the sending: its message is
// told with how many numbers went, and the count is asked for.
TEST_F(SmsTest, ARefusalMidwaySaysHowManyWent)
{
    GatewayEmulator short250({QStringLiteral("shop:secret:250")});
    sms().gatewayAddress = short250.url();
    LogIn();
    QStringList numbers;
    for (int i = 0; i < 300; ++i)
        numbers << QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
    const Outcome outcome = SendFreeText(sms(), numbers.join(QLatin1Char('\n')), QStringLiteral("回馈【晴岚】"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, QStringLiteral("短信余额不足！已发送200个号码，其余100个号码没有发送。"));
    EXPECT_EQ(outcome.icon, MessageIcon::Warning);
    EXPECT_EQ(short250.requests().size(), 1 + 3 + 1);
    EXPECT_EQ(sms().remaining, QStringLiteral("50"));
}

TEST(SmsNumberCheck, EveryLineHasElevenDigits)
{
    const struct {
        const char* numbers;
        const char* message;
        // Zero-based line of the wrong number, or -1 when none is reported. An empty line is
        // passed over but still counted, so a wrong number after one empty line is at 2.
        int badLine;
    } cases[] = {
        {"13800000001\n13800000002", "检查完成，手机号码全部正确！", -1},
        {"13800000001\r\n13800000002\r\n", "检查完成，手机号码全部正确！", -1},
        {"13800000001\n1380000000", "有不正确的手机号[1380000000]，请修改后再发送短信！", 1},
        {"13800000001\n\n138 0000 0001", "有不正确的手机号[138 0000 0001]，请修改后再发送短信！", 2},
        {" 13800000001", "有不正确的手机号[ 13800000001]，请修改后再发送短信！", 0},
        {"1380000000a", "有不正确的手机号[1380000000a]，请修改后再发送短信！", 0},
        {"１３８００００００01", "有不正确的手机号[１３８００００００01]，请修改后再发送短信！", 0},
        {"   ", "手机号码不能为空！", -1},
    };
    for (const auto& c : cases) {
        // The lines are checked as typed: a leading space, spaces between digits or full-width
        // digits make a number wrong.
        const NumberCheck check = CheckMobileNumbers(QString::fromUtf8(c.numbers));
        EXPECT_EQ(check.outcome.message, QString::fromUtf8(c.message)) << c.numbers;
        // -1 stands for a passed check and for blank input alike, so the start of the message
        // tells which of them must be ok.
        EXPECT_EQ(check.outcome.ok, c.badLine < 0 && check.outcome.message.startsWith(QStringLiteral("检查"))) << c.numbers;
        EXPECT_EQ(check.badLine, c.badLine) << c.numbers;
    }
}

TEST_F(SmsTest, SavedSwitchesAreStoredAndUsed)
{
    const Outcome outcome = SaveNoticeSwitches(db(), sms(), true, false);
    EXPECT_EQ(outcome.message, QStringLiteral("短信设置保存成功！"));
    EXPECT_TRUE(sms().consumptionNotice);
    EXPECT_FALSE(sms().rechargeNotice);
    // Read back from the table, since the shared state alone would not show that the switches were
    // stored. One row means that saving left no second one.
    const RowSet stored = db().QueryRows(QStringLiteral("select [消费短信],[充值短信] from [短信设置]"));
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_TRUE(stored.value(0, 0).toBool());
    EXPECT_FALSE(stored.value(0, 1).toBool());
}
