#pragma once

#include "timing.h"

#include "members/checkout_member.h"
#include "sales/bill_lines.h"
#include "sales/settlement.h"

#include <QDateTime>

class Database;
class FloorConnection;
class TglossdeskDMForm;

// The member of the card as the checkout page holds it.
CheckoutMember BenchMember(Database& db, const QString& card);
// The generated goods n: its number and its bar code.
QString BenchGoodsCode(int goods);
QVariantList BenchGoodsCodes(const QList<int>& goods);
QString BenchBarcode(int goods);

// The cash window confirmed and the member password given, as the operator does.
class BenchCashPaid final : public PaymentChooser {
public:
    bool payCash(Money) override { return true; }
    std::optional<PaymentRecord> payCombined(Money, Money, bool) override { return std::nullopt; }
    std::optional<OnAccountEntry> putOnAccount(const QString&, const OnAccountEntry&, Money) override
    {
        return std::nullopt;
    }
};
class BenchNoPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// The floor of a booking's reading: the open lines with their goods, the
// points settings and the member's scheme.
void StepBookingReads(FloorConnection& floor, const QString& schemeName);
// The floor of a booking's goods lines: per goods, its stock moved by sign
// pieces and one line of 20.5 stored with that sign (1 a sale, -1 a return).
void StepBookedLines(FloorConnection& floor, const QString& number, const QString& card, const QDateTime& at,
                     const QList<int>& goods, int sign);

// The scheme rebate a sale of amount (a return: the negative refund to the
// card) books for the member of the card as it is stored now.
Money BenchRebate(Database& db, const QString& card, Money amount);
// The floor of a booking's rebate row, when it books one.
void StepBookedRebate(FloorConnection& floor, const QString& number, Money rebate);

// The counter's steps an operator waits for, on the member of that card:
// a line added by bar code, and a bill of ten lines settled.
QList<Figure> RunCounterOperations(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat);
