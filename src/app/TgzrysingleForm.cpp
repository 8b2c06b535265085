/*
 * Collects a new operator's name and a password typed twice, and leaves the checks to AddOperator.
 * The window object is reused, so Open empties all three fields before each modal run. Confirm
 * accepts the dialog only when the outcome is good.
 */
#include "app/TgzrysingleForm.h"

#include "app/permissions.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TgzrysingleForm::TgzrysingleForm() : FormDialog(QStringLiteral("TgzrysingleForm"), QStringLiteral("操作人员"))
{
    name_ = new QLineEdit;
    MarkFreeText(name_);
    password_ = new QLineEdit;
    password_->setEchoMode(QLineEdit::Password);
    confirmation_ = new QLineEdit;
    confirmation_->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("操作人员："), name_);
    AddLabeledField(fields, QStringLiteral("操作密码："), password_);
    AddLabeledField(fields, QStringLiteral("确认密码："), confirmation_);

    layOut({fields}, [this] { Confirm(); }, 320);

    EnterMovesFocus(this);
}

int TgzrysingleForm::Open()
{
    name_->clear();
    password_->clear();
    confirmation_->clear();
    name_->setFocus();
    return exec();
}

void TgzrysingleForm::Confirm()
{
    const Outcome outcome = AddOperator(DM().mainADOC, name_->text(), password_->text(), confirmation_->text());
    if (outcome) {
        accept();
        return;
    }
    // The kind of refusal is recognised by its text, so both literals must equal AddOperator's
    // messages exactly. A duplicate name empties all three fields, a mismatch only the two
    // passwords; for another refusal nothing is cleared here.
    const bool duplicate = outcome.message == QStringLiteral("请输入不同的操作人员！");
    const bool mismatch = outcome.message == QStringLiteral("两次密码不同,请重新输入！");
    if (duplicate)
        name_->clear();
    if (duplicate || mismatch) {
        password_->clear();
        confirmation_->clear();
    }
    refuse(outcome, outcome.focus == kOperatorNameField ? name_ : password_);
}
