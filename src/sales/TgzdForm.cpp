/*
 * Asks who will pay a bill put on account. Put fills the fields with a proposal, runs the dialog
 * and reads the fields back. Confirm runs while the dialog is open and accepts it once the
 * operator has agreed to the amount.
 */
#include "sales/TgzdForm.h"

#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TgzdForm::TgzdForm() : FormDialog(QStringLiteral("TgzdForm"), QStringLiteral("挂帐单"))
{
    card_ = ValueLabel(QStringLiteral("cardNumber"));
    name_ = NamedField(QStringLiteral("name"));
    phone_ = NamedField(QStringLiteral("phone"));
    address_ = NamedField(QStringLiteral("address"));
    remark_ = NamedField(QStringLiteral("remark"));
    auto* fields = new QFormLayout;
    AddLabeledValue(fields, QStringLiteral("会员卡号："), card_);
    AddLabeledField(fields, QStringLiteral("会员姓名："), name_);
    AddLabeledField(fields, QStringLiteral("联系电话："), phone_);
    AddLabeledField(fields, QStringLiteral("地    址："), address_);
    AddLabeledField(fields, QStringLiteral("备    注："), remark_);
    for (QLineEdit* field : {name_, address_, remark_})
        MarkFreeText(field);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(addConfirmButtons([this] { Confirm(); }, QStringLiteral("挂单")));
    setFixedWidth(360);
    EnterMovesFocus(this);
}

std::optional<OnAccountEntry> TgzdForm::Put(const QString& cardNumber, const OnAccountEntry& proposed, Money due)
{
    // Kept for Confirm, which asks about this amount from inside exec.
    due_ = due;
    card_->setText(cardNumber);
    name_->setText(proposed.name);
    phone_->setText(proposed.phone);
    address_->setText(proposed.address);
    remark_->setText(proposed.remark);
    name_->setFocus();
    // With the proposed name selected, typing replaces it at once.
    name_->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return OnAccountEntry{name_->text(), phone_->text(), address_->text(), remark_->text()};
}

void TgzdForm::Confirm()
{
    // On a "no" the dialog stays open with everything typed, so the entry can be corrected or
    // cancelled.
    if (Prompter::current().ask(OnAccountQuestion(due_)))
        accept();
}
