#pragma once

#include "sales/bill_lines.h"
#include "sales/picked_goods.h"
#include "ui/form_dialog.h"

class QLabel;
class QLineEdit;

// "修改单价": changes the rate and price of a line already on the bill.
class TxgdjForm : public FormDialog {
    Q_OBJECT
public:
    TxgdjForm();

    // Shows the line, modally; true once "确定" changed it.
    bool Open(OpenBill& bill, const PricedLine& line);
    void Confirm();

private:
    QLabel* name_;
    QLabel* unitPrice_;
    QLineEdit* rate_;
    QLineEdit* price_;
    OpenBill* bill_ = nullptr;
    PricedLine line_;
};
