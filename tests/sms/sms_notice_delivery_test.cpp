#include "sms_fixture.h"
#include "timing_guards.h"

#include "../members/member_fixtures.h"
#include "members/recharge.h"
#include "sms/sms_notice.h"

#include "store/database_access.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

class SmsNotices : public SmsTest {
protected:
    void SetUp() override
    {
        // The base must run first: it points the session at the emulator and sets the signature.
        SmsTest::SetUp();
        MemberFixture member(QStringLiteral("8001"), QStringLiteral("张三"));
        member.phone = QStringLiteral("13800000001");
        member.balance = 50;
        AddMember(db(), member);
        sms().rechargeNotice = true;
        // A fixed clock makes the notice text predictable: it reads 3月5日 09:07, with the seconds
        // dropped.
        CurrentSession().now = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30)); };
    }
    Outcome Recharge(const char* amount)
    {
        RechargeMember member;
        // Opening fills the member that the commit works on; if it is refused, its outcome is
        // passed on and nothing is booked.
        if (Outcome opened = OpenRecharge(db(), QStringLiteral("8001"), RechargeCaller::MemberPage, member); !opened)
            return opened;
        RechargeResult result;
        return CommitRecharge(db(), member, {QString::fromUtf8(amount), QString::fromUtf8(amount), {}, false}, result);
    }
    QString Balance()
    {
        // Reads the stored balance from the database, not from the member object used for the
        // recharge.
        return db().QueryRows(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='8001'")).value(0, 0).toString();
    }
};

} // namespace

// A recharge is booked, then its notice reaches the gateway with the exact
// text, and the remaining count goes down by one without asking the gateway.
TEST_F(SmsNotices, ARechargeSendsItsNoticeAfterItIsBooked)
{
    LogIn();
    ASSERT_TRUE(Recharge("100"));
    EXPECT_EQ(Balance(), QStringLiteral("150"));
    EXPECT_TRUE(GatewayAnswered());
    EXPECT_EQ(LastSent("mobile"), QStringLiteral("13800000001"));
    EXPECT_EQ(LastSent("content"), QStringLiteral("会员：张三(8001)于3月5日 09:07充值￥100.00元【晴岚】"));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("短信发送成功！")});
    EXPECT_EQ(sms().remaining, QStringLiteral("9"));
    EXPECT_EQ(gateway.requests().size(), 2);
}

// However the gateway fails, the booking stands and the operator is told.
TEST_F(SmsNotices, AGatewayThatFailsNeverUndoesTheBooking)
{
    LogIn();
    const struct {
        QString url;
        const char* told;
    } cases[] = {
        {ClosedGatewayUrl(), "无法连接短信网关，短信发送失败！"},
        {gateway.url(QStringLiteral("/http-error")), "短信网关出错（HTTP 500），短信发送失败！"},
        {gateway.url(QStringLiteral("/not-xml")), "短信网关的应答无法识别，短信发送失败！"},
    };
    int recharges = 0;
    for (const auto& c : cases) {
        sms().gatewayAddress = c.url;
        prompter.messages.clear();
        EXPECT_TRUE(Recharge("10"));
        ++recharges;
        EXPECT_TRUE(GatewayAnswered());
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(sms().remaining, QStringLiteral("10"));
    }
    EXPECT_EQ(Balance(), QString::number(50 + 10 * recharges));
}

// A gateway that does not answer holds nothing: the recharge is done at
// once, the event loop goes on (a timer fires) while the notice waits, and
// the operator is told when the gateway's timeout has run out.
TEST_F(SmsNotices, AHangingGatewayHoldsNothing)
{
    LogIn();
    sms().gatewayAddress = gateway.url(QStringLiteral("/hang"));
    bool timerFired = false;
    QTimer::singleShot(50, [&] { timerFired = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Recharge("10"));
    if (kTimingGuardsApply)
        EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(Balance(), QStringLiteral("60"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 2000));
    EXPECT_TRUE(GatewayRequestsPending());
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(GatewayAnswered());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("短信网关在5秒内没有应答，短信发送失败！")});
}

// At the program's end a notice still waiting for the gateway is broken off
// at once, and nothing of it is told afterwards.
TEST_F(SmsNotices, TheEndBreaksOffANoticeStillWaiting)
{
    LogIn();
    sms().gatewayAddress = gateway.url(QStringLiteral("/hang"));
    EXPECT_TRUE(Recharge("10"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return gateway.requests().size() == 2; }, 3000));
    QElapsedTimer clock;
    clock.start();
    BreakOffGatewayRequests();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(GatewayRequestsPending());
    QTest::qWait(100);
    EXPECT_TRUE(prompter.texts().isEmpty());

    // The gateway's thread serves the next notice as before.
    sms().gatewayAddress = gateway.url();
    EXPECT_TRUE(Recharge("10"));
    EXPECT_TRUE(GatewayAnswered());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("短信发送成功！")});
}

// While the notice is on its way (to a gateway that holds it), another
// program already reads the recharge: it was committed before the notice.
TEST_F(SmsNotices, TheNoticeLeavesOnlyAfterTheRechargeIsCommitted)
{
    LogIn();
    sms().gatewayAddress = gateway.url(QStringLiteral("/hang"));
    // Atomic because another thread writes it. A value of -1 would mean that thread never got as
    // far as reading.
    std::atomic<int> seenByAnother = -1;
    // Must be started before the recharge, which blocks this thread while the gateway holds the
    // notice.
    std::thread another([&] {
        // Waits for the second request, the first being the login. It gives up after 500 * 10 ms,
        // about 5 seconds, so a notice that never leaves fails the test and does not hang it.
        for (int i = 0; i < 500 && gateway.requests().size() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A connection of its own sees only what has been committed.
        Database other;
        OpenProgramDatabase(other, folder.path());
        seenByAnother = int(other.QueryRows(QStringLiteral("select count(*) from [会员充值]")).value(0, 0).toLongLong());
    });
    EXPECT_TRUE(Recharge("10"));
    // The thread must be joined before its result is read, and a std::thread destroyed while
    // joinable ends the program.
    another.join();
    EXPECT_EQ(gateway.requests().size(), 2);
    EXPECT_EQ(seenByAnother, 1);
}

TEST_F(SmsNotices, TheGatewaysRefusalIsToldAndTheCountStays)
{
    GatewayEmulator empty({QStringLiteral("shop:secret:0")});
    sms().gatewayAddress = empty.url();
    LogIn();
    SendSmsNotice(QStringLiteral("13800000001"), QStringLiteral("通知【晴岚】"));
    EXPECT_TRUE(GatewayAnswered());
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("短信余额不足！")});
    EXPECT_EQ(sms().remaining, QStringLiteral("0"));
}

TEST_F(SmsNotices, ANameGbkCannotCarryIsToldAndNothingIsSent)
{
    LogIn();
    // Renamed before the recharge is opened, so the notice is built from the new name.
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员姓名]='张🚗'"));
    EXPECT_TRUE(Recharge("10"));
    EXPECT_EQ(prompter.texts(),
              QStringList{QStringLiteral("短信通知中有短信网关不能传送的字符[🚗]，请修改后再发送短信！")});
    // The one request is the login; the notice was stopped before posting, while the booking went
    // through.
    EXPECT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(Balance(), QStringLiteral("60"));
}

// A consumption while logged out is booked, told, and nothing is sent; a
// member without phone gets no notice and no word.
TEST_F(SmsNotices, ConsumptionNoticesFollowTheirSwitchAndTheLogin)
{
    sms().consumptionNotice = true;
    NotifyConsumption(QStringLiteral("13800000001"), QStringLiteral("张三"), QStringLiteral("8001"), kConsumptionNotice,
                      Money::fromUnits(123400));
    EXPECT_EQ(prompter.texts(), QStringList{kSmsLoginFirst});
    EXPECT_TRUE(gateway.requests().isEmpty());

    LogIn();
    prompter.messages.clear();
    NotifyConsumption(QStringLiteral("  "), QStringLiteral("张三"), QStringLiteral("8001"), kConsumptionNotice,
                      Money::fromUnits(123400));
    EXPECT_TRUE(prompter.texts().isEmpty());
    NotifyConsumption(QStringLiteral("13800000001"), QStringLiteral("张三"), QStringLiteral("8001"), kReturnNotice,
                      Money::fromUnits(123400));
    EXPECT_TRUE(GatewayAnswered());
    EXPECT_EQ(LastSent("content"), QStringLiteral("会员：张三(8001)于3月5日 09:07退货￥12.34元【晴岚】"));
    EXPECT_EQ(sms().remaining, QStringLiteral("9"));
}
