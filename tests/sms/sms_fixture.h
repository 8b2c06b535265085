#pragma once

#include "program_folder.h"
#include "scripted_prompter.h"
#include "sms_gateway_emulator.h"

#include "sms/gateway_worker.h"
#include "sms/sms_account.h"
#include "store/session.h"

#include <QTest>

#include <gtest/gtest.h>

// A program folder whose gateway is the emulator with the account
// "shop"/"secret" and 10 messages; the session is logged out. Whatever a
// test left on its way to the gateway is broken off at its end.
class SmsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gateway.started());
        sms().gatewayAddress = gateway.url();
        sms().signature = QStringLiteral("晴岚");
    }
    void TearDown() override { BreakOffGatewayRequests(); }

    SmsLoginState& sms() { return CurrentSession().Sms; }
    Database& db() { return folder.db(); }
    void LogIn()
    {
        QString line;
        ASSERT_TRUE(SmsLogin(sms(), QStringLiteral("shop"), QStringLiteral("secret"), line));
        ASSERT_EQ(line, QStringLiteral("用户登录成功"));
    }
    // Lets the event loop run until every request given to the gateway has
    // been answered and its outcome told on this thread.
    static bool GatewayAnswered(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([] { return !GatewayRequestsPending(); }, timeoutMs);
    }
    // The parameter of the last request the gateway received.
    QString LastSent(const char* name)
    {
        const QList<GatewayRequest> requests = gateway.requests();
        return requests.isEmpty() ? QStringLiteral("<nothing sent>") : requests.last().param(QString::fromUtf8(name));
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    GatewayEmulator gateway;
};
