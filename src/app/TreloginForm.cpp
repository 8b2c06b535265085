/*
 * Lets another operator take over without restarting the program. Open refills the operator list
 * from the database each time, so operators added or deleted meanwhile are reflected. Relogin
 * leaves the decision to ShiftChange and, only on success, updates the session and the main
 * window's status bar before closing.
 */
#include "app/TreloginForm.h"

#include "app/TmainForm.h"
#include "app/operators.h"
#include "store/session.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TreloginForm::TreloginForm() : FormDialog(QStringLiteral("TreloginForm"), QStringLiteral("换班登录"))
{
    operators_ = new QComboBox;
    password_ = new QLineEdit;
    password_->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("操作人员："), operators_);
    AddLabeledField(fields, QStringLiteral("操作密码："), password_);

    QPushButton* login = addButton(QStringLiteral("登录"));
    QPushButton* cancel = addButton(QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(login);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedWidth(320);

    // activated is sent only for a choice made by the user, so refilling the list in Open does not
    // move the focus to the password.
    connect(operators_, &QComboBox::activated, password_, [this] { password_->setFocus(); });
    connect(login, &QPushButton::clicked, this, &TreloginForm::Relogin);
    connect(cancel, &QPushButton::clicked, this, &TreloginForm::reject);
    EnterMovesFocus(this);
}

void TreloginForm::Open()
{
    operators_->clear();
    operators_->addItems(OperatorNames(DM().mainADOC));
    password_->clear();
    operators_->setFocus();
    exec();
}

void TreloginForm::Relogin()
{
    const QString name = operators_->currentText();
    const Outcome outcome = ShiftChange(DM().mainADOC, name, password_->text());
    if (!outcome) {
        // The chosen operator stays selected after a refusal; only the password has to be typed
        // again.
        password_->clear();
        refuse(outcome, password_);
        return;
    }
    CurrentSession().CurrentOperator = name;
    Window<TmainForm>().ShowOperator(name);
    accept();
}
