/*
 * Logs in to and out of the SMS gateway, keeps the result in SmsLoginState and builds the status
 * bar texts from it. Logging in is a balance request: an answer that succeeds proves the
 * credentials and brings the remaining count. Only then does SmsLogin() write the state, so a
 * failed attempt leaves an earlier login in place.
 */
#include "sms/sms_account.h"

#include "sms/sms_gateway.h"

// An empty failure means only that the answer was XML, so the caller must still ask succeeded().
// Without XML the transport's own reason wins over the general text.
GatewayExchange AskGateway(const SmsLoginState& state, QByteArray line)
{
    const GatewayReply reply = PostToSmsGateway(state.gatewayAddress, line);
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

Outcome SmsLogin(SmsLoginState& state, const QString& account, const QString& password, QString& resultLine)
{
    const QString name = account.trimmed();
    const QString secret = password.trimmed();
    if (name.isEmpty())
        return Outcome::refused(QStringLiteral("用户账号不能为空！"), MessageIcon::Error, kSmsAccountField);
    if (secret.isEmpty())
        return Outcome::refused(QStringLiteral("用户密码不能为空！"), MessageIcon::Error, kSmsPasswordField);
    // Checked before the request is built, because GatewayValue() encodes without reporting
    // characters GBK lacks.
    for (const auto& [field, text, focus] : {std::tuple{QStringLiteral("用户账号"), name, kSmsAccountField},
                                             std::tuple{QStringLiteral("用户密码"), secret, kSmsPasswordField}})
        if (const auto character = FirstCharacterOutsideGbk(text))
            return Outcome::refused(OutsideGbkMessage(field, *character), MessageIcon::Error, focus);
    const GatewayExchange exchange = AskGateway(state, BalanceLine(name, secret));
    if (!exchange.failure.isEmpty()) {
        // A failed exchange still returns done(): its reason is in resultLine, so done() does not
        // mean logged in.
        resultLine = exchange.failure + QStringLiteral("！");
        return Outcome::done();
    }
    if (!exchange.answer.succeeded()) {
        resultLine = exchange.answer.message + QStringLiteral("！");
        return Outcome::done();
    }
    resultLine = QStringLiteral("用户登录成功");
    state.status = kSmsLoggedIn;
    state.account = name;
    state.password.assign(secret);
    state.remaining = RemainingCount(exchange.answer.overage);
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
