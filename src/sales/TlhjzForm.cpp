/*
 * Takes one payment split over cash, stored-value card and credit card. Pay resets the three parts
 * and runs the window. Ticking a box makes tick propose an amount from the sum due and the other
 * two fields. Confirm has the entry checked and the operator asked before it fills the record that
 * Pay returns. The parts are reached by index, so captions, field names and the enum must keep the
 * same order.
 */
#include "sales/TlhjzForm.h"

#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {
enum { kCash, kCard, kCredit };
}

TlhjzForm::TlhjzForm() : FormDialog(QStringLiteral("TlhjzForm"), QStringLiteral("联合结帐"))
{
    due_ = NamedField(QStringLiteral("due"));
    due_->setReadOnly(true);
    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, QStringLiteral("结算金额："), due_);
    const char* captions[] = {"用现金支付", "储值卡支付", "信用卡支付"};
    const char* names[] = {"cashAmount", "cardAmount", "creditAmount"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]));
        box->setAccessibleName(box->text());
        QLineEdit* amount = NamedField(QString::fromLatin1(names[i]));
        DecimalField(amount);
        amount->setAccessibleName(box->text() + QStringLiteral("金额"));
        fields->addWidget(box, i + 1, 0);
        fields->addWidget(amount, i + 1, 1);
        parts_[i] = {box, amount};
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { tick(i, on); });
    }
    layOut({fields}, [this] { Confirm(); }, 320);
    EnterMovesFocus(this);
}

std::optional<PaymentRecord> TlhjzForm::Pay(Money due, Money balance, bool cardEnabled)
{
    dueAmount_ = due;
    balance_ = balance;
    due_->setText(due.toGeneral());
    for (const Part& part : parts_) {
        // Clearing a ticked box already runs tick, but toggled is not emitted for a box that was
        // clear, so the amount is reset and disabled explicitly as well.
        part.box->setChecked(false);
        part.amount->setText(QStringLiteral("0"));
        part.amount->setEnabled(false);
    }
    parts_[kCard].box->setEnabled(cardEnabled);
    parts_[kCash].box->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return record_;
}

void TlhjzForm::tick(int part, bool on)
{
    QLineEdit* amount = parts_[part].amount;
    // The two remainders pick the other parts: for the card (1) they are 2 and 0, credit and cash.
    if (on)
        amount->setText(CombinedProposal(dueAmount_, parts_[(part + 1) % 3].amount->text(),
                                         parts_[(part + 2) % 3].amount->text()));
    else
        amount->setText(QStringLiteral("0"));
    amount->setEnabled(on);
}

CombinedEntry TlhjzForm::entry() const
{
    return {parts_[kCash].box->isChecked(), parts_[kCard].box->isChecked(), parts_[kCredit].box->isChecked(),
            parts_[kCash].amount->text(),   parts_[kCard].amount->text(),   parts_[kCredit].amount->text()};
}

void TlhjzForm::Confirm()
{
    PaymentRecord record;
    const Outcome outcome = CheckCombinedPayment(dueAmount_, balance_, entry(), record);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // Answering no leaves the window open with its entries, and record_ untouched.
    if (!Prompter::current().ask(QStringLiteral("确定要结帐吗？")))
        return;
    record_ = record;
    accept();
}
