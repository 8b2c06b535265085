#pragma once

#include "sales/settlement.h"
#include "ui/form_dialog.h"

#include <optional>

class QLabel;
class QLineEdit;

// "挂帐单": puts a bill on account, with the name, phone and address of
// whoever will pay it later.
class TgzdForm : public FormDialog {
    Q_OBJECT
public:
    TgzdForm();

    // Shows the proposed entry, modally; the entry as typed once the
    // operator confirmed the amount, nothing on "取消".
    std::optional<OnAccountEntry> Put(const QString& cardNumber, const OnAccountEntry& proposed, Money due);
    void Confirm();

private:
    QLabel* card_;
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* address_;
    QLineEdit* remark_;
    Money due_;
};
