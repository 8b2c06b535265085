#pragma once

#include "reports/receipt_layouts.h"
#include "sales/bill_lines.h"
#include "store/money.h"
#include "store/outcome.h"

#include <QString>

#include <functional>
#include <optional>

class TglossdeskDMForm;
struct CheckoutMember;

// Settlement of the open bill ("收费确定") and the on-account bills. A
// settlement is one transaction: the consumption row, its goods lines, the
// stock, the member's balance, accumulated consumption, points, carried
// amount and level, the rebate, the commission rows, the on-account row and
// the removal of a retrieved on-account bill land together or not at all.
// The balance a card payment is checked against is read inside it.

// 收款方式 and 结帐状态 as stored.
inline const QString kPaidByCard = QStringLiteral("储值卡");
inline const QString kPaidInCash = QStringLiteral("现金");
inline const QString kPaidByCredit = QStringLiteral("信用卡");
inline const QString kPaidCombined = QStringLiteral("联合");
inline const QString kSettled = QStringLiteral("已结帐");
inline const QString kOnAccount = QStringLiteral("挂单");

inline const QString kBalanceShort = QStringLiteral("会员卡内余额不足，请选择其它消费方式！");

// The parts of a payment and its texts.
struct PaymentRecord {
    QString text;  // 收款方式
    QString state; // 结帐状态
    Money card;
    Money cash;
    Money credit;
};

// A new bill's settlement amount above its goods total is charged only
// after this question; one below zero is refused ("消费金额不能小于零！").
QString ChargeAboveTotalQuestion(Money amount, Money total);

// The cash window ("付款"): the change shown while the paid amount is typed
// (empty while it is no amount in whole cents), and its "确定": refused
// with "付款金额小于应付金额，请重新输入！" when paid < due, with
// "付款金额不能小于零，请重新输入！" for a negative amount, or with the
// not-a-number message.
QString CashChangeText(Money due, const QString& paidText);
Outcome CheckCashPayment(Money due, const QString& paidText);

// The combined window ("联合结帐"): which boxes are ticked and the amounts
// typed beside them.
struct CombinedEntry {
    bool cash = false;
    bool card = false;
    bool credit = false;
    QString cashAmount;
    QString cardAmount;
    QString creditAmount;
};
// Ticking a box proposes due − the other two amounts (texts that are no
// amount count as 0).
QString CombinedProposal(Money due, const QString& otherAmount, const QString& thirdAmount);
// "确定" before its question "确定要结帐吗？": the amounts must be whole
// cents, none below zero, and add up to due ("付款金额不等于结算金额，请重新输入！"); a card part
// above the balance is refused ("储值卡余额不足，请重新输入！"). On success
// the record holds the parts and the payment text ("联合", or the one kind
// ticked).
Outcome CheckCombinedPayment(Money due, Money balance, const CombinedEntry& entry, PaymentRecord& record);

// The on-account window ("挂帐单"): name, phone, address and remark, filled
// from the member and the bill's remark.
struct OnAccountEntry {
    QString name;
    QString phone;
    QString address;
    QString remark;
};
// Its question before it closes with success.
QString OnAccountQuestion(Money due);

// The sub-dialogs a settlement opens, supplied by the bill window. Each
// runs its dialog with the checks above and returns what was confirmed, or
// nothing when the operator cancelled (the settlement then stops with
// nothing written).
class PaymentChooser {
public:
    virtual ~PaymentChooser() = default;
    // "付款": true when confirmed with paid ≥ due.
    virtual bool payCash(Money due) = 0;
    // "联合结帐": the record checked by CheckCombinedPayment and confirmed.
    virtual std::optional<PaymentRecord> payCombined(Money due, Money balance, bool cardEnabled) = 0;
    // "挂帐单": the entry as typed, once its question was answered OK.
    virtual std::optional<OnAccountEntry> putOnAccount(const QString& cardNumber, const OnAccountEntry& proposed,
                                                       Money due) = 0;
};

// What the bill window and the checkout page show after a settlement.
struct SettlementResult {
    QString consumptionNumber;
    Money newBalance;
    Money newAccumulated;
    qint64 newPoints = 0;
    std::optional<QString> newLevel;          // when the points moved the member to another level
    std::optional<ConsumptionReceipt> receipt; // when "打印" is ticked (new bill)
};

// "收费确定" in the mode of the bill: a new bill books everything (and the
// on-account row when put on account); a change stores the remark only; a
// retrieval stores the payment of the on-account bill, lowers the balance
// by its card part and removes the on-account row. Refusals write nothing.
// After the commit it writes the member's new state into member, refreshes
// the member and goods rows of the lists that show them, and sends the
// consumption notice (new bill).
Outcome SettleBill(TglossdeskDMForm& dm, OpenBill& bill, CheckoutMember& member, PaymentChooser& chooser,
                   SettlementResult& result);

inline const QString kDeleteOnAccountQuestion = QStringLiteral("删除该单据将无法恢复，确定删除吗？");

// "删除" on the on-account tab (the right "挂帐删除" is checked by the
// opener): after the operator's yes, the consumption, its goods lines and
// the on-account row go in one transaction; stock, points, balance and
// commission rows stay as booked. An empty number does nothing.
Outcome DeleteOnAccountBill(TglossdeskDMForm& dm, const QString& onAccountBill, const std::function<bool()>& confirm);
