#pragma once

#include "store/money.h"

#include <QDateTime>
#include <QString>

// Sends one notice text to a mobile number (or several, one per line)
// through the logged-in SMS gateway and tells the operator how it went. The
// caller has committed its booking before: a notice never waits on an open
// transaction.
void SendSmsNotice(const QString& mobile, const QString& text);

// The notice a member gets for a booking on his card: who, when, what
// ("充值￥", "消费￥", "退货￥"), the amount and the shop's signature.
QString SmsNoticeText(const QString& memberName, const QString& cardNumber, const QDateTime& at, const QString& kind,
                      Money amount, const QString& signature);
