#pragma once

#include "sales/bill_lines.h"
#include "sales/returns.h"
#include "ui/form_dialog.h"

#include <optional>

class BillMemberHeader;
class DataGrid;
class GoodsListPanel;
class QLabel;
class QLineEdit;
class QPushButton;
struct CheckoutMember;

// "会员退货": goods a member hands back, scanned or found in the goods list,
// refunded in cash or onto the card.
class ThythForm : public FormDialog {
    Q_OBJECT
public:
    ThythForm();

    // Opens a return for the member and shows it modally; what the return
    // booked once "确定" went through, nothing when the window was closed or
    // did not open (a refusal, shown). The member gets its new state.
    std::optional<ReturnResult> Open(CheckoutMember& member);

    // The window's actions, as its buttons and keys start them.
    void AddByBarcode();
    void ShowGoodsList();
    void AddFromGoodsList();
    void HideGoodsList();
    void DeleteLine();
    void Settle();

    // "取消", Esc: closes the goods list when it is open, else the window.
    void reject() override;

    const OpenBill& bill() const { return bill_; }

protected:
    void done(int result) override;

private:
    void afterLinesChanged();
    void collectFields();

    BillMemberHeader* header_;
    QLineEdit* goodsBox_;
    GoodsListPanel* goodsList_;
    DataGrid* lines_;
    QLabel* amountTotal_;
    QLineEdit* refund_;
    QLineEdit* yuanPerPoint_;
    QLineEdit* remark_;
    QPushButton* settle_;

    OpenBill bill_;
    CheckoutMember* member_ = nullptr;
    std::optional<ReturnResult> returned_;
};
