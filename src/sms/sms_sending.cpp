/*
 * Sends a typed text to typed numbers, checks such numbers and saves the notice switches. Sending
 * and checking split the list at the same line breaks, but sending drops blank lines while
 * checking keeps them for its line count. Each operation hands back an Outcome, and a success
 * carries its message through Told.
 */
#include "sms/sms_sending.h"

#include "sms/gateway_protocol.h"
#include "sms/sms_account.h"

#include <QRegularExpression>

namespace {

// "\r\n" stands first because alternatives are tried from left to right: "a\r\nb" gives two lines,
// while a lone "\r" tried first would put an empty one between them and shift badLine.
const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));

Outcome Told(const QString& message)
{
    Outcome outcome = Outcome::done();
    outcome.message = message;
    return outcome;
}

} // namespace

QStringList MobileLines(const QString& list)
{
    // Blank lines go, but the lines kept are not trimmed: blanks around a number stay.
    QStringList lines = list.split(kLineBreak);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

Outcome SendFreeText(SmsLoginState& state, const QString& numbers, const QString& text)
{
    if (state.status != kSmsLoggedIn)
        return Outcome::refused(QStringLiteral("请先登录，然后再发送短信！"), MessageIcon::Warning, kSmsAccountField);
    if (numbers.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("手机号码不能为空！"), MessageIcon::Warning, kSmsNumbersField);
    if (text.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("短信内容不能为空！"), MessageIcon::Warning, kSmsTextField);
    // Numbers come before the text, so when both hold such a character the focus goes to the
    // numbers.
    for (const auto& [field, typed, focus] : {std::tuple{QStringLiteral("手机号码"), numbers, kSmsNumbersField},
                                              std::tuple{QStringLiteral("短信内容"), text, kSmsTextField}})
        if (const auto character = FirstCharacterOutsideGbk(typed))
            return Outcome::refused(OutsideGbkMessage(field, *character), MessageIcon::Error, focus);

    const QString password = state.password.text();
    const GatewayExchange sent = AskGateway(state, SendLine(state.account, password, MobileLines(numbers), text));
    if (!sent.failure.isEmpty())
        return Outcome::refused(sent.failure + QStringLiteral("，短信发送失败！"), MessageIcon::Error);
    if (!sent.answer.succeeded())
        return Outcome::refused(sent.answer.message + QStringLiteral("！"), MessageIcon::Warning);
    // The message has gone out by now: if this second request does not succeed, the old count
    // stays and the sending is still told as a success.
    const GatewayExchange balance = AskGateway(state, BalanceLine(state.account, password));
    if (balance.answer.succeeded())
        state.remaining = RemainingCount(balance.answer.overage);
    return Told(QStringLiteral("短信发送成功！"));
}

NumberCheck CheckMobileNumbers(const QString& numbers)
{
    if (numbers.trimmed().isEmpty())
        return {Outcome::refused(QStringLiteral("手机号码不能为空！"), MessageIcon::Error, kSmsNumbersField)};
    static const QRegularExpression mobile(QStringLiteral("^[0-9]{11}$"));
    const QStringList lines = numbers.split(kLineBreak);
    for (int i = 0; i < lines.size(); ++i) {
        // The line is matched untrimmed, so eleven digits with a blank after them are refused.
        if (lines[i].trimmed().isEmpty() || mobile.match(lines[i]).hasMatch())
            continue;
        // The index starts at 0 and counts blank lines: a wrong number after a good one and a
        // blank line gives badLine 2.
        return {Outcome::refused(QStringLiteral("有不正确的手机号[%1]，请修改后再发送短信！").arg(lines[i]),
                                 MessageIcon::Error, kSmsNumbersField),
                i};
    }
    return {Told(QStringLiteral("检查完成，手机号码全部正确！"))};
}

Outcome SaveNoticeSwitches(Database& db, SmsLoginState& state, bool consumptionNotice, bool rechargeNotice)
{
    // The table is written first; if that throws, the switches in the state stay as they were.
    db.ExecUpdateOne(QStringLiteral("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx"),
                     {{QStringLiteral("xfdx"), consumptionNotice}, {QStringLiteral("czdx"), rechargeNotice}});
    state.consumptionNotice = consumptionNotice;
    state.rechargeNotice = rechargeNotice;
    return Told(QStringLiteral("短信设置保存成功！"));
}
