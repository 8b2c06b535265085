#pragma once

#include "store/money.h"
#include "ui/form_dialog.h"

class QLineEdit;

// "付款": the cash a customer hands over for a bill and the change to give back.
class TxjjzForm : public FormDialog {
    Q_OBJECT
public:
    TxjjzForm();

    // Shows the amount due as paid, modally; true when "确定" found the
    // paid amount enough, false on "取消".
    bool Pay(Money due);
    void Confirm();

private:
    QLineEdit* due_;
    QLineEdit* paid_;
    QLineEdit* change_;
    Money dueAmount_;
};
