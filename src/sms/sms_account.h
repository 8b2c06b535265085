#pragma once

#include "sms/gateway_protocol.h"
#include "store/outcome.h"
#include "store/session.h"

#include <QByteArray>
#include <QString>

#include <atomic>

inline const QString kSmsLoggedIn = QStringLiteral("已登录");
inline const QString kSmsLoggedOut = QStringLiteral("未登录");

// The field names a refusal of the SMS window puts the focus on.
inline const QString kSmsAccountField = QStringLiteral("account");
inline const QString kSmsPasswordField = QStringLiteral("password");
inline const QString kSmsNumbersField = QStringLiteral("numbers");
inline const QString kSmsTextField = QStringLiteral("text");

// One request to the gateway of the state and what it said. failure is
// empty when the answer was an XML document; otherwise it says why there is
// none ("无法连接短信网关", "短信网关在5秒内没有应答", an answer that is no XML).
struct GatewayExchange {
    GatewayAnswer answer;
    QString failure;
};
// Posts the line (wiped once sent) to the gateway's address; breakOff, when
// given and set, ends the request at once.
GatewayExchange AskGateway(const QString& address, QByteArray line, const std::atomic_bool* breakOff = nullptr);

// The three texts of the SMS window's status bar.
QString SmsStatusText(const SmsLoginState& state);
QString SmsAccountText(const SmsLoginState& state);
QString SmsRemainingText(const SmsLoginState& state);

// "登录": asks the gateway for the balance with the trimmed account and
// password. Empty fields are refused (error). The result line tells how it
// went: "用户登录成功" (the state logged in with the remaining count), or the
// gateway's message + "！" with the state as it was.
Outcome SmsLogin(SmsLoginState& state, const QString& account, const QString& password, QString& resultLine);

// The same in two steps, so that the window asks the gateway off its thread:
// the login prepared from the fields (refused, or the balance line to post),
// then what the gateway answered taken into the state and the result line.
struct SmsLoginRequest {
    Outcome refusal = Outcome::done();
    QString account;
    QString password;
    QByteArray line;
};
SmsLoginRequest PrepareSmsLogin(const QString& account, const QString& password);
void TakeSmsLogin(SmsLoginState& state, const SmsLoginRequest& request, const GatewayExchange& exchange,
                  QString& resultLine);
// "注销": forgets the account, wipes the password, remaining "0"; the
// gateway is not asked. The result line becomes "用户已注销".
void SmsLogout(SmsLoginState& state, QString& resultLine);

// The remaining count shown for the gateway's count less some sent: never
// below zero; a count that is no number stays as the gateway wrote it.
QString RemainingCount(const QString& overage, int sent = 0);
