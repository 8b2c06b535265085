#pragma once

#include "store/money.h"
#include "store/outcome.h"

#include <QString>

#include <functional>

// The SMS notice of a recharge. The members' operations book the recharge and
// the SMS gateway's client sends its notice; the client sits above the members
// (its group sending picks members), so it connects its two steps here when
// the program starts (ConnectSmsNotices) and the operations reach it through
// them. Before that, a recharge needs no gateway login and sends nothing.
struct RechargeNoticeSteps {
    std::function<Outcome(const QString& focus)> loginRefusal;
    std::function<void(const QString& phone, const QString& memberName, const QString& cardNumber, Money amount)>
        notify;
};
void ConnectRechargeNotices(RechargeNoticeSteps steps);

// Checked before a recharge is booked: the refusal of a recharge whose notice
// could not be sent, with the focus on the given field.
Outcome RechargeNoticeRefusal(const QString& focus = {});

// After a committed recharge: its notice to the member's phone.
void NotifyRechargeBooked(const QString& phone, const QString& memberName, const QString& cardNumber, Money amount);
