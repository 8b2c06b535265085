/*
 * Asks for operator and password, and on success hides itself and opens the main window. The
 * chosen name is kept in the session from the moment the window is built, so the login check and
 * the main window read it from there. Hiding matters, because closing this window shuts the
 * database and ends the program.
 */
#include "app/TLoginForm.h"

#include "app/TmainForm.h"
#include "reminders/TmrtxForm.h"
#include "app/company_info.h"
#include "app/operators.h"
#include "store/session.h"
#include "app/splash.h"
#include "store/data_module.h"
#include "store/installation.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLoginForm::TLoginForm() : FormDialog(QStringLiteral("TLoginForm"), QStringLiteral("欢迎使用晴岚汽车俱乐部管理系统"))
{
    operators_ = new QComboBox;
    operators_->setEditable(false);
    password_ = new QLineEdit;
    password_->setEchoMode(QLineEdit::Password);

    auto* heading = new QLabel(QStringLiteral("晴岚汽车俱乐部管理系统"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #1f5f8b; padding: 8px;"));

    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("操作人员："), operators_);
    AddLabeledField(fields, QStringLiteral("操作密码："), password_);

    QPushButton* login = addButton(QStringLiteral("用户登录"));
    login->setDefault(true);
    QPushButton* quit = addButton(QStringLiteral("关闭系统"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(login);
    buttons->addWidget(quit);

    auto* notice = new QLabel(QStringLiteral("提示：超级用户的初始密码为 %1，请登录后立即在“更改密码”中修改。")
                                  .arg(InitialSuperUserPassword()));
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setMargin(6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(notice);
    setFixedWidth(400);

    operators_->addItems(OperatorNames(DM().mainADOC));
    // The first name was selected by addItems before the signal below was connected, so it has to
    // be stored by hand.
    CurrentSession().CurrentOperator = operators_->currentText();
    connect(operators_, &QComboBox::currentTextChanged, this,
            [](const QString& name) { CurrentSession().CurrentOperator = name; });
    // Activated fires only on a choice made by the user, so selecting a name in code leaves the
    // focus alone.
    connect(operators_, &QComboBox::activated, password_, [this] { password_->setFocus(); });
    connect(login, &QPushButton::clicked, this, &TLoginForm::Login);
    connect(quit, &QPushButton::clicked, this, &TLoginForm::close);
}

void TLoginForm::Login()
{
    Session& session = CurrentSession();
    const Outcome outcome = ::Login(DM().mainADOC, session.CurrentOperator, password_->text());
    if (!outcome) {
        // An unknown operator sends the choice back to the first name; other refusals only empty
        // the password. The test compares the message text, so a change of wording in Login must
        // be made here too.
        if (outcome.message == QStringLiteral("查无此人！")) {
            operators_->setCurrentIndex(0);
            session.CurrentOperator = operators_->currentText();
            refuse(outcome, operators_);
        } else {
            password_->clear();
            refuse(outcome, password_);
        }
        return;
    }
    // Not close(), which would run closeEvent() and end the program.
    hide();
    session.ShopName = LoadCompanyInfo(DM().mainADOC).name;
    TmainForm& main = Window<TmainForm>();
    main.ShowShop(session.ShopName);
    main.ShowOperator(session.CurrentOperator);
    main.OpenMaximized();
    GenerateDailyReminders();
}

void TLoginForm::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    CloseSplash();
    password_->setFocus();
}

// Escape calls reject(), which in a plain QDialog only hides the window. Going through close()
// reaches closeEvent() and so ends the run.
void TLoginForm::reject()
{
    close();
}

void TLoginForm::closeEvent(QCloseEvent* event)
{
    DM().mainADOC.Close();
    FormDialog::closeEvent(event);
    QCoreApplication::quit();
}
