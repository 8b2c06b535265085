/*
 * Collects the old password and the new one twice, and leaves the checks to ChangePassword, whose
 * outcome names the fields to empty and focus again. The window closes only when the change
 * succeeds.
 */
#include "app/TchangemmForm.h"

#include "app/operators.h"
#include "store/session.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TchangemmForm::TchangemmForm() : FormDialog(QStringLiteral("TchangemmForm"), QStringLiteral("更改密码"))
{
    auto* fields = new QFormLayout;
    for (auto [field, label] : {std::pair{&old_, "原密码："}, {&new_, "新密码："}, {&confirmation_, "确认密码："}}) {
        *field = new QLineEdit;
        (*field)->setEchoMode(QLineEdit::Password);
        AddLabeledField(fields, QString::fromUtf8(label), *field);
    }
    layOut({fields}, [this] { Confirm(); }, 320);

    EnterMovesFocus(this);
}

void TchangemmForm::Open()
{
    old_->clear();
    new_->clear();
    confirmation_->clear();
    // Fixed at opening, so Confirm() works on the operator for whom the window was shown.
    operator_ = CurrentSession().CurrentOperator;
    old_->setFocus();
    exec();
}

void TchangemmForm::Confirm()
{
    const Outcome outcome = ChangePassword(DM().mainADOC, operator_, old_->text(), new_->text(), confirmation_->text());
    if (outcome) {
        accept();
        return;
    }
    if (outcome.focus == kOldPasswordField) {
        old_->clear();
        refuse(outcome, old_);
    } else if (outcome.focus == kBothNewPasswordFields) {
        // Both entries go, since neither can be relied on when they are refused together; other
        // refusals keep what was typed.
        new_->clear();
        confirmation_->clear();
        refuse(outcome, new_);
    } else {
        refuse(outcome, new_);
    }
}
