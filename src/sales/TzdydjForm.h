#pragma once

#include "sales/bill_lines.h"
#include "ui/form_dialog.h"

#include <optional>

class QLabel;
class QLineEdit;

// "自定义单价": adds goods to the bill at a price and rate typed for this sale.
class TzdydjForm : public FormDialog {
    Q_OBJECT
public:
    TzdydjForm();

    // Shows the goods at its list price and the bill's rate for it, modally;
    // the added line once "确定" added it, nothing on "取消".
    std::optional<LineEntry> Open(OpenBill& bill, const ChosenGoods& goods);
    void Confirm();

private:
    QLabel* number_;
    QLabel* name_;
    QLabel* listPrice_;
    QLineEdit* rate_;
    QLineEdit* quantity_;
    QLineEdit* price_;
    OpenBill* bill_ = nullptr;
    ChosenGoods goods_;
    LineEntry entry_;
};
