#pragma once

#include "sales/bill_lines.h"
#include "sales/settlement.h"
#include "ui/form_dialog.h"

#include <QStringList>

#include <optional>

class BillMemberHeader;
class DataGrid;
class GoodsListPanel;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class ScannerInput;
struct CheckoutMember;
struct RechargeResult;

// "会员消费": the bill of a member's purchase, from the goods scanned or
// picked to the payment; it also shows a stored consumption to change its
// remark, and an on-account bill to pay it.
class TzjhyxfForm : public FormDialog {
    Q_OBJECT
public:
    TzjhyxfForm();

    // Each opener fills the window from the member and the bill and shows it
    // modally; it returns what the settlement left once "收费确定" went
    // through, nothing when the window was closed or did not open (a
    // refusal, shown). The member gets its new state from the settlement.
    std::optional<SettlementResult> OpenNew(CheckoutMember& member);
    std::optional<SettlementResult> OpenForChange(CheckoutMember& member, const QString& consumptionNumber);
    std::optional<SettlementResult> OpenForRetrieval(CheckoutMember& member, const QString& onAccountBill);

    // After a recharge from "续费": the header shows the new balance and
    // points, and the card pays again.
    void AfterRecharge(const RechargeResult& result);

    // The window's actions, as its buttons and keys start them.
    void AddByBarcode();
    void ShowGoodsList();
    void AddFromGoodsList();
    void HideGoodsList();
    void Browse();
    void ChangeLinePrice();
    void DeleteLine();
    void Settle();

    // "关闭返回", Esc: closes the goods list when it is open, else the window.
    void reject() override;

    const OpenBill& bill() const { return bill_; }

signals:
    // "续费": the app checks the right and opens the recharge window.
    void rechargeRequested(const QString& cardNumber);

protected:
    void done(int result) override;

private:
    std::optional<SettlementResult> show(const Outcome& opened, CheckoutMember& member);
    void showHeader();
    void showTotals();
    void showLines();
    void addCode(const QString& code);
    void afterLineAdded(const LineEntry& entry);
    void takeScan(const QString& code);
    void addScannedCodes();
    void choosePayment(PaymentKind kind);
    void collectFields();

    BillMemberHeader* header_;
    QLineEdit* goodsBox_;
    QPushButton* query_;
    QPushButton* browse_;
    GoodsListPanel* goodsList_;
    DataGrid* lines_;
    QLabel* amountTotal_;
    QLineEdit* settlementAmount_;
    QLineEdit* yuanPerPoint_;
    QLineEdit* remark_;
    QDateEdit* date_;
    QButtonGroup* payment_;
    QRadioButton* paymentButtons_[5];
    QCheckBox* print_;
    QLineEdit* copies_;
    QPushButton* delete_;
    QPushButton* settle_;
    ScannerInput* scanner_;

    OpenBill bill_;
    CheckoutMember* member_ = nullptr;
    std::optional<SettlementResult> settled_;
    // Codes scanned while the focus was away from the goods box, in order:
    // added as soon as the bill window is on top again.
    QStringList scanned_;
    bool addingScans_ = false;
};
