#pragma once

#include "store/money.h"
#include "store/outcome.h"

#include <QDateTime>
#include <QString>

// The kinds of amount a notice tells of.
inline const QString kRechargeNotice = QStringLiteral("充值￥");
inline const QString kConsumptionNotice = QStringLiteral("消费￥");
inline const QString kReturnNotice = QStringLiteral("退货￥");

// The refusal of an operation that would notify while the gateway is not logged in.
inline const QString kSmsLoginFirst = QStringLiteral("请先登录再发短信！");

// "会员：张三(8001)于3月5日 09:07充值￥100.00元【晴岚】": the member, the
// time as month and day without leading zeros and hours and minutes with
// two digits, the kind, the amount in the "0.00" form and the signature.
QString SmsNoticeText(const QString& memberName, const QString& cardNumber, const QDateTime& at,
                      const QString& kind, Money amount, const QString& signature);

// Sends one notice to one mobile number through the gateway the operator
// logged in to, and tells the operator how it went ("短信发送成功！", the
// gateway's message + "！", or why the gateway could not be reached); the
// caller goes on with its own steps at once. Called only after the
// caller's booking has been committed: it throws nothing back, and the
// gateway is asked off the window's thread, so that one that does not
// answer holds nothing; the outcome is told on the window's thread when
// the gateway has answered or its timeout ran out. A success lowers the
// remaining count by one, never below 0.
void SendSmsNotice(const QString& mobile, const QString& text);

// Refused with "请先登录再发短信！" while recharge notices are on and the
// gateway is not logged in: checked before a recharge is booked.
Outcome RechargeNoticeLoginRefusal(const QString& focus = {});

// After a committed recharge: the recharge notice to the phone when the
// switch is on, the amount is not 0 and the phone is not empty.
void NotifyRecharge(const QString& phone, const QString& memberName, const QString& cardNumber, Money amount);

// After a committed settlement or return: the consumption notice (kind
// kConsumptionNotice or kReturnNotice) to the phone when the consumption
// switch is on and the phone is not empty. While the gateway is not logged
// in the operator is told "请先登录再发短信！" and nothing is sent. The
// booking stands whatever happens here.
void NotifyConsumption(const QString& phone, const QString& memberName, const QString& cardNumber,
                       const QString& kind, Money amount);
