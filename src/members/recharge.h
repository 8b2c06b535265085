#pragma once

#include "reports/receipt_layouts.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QString>

#include <optional>

class Database;

// Where a recharge window was opened from: the wording of a refusal and
// what the opener shows afterwards differ.
enum class RechargeCaller { MemberPage = 1, ConsumptionWindow = 2 };

// What the recharge window keeps from its opening.
struct RechargeMember {
    QString cardNumber;
    QString name;
    QString level;             // the level at opening: the recharge row and the receipt carry it
    QString schemeName;
    QString schemeDescription; // 优惠说明
    QString phone;
    double multiplier = 1;     // 优惠量: what a paid yuan credits
    int schemeKind = 0;        // 优惠编号
    QString balanceText;       // the balance in the general form + "元"
};

// The checks of opening the window for a card: the default card, the
// member's status, the member's scheme. A refusal with an empty message
// means the window does not open and nothing is said (no such member, no
// such scheme).
Outcome OpenRecharge(Database& db, const QString& cardNumber, RechargeCaller caller, RechargeMember& member);

inline const QString kPaidField = QStringLiteral("paid");
inline const QString kCreditedField = QStringLiteral("credited");

// "实际续费：" as it fills while "续费金额：" is typed: the paid amount times
// the multiplier to the cent, empty while the paid text is no amount in
// whole cents. A product beyond
// what Money holds is refused, never wrapped.
Outcome CreditedForPaid(const QString& paidText, double multiplier, QString& creditedText);

struct RechargeEntry {
    QString paid;
    QString credited;
    QString note;
    bool printReceipt = true;
};

// What a committed recharge leaves for its window.
struct RechargeResult {
    Money newBalance;
    qint64 newPoints = 0;
    std::optional<QString> newLevel;        // the level the points moved the member to
    std::optional<RechargeReceipt> receipt; // when the receipt is to be printed
};

// Credits the card: the balance and the points raised relative to what the
// row holds, the level following the points, the recharge row, all in one
// transaction; then the recharge notice, after the commit. Nothing is
// written on a refusal.
Outcome CommitRecharge(Database& db, const RechargeMember& member, const RechargeEntry& entry, RechargeResult& result);
