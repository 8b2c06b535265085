#pragma once

#include "members/card_number.h"
#include "store/money.h"

#include <QString>

#include <optional>

// The member the checkout page serves: the one card every sale of the counter
// takes its identity and card state from, and writes its new state back into
// after the sale has committed. An empty card number means no member is chosen.
struct CheckoutMember {
    QString cardNumber;
    QString name;
    QString schemeName;
    QString levelName;
    QString status;
    QString phone;
    QString address;
    QString otherInfo;
    QString plate;
    QString carColour;
    QString mileage;
    QString model;
    QString remark;
    QString photoPath;
    // The counters; nothing when the row they come from is missing (the
    // walk-in row of a damaged database), and then no sale can start.
    std::optional<Money> balance;
    std::optional<Money> accumulated;
    std::optional<qint64> points;
    std::optional<qint64> usesLeft;

    bool chosen() const { return !cardNumber.isEmpty(); }
    bool isWalkIn() const { return cardNumber == kDefaultMemberCard; }
};
