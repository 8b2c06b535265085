#include "sms/sms_notice.h"

void SendSmsNotice(const QString& mobile, const QString& text)
{
    // The gateway client fills this in; until then no notice leaves the program.
    Q_UNUSED(mobile);
    Q_UNUSED(text);
}

QString SmsNoticeText(const QString& memberName, const QString& cardNumber, const QDateTime& at, const QString& kind,
                      Money amount, const QString& signature)
{
    // "3月5日 09:07": month and day without leading zeros, the time with them.
    const QString when = QStringLiteral("%1月%2日 %3")
                             .arg(at.date().month())
                             .arg(at.date().day())
                             .arg(at.time().toString(QStringLiteral("HH:mm")));
    return QStringLiteral("会员：%1(%2)于%3%4%5元【%6】")
        .arg(memberName, cardNumber, when, kind, amount.toFixed2(), signature);
}
