/*
 * Takes the cash payment for a bill and shows the change while the paid amount is typed. Pay
 * proposes the exact amount due, and Confirm accepts only when CheckCashPayment passes.
 */
#include "sales/TxjjzForm.h"

#include "sales/settlement.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QLineEdit>

TxjjzForm::TxjjzForm() : FormDialog(QStringLiteral("TxjjzForm"), QStringLiteral("付款"))
{
    due_ = NamedField(QStringLiteral("due"));
    due_->setReadOnly(true);
    paid_ = NamedField(QStringLiteral("paid"));
    DecimalField(paid_, {});
    change_ = NamedField(QStringLiteral("change"));
    change_->setReadOnly(true);
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("应付金额："), due_);
    AddLabeledField(fields, QStringLiteral("付款金额："), paid_);
    AddLabeledField(fields, QStringLiteral("找零金额："), change_);
    layOut({fields}, [this] { Confirm(); }, 300);
    connect(paid_, &QLineEdit::textChanged, this, [this] { change_->setText(CashChangeText(dueAmount_, paid_->text())); });
    // The paid amount is the only field: Enter in it is "确定", the dialog's default.
    connect(paid_, &QLineEdit::returnPressed, this, &TxjjzForm::Confirm);
}

bool TxjjzForm::Pay(Money due)
{
    // Stored before the fields are filled, because writing the paid text can run the change
    // calculation, which uses it.
    dueAmount_ = due;
    due_->setText(due.toGeneral());
    paid_->setText(due.toGeneral());
    // Needed when the paid text stays the same: after a bill of 30 paid with 50, a bill of 50 sets
    // "50" again, textChanged is not emitted, and the earlier change would remain.
    change_->setText(QStringLiteral("0"));
    paid_->selectAll();
    paid_->setFocus();
    return exec() == QDialog::Accepted;
}

void TxjjzForm::Confirm()
{
    const Outcome outcome = CheckCashPayment(dueAmount_, paid_->text());
    if (!outcome) {
        refuse(outcome, paid_);
        paid_->selectAll();
        return;
    }
    accept();
}
