/*
 * Composes the notice for a booked amount and has it sent to one mobile number. NotifyRecharge and
 * NotifyConsumption look at the switches and the login in the session's SMS state and pass the
 * finished text to SendSmsNotice, which posts it through AskGatewayAside; TellNoticeSent later
 * receives the exchange and reports it. RechargeNoticeLoginRefusal has to run before the booking,
 * because NotifyRecharge does not look at the login state itself.
 */
#include "sms/sms_notice.h"

#include "sms/gateway_protocol.h"
#include "sms/gateway_worker.h"
#include "sms/sms_account.h"
#include "sms/sms_sending.h"
#include "store/prompter.h"
#include "store/session.h"

QString SmsNoticeText(const QString& memberName, const QString& cardNumber, const QDateTime& at,
                      const QString& kind, Money amount, const QString& signature)
{
    const QString time = QStringLiteral("%1月%2日 %3")
                             .arg(at.date().month())
                             .arg(at.date().day())
                             .arg(at.time().toString(QStringLiteral("HH:mm")));
    // All six texts go into one arg call, so a "%1" inside a member's name or the signature is not
    // taken for a marker and replaced in turn.
    return QStringLiteral("会员：%1(%2)于%3%4%5元【%6】")
        .arg(memberName, cardNumber, time, kind, amount.toFixed2(), signature);
}

namespace {

// What the gateway said to a notice, told on the window's thread.
void TellNoticeSent(const GatewayExchange& sent)
{
    // The session is read when the answer arrives, so the count lowered is the one it holds then,
    // not the one from the moment of sending.
    SmsLoginState& sms = CurrentSession().Sms;
    if (!sent.failure.isEmpty()) {
        Prompter::current().tell(sent.failure + QStringLiteral("，短信发送失败！"), MessageIcon::Error);
    } else if (!sent.answer.succeeded()) {
        Prompter::current().tell(sent.answer.message + QStringLiteral("！"), MessageIcon::Warning);
    } else {
        // The gateway is not asked again: the count goes down by the one notice.
        sms.remaining = RemainingCount(sms.remaining, 1);
        Prompter::current().tell(QStringLiteral("短信发送成功！"), MessageIcon::Information);
    }
}

} // namespace

void SendSmsNotice(const QString& mobile, const QString& text)
{
    // The booking before it is committed and stays so: nothing here may throw back into it.
    try {
        const SmsLoginState& sms = CurrentSession().Sms;
        // The number and the text are checked together, before a request is built; one character
        // outside GBK stops the whole notice.
        if (const auto character = FirstCharacterOutsideGbk(mobile + text)) {
            Prompter::current().tell(OutsideGbkMessage(QStringLiteral("短信通知"), *character), MessageIcon::Error);
            return;
        }
        AskGatewayAside(sms.gatewayAddress, SendLine(sms.account, sms.password.text(), MobileLines(mobile), text),
                        TellNoticeSent);
    } catch (const std::exception& error) {
        Prompter::current().tell(QStringLiteral("短信发送失败：") + QString::fromUtf8(error.what()), MessageIcon::Error);
    }
}

Outcome RechargeNoticeLoginRefusal(const QString& focus)
{
    const SmsLoginState& sms = CurrentSession().Sms;
    if (sms.rechargeNotice && sms.status == kSmsLoggedOut)
        return Outcome::refused(kSmsLoginFirst, MessageIcon::Warning, focus);
    return Outcome::done();
}

void NotifyRecharge(const QString& phone, const QString& memberName, const QString& cardNumber, Money amount)
{
    const SmsLoginState& sms = CurrentSession().Sms;
    if (!sms.rechargeNotice || amount == Money() || phone.trimmed().isEmpty())
        return;
    SendSmsNotice(phone.trimmed(),
                  SmsNoticeText(memberName, cardNumber, CurrentSession().now(), kRechargeNotice, amount, sms.signature));
}

void NotifyConsumption(const QString& phone, const QString& memberName, const QString& cardNumber,
                       const QString& kind, Money amount)
{
    const SmsLoginState& sms = CurrentSession().Sms;
    // The switch and the phone are checked before the login, so a member without a phone causes no
    // login message.
    if (!sms.consumptionNotice || phone.trimmed().isEmpty())
        return;
    if (sms.status == kSmsLoggedOut) {
        Prompter::current().tell(kSmsLoginFirst, MessageIcon::Warning);
        return;
    }
    SendSmsNotice(phone.trimmed(),
                  SmsNoticeText(memberName, cardNumber, CurrentSession().now(), kind, amount, sms.signature));
}
