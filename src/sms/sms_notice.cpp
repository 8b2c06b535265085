#include "sms/sms_notice.h"

#include "store/prompter.h"
#include "store/session.h"

QString SmsNoticeText(const QString& memberName, const QString& cardNumber, const QDateTime& at,
                      const QString& kind, Money amount, const QString& signature)
{
    const QString time = QStringLiteral("%1月%2日 %3")
                             .arg(at.date().month())
                             .arg(at.date().day())
                             .arg(at.time().toString(QStringLiteral("HH:mm")));
    return QStringLiteral("会员：%1(%2)于%3%4%5元【%6】")
        .arg(memberName, cardNumber, time, kind, amount.toFixed2(), signature);
}

void SendSmsNotice(const QString& mobile, const QString& text)
{
    Q_UNUSED(mobile);
    Q_UNUSED(text);
}

Outcome RechargeNoticeLoginRefusal(const QString& focus)
{
    const SmsLoginState& sms = CurrentSession().Sms;
    if (sms.rechargeNotice && sms.status == QStringLiteral("未登录"))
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
    if (!sms.consumptionNotice || phone.trimmed().isEmpty())
        return;
    if (sms.status == QStringLiteral("未登录")) {
        Prompter::current().tell(kSmsLoginFirst, MessageIcon::Warning);
        return;
    }
    SendSmsNotice(phone.trimmed(),
                  SmsNoticeText(memberName, cardNumber, CurrentSession().now(), kind, amount, sms.signature));
}
