/*
 * Pins the full text that SmsNoticeText builds for a recharge and a return, so that a change in
 * punctuation, zero padding or money format fails.
 */
#include "sms/sms_notice.h"

#include <gtest/gtest.h>

TEST(SmsNoticeText, WritesMonthAndDayWithoutZerosAndTheTimeWithThem)
{
    // 1234500 units print as 123.45, so 10000 units make one yuan.
    EXPECT_EQ(SmsNoticeText(QStringLiteral("张三"), QStringLiteral("8001"), QDateTime(QDate(2026, 3, 5), QTime(9, 7)),
                            kRechargeNotice, Money::fromUnits(1234500), QStringLiteral("晴岚")),
              QStringLiteral("会员：张三(8001)于3月5日 09:07充值￥123.45元【晴岚】"));
    EXPECT_EQ(SmsNoticeText(QStringLiteral("李"), QStringLiteral("1"), QDateTime(QDate(2026, 12, 25), QTime(23, 59)),
                            kReturnNotice, Money(), QString()),
              QStringLiteral("会员：李(1)于12月25日 23:59退货￥0.00元【】"));
}
