/*
 * Sends a typed text to a list of numbers in batches, checks such a list, and stores the notice
 * switches. FreeTextSending is a small state machine: its constructor either sets a refusal or
 * copies the input, then nextLine and take alternate, one exchange taken for each line posted,
 * until nextLine returns nothing; outcome then turns the counters into a message. SendFreeText
 * runs that loop in one blocking call.
 */
#include "sms/sms_sending.h"

#include "sms/gateway_protocol.h"
#include "sms/sms_account.h"

#include <QRegularExpression>

namespace {

// "\r\n" stands first so that the pair counts as one break; tried later, it would be split into
// two and add an empty line, which would shift the line CheckMobileNumbers reports.
const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));

// A done outcome that still carries a text: it tests as success, unlike a refusal.
Outcome Told(const QString& message)
{
    Outcome outcome = Outcome::done();
    outcome.message = message;
    return outcome;
}

} // namespace

QStringList MobileLines(const QString& list)
{
    QStringList lines = list.split(kLineBreak);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

FreeTextSending::FreeTextSending(const SmsLoginState& state, const QString& numbers, const QString& text)
{
    if (state.status != kSmsLoggedIn) {
        refusal_ = Outcome::refused(QStringLiteral("请先登录，然后再发送短信！"), MessageIcon::Warning, kSmsAccountField);
        return;
    }
    if (numbers.trimmed().isEmpty()) {
        refusal_ = Outcome::refused(QStringLiteral("手机号码不能为空！"), MessageIcon::Warning, kSmsNumbersField);
        return;
    }
    if (text.trimmed().isEmpty()) {
        refusal_ = Outcome::refused(QStringLiteral("短信内容不能为空！"), MessageIcon::Warning, kSmsTextField);
        return;
    }
    for (const auto& [field, typed, focus] : {std::tuple{QStringLiteral("手机号码"), numbers, kSmsNumbersField},
                                              std::tuple{QStringLiteral("短信内容"), text, kSmsTextField}})
        if (const auto character = FirstCharacterOutsideGbk(typed)) {
            refusal_ = Outcome::refused(OutsideGbkMessage(field, *character), MessageIcon::Error, focus);
            return;
        }
    mobiles_ = MobileLines(numbers);
    account_ = state.account;
    password_ = state.password.text();
    text_ = text;
}

std::optional<QByteArray> FreeTextSending::nextLine()
{
    // balanceAsked_ marks the balance line as the last one, whatever its answer was.
    if (!refusal_ || balanceAsked_)
        return std::nullopt;
    // With 250 numbers the requests hold 100, 100 and 50, each starting at sent_; a failure or a
    // stop skips the batches left and falls through to the balance.
    if (failure_.isEmpty() && !stopped_ && sent_ < total()) {
        const QStringList numbers = mobiles_.mid(sent_, kNumbersPerRequest);
        asked_ = int(numbers.size());
        return SendLine(account_, password_, numbers, text_);
    }
    // No number was accepted, so there is no new balance to ask for.
    if (sent_ == 0)
        return std::nullopt;
    // Set before the line is posted, so that take reads the coming exchange as the balance and
    // leaves sent_ alone.
    balanceAsked_ = true;
    return BalanceLine(account_, password_);
}

void FreeTextSending::take(const GatewayExchange& exchange)
{
    // A balance request that fails is passed over: overage_ stays empty, outcome keeps the old
    // remaining count, and the sending itself still counts as successful.
    if (balanceAsked_) {
        if (exchange.answer.succeeded())
            overage_ = exchange.answer.overage;
        return;
    }
    if (!exchange.failure.isEmpty()) {
        failure_ = exchange.failure + QStringLiteral("，短信发送失败！");
    } else if (!exchange.answer.succeeded()) {
        failure_ = exchange.answer.message + QStringLiteral("！");
        failureIcon_ = MessageIcon::Warning;
    } else {
        // Only an accepted batch counts, so numbers in a refused request are reported as not sent.
        sent_ += asked_;
    }
    asked_ = 0;
}

Outcome FreeTextSending::outcome(SmsLoginState& state) const
{
    if (!refusal_)
        return refusal_;
    if (overage_)
        state.remaining = RemainingCount(*overage_);
    // Part of a long list may have gone before the end: the operator learns how much.
    const QString howFar = sent_ == 0 || sent_ == total()
        ? QString()
        : QStringLiteral("已发送%1个号码，其余%2个号码没有发送。").arg(sent_).arg(total() - sent_);
    // A failure comes before a stop: if 100 of 250 numbers went and the second request failed, the
    // operator reads the reason followed by 100 sent and 150 not sent.
    if (!failure_.isEmpty())
        return Outcome::refused(failure_ + howFar, failureIcon_);
    if (sent_ < total())
        return Told(QStringLiteral("短信发送已停止：") + howFar);
    return Told(QStringLiteral("短信发送成功！"));
}

Outcome SendFreeText(SmsLoginState& state, const QString& numbers, const QString& text)
{
    FreeTextSending sending(state, numbers, text);
    while (std::optional<QByteArray> line = sending.nextLine())
        sending.take(AskGateway(state.gatewayAddress, std::move(*line)));
    return sending.outcome(state);
}

NumberCheck CheckMobileNumbers(const QString& numbers)
{
    if (numbers.trimmed().isEmpty())
        return {Outcome::refused(QStringLiteral("手机号码不能为空！"), MessageIcon::Error, kSmsNumbersField)};
    // Matched against the line as typed, so a blank before or after the 11 digits makes it wrong.
    static const QRegularExpression mobile(QStringLiteral("^[0-9]{11}$"));
    const QStringList lines = numbers.split(kLineBreak);
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty() || mobile.match(lines[i]).hasMatch())
            continue;
        // The index starts at 0 and counts empty lines too: a correct number, an empty line and
        // "123" give badLine 2.
        return {Outcome::refused(QStringLiteral("有不正确的手机号[%1]，请修改后再发送短信！").arg(lines[i]),
                                 MessageIcon::Error, kSmsNumbersField),
                i};
    }
    return {Told(QStringLiteral("检查完成，手机号码全部正确！"))};
}

Outcome SaveNoticeSwitches(Database& db, SmsLoginState& state, bool consumptionNotice, bool rechargeNotice)
{
    // The database is written first; if that throws, the switches in the state keep their old
    // values.
    db.ExecUpdateOne(QStringLiteral("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx"),
                     {{QStringLiteral("xfdx"), consumptionNotice}, {QStringLiteral("czdx"), rechargeNotice}});
    state.consumptionNotice = consumptionNotice;
    state.rechargeNotice = rechargeNotice;
    return Told(QStringLiteral("短信设置保存成功！"));
}
