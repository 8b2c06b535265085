#pragma once

#include "core_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"

#include "members/checkout_member.h"
#include "sales/bill_lines.h"
#include "sales/refund_method.h"

#include <gtest/gtest.h>

#include <functional>

// The refund method window as a test answers it.
class ScriptedRefund final : public RefundMethodChooser {
public:
    std::optional<RefundMethod> choose() override
    {
        ++asked;
        if (duringDialog)
            duringDialog();
        return answer;
    }
    std::optional<RefundMethod> answer = RefundMethod::Card;
    std::function<void()> duringDialog;
    int asked = 0;
};

class AcceptedPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// A shop where sales are taken back: points at consumption (10 yuan a
// point, from the first yuan), a service with a commission (S01 精洗 50,
// bar code 6900001), a product (P01 洗车液 30, 20 in stock, bar code
// 6900002), a special points goods (P02 香波 20, 3 points a piece), and the
// member 1001 on the kind-2 scheme 消费返现 (10 yuan per full 100) with 100
// on the card, 250 accumulated and 40 points.
class TakingBack : public ::testing::Test {
protected:
    TakingBack();

    Database& db() { return folder.db(); }
    // The member as the checkout page loads it.
    CheckoutMember Loaded(const QString& card);
    // The return or bill lines: goods number and quantity text, through the goods list.
    void AddLines(const QList<std::pair<QString, QString>>& lines);
    // The sums the sales must leave as they found them: every member's
    // balance, points and uses left, every counted service's uses, every goods' stock.
    QString Sums();

    ProgramFolder folder;
    ScriptedPrompter prompter;
    AcceptedPassword password;
    ScriptedRefund refund;
    CheckoutMember member;
    OpenBill bill;
};

inline const QString kMemberCard = QStringLiteral("1001");
