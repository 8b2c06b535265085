#pragma once

#include "sales/settlement.h"
#include "ui/form_dialog.h"

#include <optional>

class QCheckBox;
class QLineEdit;

// "联合结帐": a bill paid partly in cash, from the card and by credit card.
class TlhjzForm : public FormDialog {
    Q_OBJECT
public:
    TlhjzForm();

    // Shows the amount due with no part ticked, modally; the parts once
    // "确定" found them adding up and the operator confirmed, nothing on "取消".
    std::optional<PaymentRecord> Pay(Money due, Money balance, bool cardEnabled);
    void Confirm();

private:
    struct Part {
        QCheckBox* box;
        QLineEdit* amount;
    };
    void tick(int part, bool on);
    CombinedEntry entry() const;

    QLineEdit* due_;
    Part parts_[3]; // cash, card, credit
    Money dueAmount_;
    Money balance_;
    PaymentRecord record_;
};
