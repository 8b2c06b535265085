#pragma once

#include "store/money.h"
#include "store/outcome.h"

#include <QString>

#include <functional>
#include <optional>

class Database;

// What the card windows show of a member.
struct CardSummary {
    QString cardNumber;
    QString name;
    QString scheme;
    QString level;
    Money balance;
    Money accumulated; // 累计消费
    QString status;
    QString otherInfo; // 其它信息
};

// The member row of a card number as typed; nothing when there is none.
std::optional<CardSummary> ReadCardSummary(Database& db, const QString& cardNumber);

// What the member password window does once the password matches.
enum class PasswordMode {
    Verify = 1,     // "验证密码": nothing more
    ReportLoss = 2, // "会员卡挂失": the card becomes "不可用"
    CancelLoss = 3, // "会员卡取消挂失": the card becomes "可用"
};

inline const QString kCardPasswordField = QStringLiteral("memberPassword");

// "确定" of the member password window. A refusal with an empty message
// (no such member) leaves the window as it is; done carries the success
// message of a loss report or its cancellation.
Outcome ConfirmMemberPassword(Database& db, const QString& cardNumber, const QString& typed, PasswordMode mode);

// The checks before the password window opens to report a loss or to cancel
// one: an empty message means no such member and nothing is said.
Outcome ReportCardLost(Database& db, const QString& cardNumber);
Outcome CancelCardLoss(Database& db, const QString& cardNumber);

// Opening the card change window: the member to show, or the refusal.
Outcome CardChangeOpening(Database& db, const QString& cardNumber, CardSummary& member);

struct CardChangeEntry {
    QString newCardNumber;
    QString oldPassword;
    QString newPassword;
    QString confirmation;
};

inline const QString kNewCardField = QStringLiteral("newCard");
inline const QString kOldCardPasswordField = QStringLiteral("oldPassword");
inline const QString kNewCardPasswordField = QStringLiteral("newPassword");

// Gives the member a new card number with a new password: the member row
// and its history (reminders, exchanges, recharges, counted recharges,
// consumptions, events, sold goods, commissions, open on-account bills) move
// to the new number in one transaction. The recommender of other members
// keeps the old number. A number that names on-account bills of no member is
// refused (LeftOnAccountBillsRefusal).
Outcome ChangeCard(Database& db, const QString& cardNumber, const CardChangeEntry& entry);

// Opening the transfer window: the source member to show, or the refusal.
Outcome TransferOpening(Database& db, const QString& cardNumber, CardSummary& source);

struct TransferEntry {
    QString sourceCard;
    QString targetCard;
    bool wholeBalance = true; // "全部金额"; else "指定金额" with amount
    QString amount;
};

inline const QString kTransferAmountField = QStringLiteral("transferAmount");

// Moves stored value from one card to another. The source card's state and
// the balances are read when "确定" is pressed and again inside the
// transaction that moves them: a card blocked meanwhile moves nothing, and an
// amount never comes from what the window showed when it opened. The source
// password is asked through verifySourcePassword (the password window,
// mode 1) before the transaction begins. A target card that no longer exists
// is refused and nothing moves.
Outcome TransferBalance(Database& db, const TransferEntry& entry, const std::function<bool()>& verifySourcePassword);
