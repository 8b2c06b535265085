/*
 * Moves a member to a new card through one modal window. Open lets CardChangeOpening check the
 * card and fill the summary; Confirm hands the four typed texts to ChangeCard, which decides, and
 * closes the window when it agrees. The number found in Open stays in cardNumber_ until Confirm
 * needs it, so Confirm relies on Open having run.
 */
#include "members/ThyhkForm.h"

#include "members/card_number.h"
#include "members/card_menu.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

QLineEdit* PasswordField(const QString& objectName)
{
    QLineEdit* field = NamedField(objectName);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

ThyhkForm::ThyhkForm()
    : FormDialog(QStringLiteral("ThyhkForm"), QStringLiteral("会员换卡")),
      member_({CardField::Number, CardField::Name, CardField::Scheme, CardField::Level, CardField::Balance,
               CardField::Accumulated},
              AmountForm::Fixed2)
{
    newCard_ = NamedField(kNewCardField);
    oldPassword_ = PasswordField(kOldCardPasswordField);
    newPassword_ = PasswordField(kNewCardPasswordField);
    confirmation_ = PasswordField(QStringLiteral("confirmation"));
    auto* entry = new QFormLayout;
    AddLabeledField(entry, QStringLiteral("新的卡号："), newCard_);
    AddLabeledField(entry, QStringLiteral("旧卡密码："), oldPassword_);
    AddLabeledField(entry, QStringLiteral("新卡密码："), newPassword_);
    AddLabeledField(entry, QStringLiteral("确认密码："), confirmation_);
    layOut({member_.layout(), entry}, [this] { Confirm(); }, 320);
    EnterMovesFocus(this);
}

void ThyhkForm::Open(const QString& cardNumber)
{
    CardSummary member;
    const Outcome opened = CardChangeOpening(DM().mainADOC, cardNumber, member);
    if (!opened) {
        refuse(opened);
        return;
    }
    // Taken from the summary just read, not from the argument, so that Confirm works on the number
    // shown in the window.
    cardNumber_ = member.cardNumber;
    member_.show(member);
    for (QLineEdit* field : {newCard_, oldPassword_, newPassword_, confirmation_})
        field->clear();
    newCard_->setFocus();
    exec();
}

void ThyhkForm::Confirm()
{
    // The members are filled by position from four plain texts, so a changed order would still
    // compile and could send a password as the card number.
    const CardChangeEntry entry{newCard_->text(), oldPassword_->text(), newPassword_->text(), confirmation_->text()};
    const Outcome outcome = ChangeCard(DM().mainADOC, cardNumber_, entry);
    // A refusal leaves the window open, so the operator can correct the entry and confirm again.
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // The member's row leaves its place under the old number for the new one.
    RefreshMemberRows({cardNumber_, TrimmedCardNumber(entry.newCardNumber)});
    Prompter::current().tell(outcome.message, MessageIcon::Information);
    accept();
}
