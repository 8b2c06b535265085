/*
 * Asks for a card's password and reports a plain yes or no. Ask stores the mode and fills the
 * labels, then blocks in exec; Confirm, run by the button meanwhile, sends card, password and mode
 * to ConfirmMemberPassword and accepts the window on success. Ask turns that acceptance into true.
 */
#include "members/ThymmForm.h"

#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString Caption(PasswordMode mode)
{
    switch (mode) {
    case PasswordMode::ReportLoss:
        return QStringLiteral("会员卡挂失");
    case PasswordMode::CancelLoss:
        return QStringLiteral("会员卡取消挂失");
    // Verify has no caption of its own in the switch and takes the one after it.
    case PasswordMode::Verify:
        break;
    }
    return QStringLiteral("验证密码");
}

} // namespace

ThymmForm::ThymmForm() : FormDialog(QStringLiteral("ThymmForm"), QStringLiteral("会员密码"))
{
    card_ = ValueLabel(QStringLiteral("cardNumber"));
    name_ = ValueLabel(QStringLiteral("memberName"));
    password_ = NamedField(kCardPasswordField);
    password_->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    AddLabeledValue(fields, QStringLiteral("会员卡号："), card_);
    AddLabeledValue(fields, QStringLiteral("会员姓名："), name_);
    AddLabeledField(fields, QStringLiteral("会员密码："), password_);
    layOut({fields}, [this] { Confirm(); }, 300);
    EnterMovesFocus(this);
}

bool ThymmForm::Ask(const QString& cardNumber, PasswordMode mode)
{
    mode_ = mode;
    setWindowTitle(Caption(mode));
    const std::optional<CardSummary> member = ReadCardSummary(DM().mainADOC, cardNumber);
    // Confirm reads the number back from this label, so it must hold a usable number even when no
    // member was found. Then the trimmed argument is shown with an empty name.
    card_->setText(member ? member->cardNumber : cardNumber.trimmed());
    name_->setText(member ? member->name : QString());
    password_->clear();
    password_->setFocus();
    // Accepted comes from Confirm alone, so closing the window in another way answers false.
    return exec() == QDialog::Accepted;
}

void ThymmForm::Confirm()
{
    const Outcome outcome = ConfirmMemberPassword(DM().mainADOC, card_->text(), password_->text(), mode_);
    // A refusal goes to the password field and keeps Ask waiting, so another password can be
    // tried.
    if (!outcome) {
        refuse(outcome, password_);
        return;
    }
    // An outcome may succeed without a message; then the window closes with no further notice.
    if (!outcome.message.isEmpty())
        Prompter::current().tell(outcome.message, MessageIcon::Information);
    accept();
}

bool AskMemberPassword(const QString& cardNumber)
{
    return Window<ThymmForm>().Ask(cardNumber, PasswordMode::Verify);
}
