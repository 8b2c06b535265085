#include "sms/sms_account.h"

#include "sms/sms_gateway.h"

#include <utility>

GatewayExchange AskGateway(const QString& address, QByteArray line, const std::atomic_bool* breakOff)
{
    const GatewayReply reply = PostToSmsGateway(address, line, {}, breakOff);
    GatewayExchange exchange;
    exchange.answer = ReadGatewayAnswer(reply.answer);
    if (!exchange.answer.isXml)
        exchange.failure = reply.failure.isEmpty() ? QStringLiteral("短信网关的应答无法识别") : reply.failure;
    return exchange;
}

QString SmsStatusText(const SmsLoginState& state)
{
    return QStringLiteral("  登录状态：") + state.status;
}

QString SmsAccountText(const SmsLoginState& state)
{
    return QStringLiteral("  用户帐号：") + state.account;
}

QString SmsRemainingText(const SmsLoginState& state)
{
    return QStringLiteral("  剩余条数：") + state.remaining + QStringLiteral("条");
}

SmsLoginRequest PrepareSmsLogin(const QString& account, const QString& password)
{
    SmsLoginRequest request;
    request.account = account.trimmed();
    request.password = password.trimmed();
    if (request.account.isEmpty()) {
        request.refusal = Outcome::refused(QStringLiteral("用户账号不能为空！"), MessageIcon::Error, kSmsAccountField);
        return request;
    }
    if (request.password.isEmpty()) {
        request.refusal = Outcome::refused(QStringLiteral("用户密码不能为空！"), MessageIcon::Error, kSmsPasswordField);
        return request;
    }
    for (const auto& [field, text, focus] :
         {std::tuple{QStringLiteral("用户账号"), request.account, kSmsAccountField},
          std::tuple{QStringLiteral("用户密码"), request.password, kSmsPasswordField}})
        if (const auto character = FirstCharacterOutsideGbk(text)) {
            request.refusal = Outcome::refused(OutsideGbkMessage(field, *character), MessageIcon::Error, focus);
            return request;
        }
    request.line = BalanceLine(request.account, request.password);
    return request;
}

void TakeSmsLogin(SmsLoginState& state, const SmsLoginRequest& request, const GatewayExchange& exchange,
                  QString& resultLine)
{
    if (!exchange.failure.isEmpty()) {
        resultLine = exchange.failure + QStringLiteral("！");
        return;
    }
    if (!exchange.answer.succeeded()) {
        resultLine = exchange.answer.message + QStringLiteral("！");
        return;
    }
    resultLine = QStringLiteral("用户登录成功");
    state.status = kSmsLoggedIn;
    state.account = request.account;
    state.password.assign(request.password);
    state.remaining = RemainingCount(exchange.answer.overage);
}

Outcome SmsLogin(SmsLoginState& state, const QString& account, const QString& password, QString& resultLine)
{
    SmsLoginRequest request = PrepareSmsLogin(account, password);
    if (!request.refusal)
        return request.refusal;
    TakeSmsLogin(state, request, AskGateway(state.gatewayAddress, std::exchange(request.line, {})), resultLine);
    return Outcome::done();
}

// Purely local: the gateway is not told.
void SmsLogout(SmsLoginState& state, QString& resultLine)
{
    resultLine = QStringLiteral("用户已注销");
    state.status = kSmsLoggedOut;
    state.account.clear();
    state.password.clear();
    state.remaining = QStringLiteral("0");
}

QString RemainingCount(const QString& overage, int sent)
{
    bool isNumber = false;
    const qlonglong count = overage.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return overage;
    // "100" with 30 sent gives "70", and "5" with 8 sent gives "0", not a negative count. Text
    // that is no number is returned unchanged above.
    return QString::number(std::max<qlonglong>(0, count - sent));
}
