#pragma once

#include <QGroupBox>

class QLabel;
struct CheckoutMember;
struct OpenBill;

// The member at the head of the bill and return windows ("会员信息"): card,
// name, level with its product rate, points, accumulated consumption and
// balance, each a value label after its caption.
class BillMemberHeader final : public QGroupBox {
public:
    BillMemberHeader();
    void show(const CheckoutMember& member, const OpenBill& bill);

private:
    QLabel* card_;
    QLabel* name_;
    QLabel* level_;
    QLabel* points_;
    QLabel* accumulated_;
    QLabel* balance_;
};
