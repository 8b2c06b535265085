#pragma once

#include "members/ThymmForm.h"
#include "members/checkout_member.h"
#include "sales/bill_lines.h"

// The member password of a new bill or a return: the password window in its verify mode.
class MemberPasswordWindow final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember& member, const QString&) override { return AskMemberPassword(member.cardNumber); }
};
