/*
 * Follows the gateway account through login, refused input, logout, the remaining count and a new
 * program start. Login trims its fields and asks the gateway for the balance; its Outcome says
 * whether the fields were accepted, while the gateway's verdict goes into the result line. A
 * failed login leaves the session as it was, and logout changes it without network traffic. The
 * tests look at the session through the display texts and at the emulator's recorded requests.
 */
#include "sms_fixture.h"

#include "app/sms_startup.h"
#include "store/program_settings.h"

#include <QFile>

// A wrong password leaves the state logged out and says the gateway's word;
// the right one logs in with the gateway's count.
TEST_F(SmsTest, LoginTellsTheGatewaysAnswerInTheResultLine)
{
    QString line;
    // The outcome is ok although the password is wrong: the question was asked and answered, and
    // the refusal is in the line.
    ASSERT_TRUE(SmsLogin(sms(), QStringLiteral(" shop "), QStringLiteral("wrong"), line));
    EXPECT_EQ(line, QStringLiteral("用户密码错误！"));
    EXPECT_EQ(SmsStatusText(sms()), QStringLiteral("  登录状态：未登录"));
    EXPECT_EQ(SmsAccountText(sms()), QStringLiteral("  用户帐号："));
    EXPECT_TRUE(sms().password.isEmpty());

    ASSERT_TRUE(SmsLogin(sms(), QStringLiteral(" shop "), QStringLiteral(" secret "), line));
    EXPECT_EQ(line, QStringLiteral("用户登录成功"));
    EXPECT_EQ(SmsStatusText(sms()), QStringLiteral("  登录状态：已登录"));
    EXPECT_EQ(SmsAccountText(sms()), QStringLiteral("  用户帐号：shop"));
    EXPECT_EQ(SmsRemainingText(sms()), QStringLiteral("  剩余条数：10条"));
    EXPECT_EQ(sms().password.text(), QStringLiteral("secret"));
    // Logging in is nothing but the balance query: one request both proves the password and brings
    // the count.
    const GatewayRequest last = gateway.requests().last();
    EXPECT_EQ(last.names(), QStringList({ "action", "userid", "account", "password" }));
    EXPECT_EQ(last.param(QStringLiteral("action")), QStringLiteral("overage"));
    EXPECT_EQ(last.param(QStringLiteral("account")), QStringLiteral("shop"));

    // A later failure keeps the login as it was.
    sms().gatewayAddress = gateway.url(QStringLiteral("/not-xml"));
    ASSERT_TRUE(SmsLogin(sms(), QStringLiteral("shop"), QStringLiteral("secret"), line));
    EXPECT_EQ(line, QStringLiteral("短信网关的应答无法识别！"));
    // An unreadable answer says nothing about the password, so it must not log the operator out.
    EXPECT_EQ(sms().status, kSmsLoggedIn);
}

TEST_F(SmsTest, LoginRefusesEmptyFieldsAndAskesNothing)
{
    // The focus names the field to correct. Blanks count as empty, and the emoji is caught before
    // anything is encoded.
    const struct {
        const char* account;
        const char* password;
        const char* message;
        QString focus;
    } cases[] = {
        { "  ", "secret", "用户账号不能为空！", kSmsAccountField },
        { "shop", " ", "用户密码不能为空！", kSmsPasswordField },
        { "shop🚗", "secret", "用户账号中有短信网关不能传送的字符[🚗]，请修改后再发送短信！", kSmsAccountField },
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a refusal leaves the result line alone.
        QString line = QStringLiteral("unchanged");
        const Outcome outcome = SmsLogin(sms(), QString::fromUtf8(c.account), QString::fromUtf8(c.password), line);
        EXPECT_FALSE(outcome.ok) << c.message;
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.icon, MessageIcon::Error);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(line, QStringLiteral("unchanged"));
    }
    EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(SmsTest, LogoutForgetsTheAccountWithoutAskingTheGateway)
{
    LogIn();
    // LogIn has already made a request, so the count is compared with this one and not with zero.
    const qsizetype asked = gateway.requests().size();
    QString line;
    SmsLogout(sms(), line);
    EXPECT_EQ(line, QStringLiteral("用户已注销"));
    EXPECT_EQ(SmsStatusText(sms()) + SmsAccountText(sms()) + SmsRemainingText(sms()),
        QStringLiteral("  登录状态：未登录  用户帐号：  剩余条数：0条"));
    EXPECT_TRUE(sms().password.isEmpty());
    EXPECT_EQ(gateway.requests().size(), asked);
}

TEST(SmsRemaining, NeverGoesBelowZero)
{
    // The result is the overage less the messages sent, held at zero: "10" less 1 gives "9", "0"
    // less 1 stays "0". Text that is no number, the empty one included, comes back as it is, even
    // when a message was sent.
    const struct {
        const char* overage;
        int sent;
        const char* shown;
    } cases[] = {
        { "10", 1, "9" },
        { "1", 1, "0" },
        { "0", 1, "0" },
        { "-5", 0, "0" },
        { " 7 ", 0, "7" },
        { "", 1, "" },
        { "很多", 1, "很多" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemainingCount(QString::fromUtf8(c.overage), c.sent), QString::fromUtf8(c.shown)) << c.overage;
}

// The gateway password lives in the run only: a new start forgets it, and
// the settings file never holds it.
TEST_F(SmsTest, ThePasswordIsNeverWrittenToTheSettingsFile)
{
    LogIn();
    const ProgramSettings settings(folder.path() + QStringLiteral("/washbay.INI"));
    // Saves a setting while the password is still in the session, the moment at which it could
    // slip into the file.
    KeepSmsSignature(sms(), settings, QStringLiteral("洗车店"));
    // Loads into the session that is still logged in, so the startup must clear the login actively
    // and not rely on a fresh object.
    LoadSmsStartupState(sms(), db(), settings);
    EXPECT_EQ(sms().status, kSmsLoggedOut);
    EXPECT_TRUE(sms().password.isEmpty());
    EXPECT_EQ(sms().signature, QStringLiteral("洗车店"));
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes, so the password would be found under whatever key it was stored.
    EXPECT_FALSE(file.readAll().contains("secret"));
}
