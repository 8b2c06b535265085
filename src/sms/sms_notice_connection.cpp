/*
 * Hands the login check and the recharge notice over as callbacks.
 */
#include "sms/sms_notice_connection.h"

#include "members/recharge_notice.h"
#include "sms/sms_notice.h"

void ConnectSmsNotices()
{
    ConnectRechargeNotices({RechargeNoticeLoginRefusal, NotifyRecharge});
}
