/*
 * Keeps one program-wide set of notice steps and passes calls on to them; an unset step means no
 * refusal and no notice.
 */
#include "members/recharge_notice.h"

namespace {

RechargeNoticeSteps& ConnectedSteps()
{
    // Built on first use, whichever caller comes first.
    static RechargeNoticeSteps steps;
    return steps;
}

} // namespace

void ConnectRechargeNotices(RechargeNoticeSteps steps)
{
    ConnectedSteps() = std::move(steps);
}

Outcome RechargeNoticeRefusal(const QString& focus)
{
    const RechargeNoticeSteps& steps = ConnectedSteps();
    return steps.loginRefusal ? steps.loginRefusal(focus) : Outcome::done();
}

void NotifyRechargeBooked(const QString& phone, const QString& memberName, const QString& cardNumber, Money amount)
{
    if (const RechargeNoticeSteps& steps = ConnectedSteps(); steps.notify)
        steps.notify(phone, memberName, cardNumber, amount);
}
