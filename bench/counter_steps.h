#pragma once

#include "members/checkout_member.h"
#include "members/recharge.h"
#include "sales/bill_lines.h"

#include <QList>
#include <QString>

class TglossdeskDMForm;

// What an operator waits for at the counter, on the member of one card,
// through the data module of either engine: the benchmark times these
// against their floor on the file, and on the server against the file.
class CounterSteps {
public:
    // The member, and the member and goods lists opened.
    CounterSteps(TglossdeskDMForm& dm, const QString& card);

    // The card typed with Enter: the member, then its lists as they open.
    void LoadMember();
    // An empty bill of the member opened, its grid shown, to take lines.
    void StartBill();
    // A scan: the goods found by its bar code, the line added to the open
    // bill and shown in the bill's grid.
    void AddLine(int goods);
    // A fresh bill of the member with the ten lines of TenLineGoods(), to be
    // paid in cash; its consumption number, as the settlement will draw it.
    QString StartTenLineBill();
    // The open bill settled in cash, the member's and the goods' rows of
    // their lists read again; false when refused.
    bool Settle();
    // 100 paid and 120 credited to the card, its member list row read again.
    void Recharge();

    const CheckoutMember& member() const { return member_; }
    const OpenBill& bill() const { return bill_; }
    static const QList<int>& TenLineGoods();

private:
    TglossdeskDMForm& dm_;
    QString card_;
    CheckoutMember member_;
    OpenBill bill_;
    RechargeMember recharged_;
};
