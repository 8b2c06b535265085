/*
 * Runs the SMS window: logging in to the gateway, picking members' mobile numbers, sending a free
 * text and setting the notices. Each build function returns a page with its Tab order, and the
 * constructor joins them. OpenSmsWindow refills the fields and runs the dialog; done stops a
 * sending and clears up. Login and sending ask the gateway through AskGatewayAside and go on in
 * its callback, so loginUnderWay_ and sending_ hold the state in between. The login itself lives
 * in the session, and showState copies it to the status bar.
 */
#include "sms/TfsdxForm.h"

#include "members/TgjcxForm.h"
#include "sms/gateway_worker.h"
#include "members/member_records.h"
#include "sms/sms_account.h"
#include "sms/sms_members.h"
#include "sms/sms_sending.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kAccountPage = QStringLiteral("用户管理");
const QString kMembersPage = QStringLiteral("给会员发送短信");
const QString kNumbersPage = QStringLiteral("自定义号码发送短信");
const QString kSettingsPage = QStringLiteral("短信发送设置");

SmsLoginState& Sms()
{
    // A reference into the session, not a copy: what a login or logout changes through it outlasts
    // the window.
    return CurrentSession().Sms;
}

// A multi-line field whose label names it; Tab leaves it, as in every other field.
QPlainTextEdit* NamedText(const QString& objectName)
{
    auto* text = new QPlainTextEdit;
    text->setObjectName(objectName);
    text->setTabChangesFocus(true);
    MarkFreeText(text);
    return text;
}

// The order Tab walks the widgets in; Qt takes it only among the widgets
// of one window, so they are all in the dialog by then.
void TabChain(const QList<QWidget*>& widgets)
{
    // Links neighbours only, so four widgets make three calls, and a list of one or none makes no
    // call.
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i), widgets.at(i + 1));
}

QLabel* Hint(const QString& text)
{
    auto* hint = new QLabel(text);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #7a4a00;"));
    return hint;
}

} // namespace

TfsdxForm::TfsdxForm() : FormDialog(QStringLiteral("TfsdxForm"), QStringLiteral("发送短信"))
{
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    // Neither the pages' frame nor the tab bar (its focus proxy, which takes
    // its policy) takes the focus: Enter on a page's button reaches the
    // dialog, which presses it; Ctrl+Tab turns pages.
    pages_->setFocusPolicy(Qt::NoFocus);
    // One chain over the pages in their order: Tab goes round the fields
    // and buttons of the page shown, passing over the hidden pages.
    QList<QWidget*> tabOrder;
    // The order of this list fixes the page indexes: OpenSmsWindow and CopyNumbers turn to pages 0
    // and 2 by number, and firstFields_ is filled in step with it. Each page needs at least one
    // widget in its Tab order, as first() is taken from it.
    for (const auto& [page, caption] : { std::pair { buildAccountPage(), kAccountPage },
             std::pair { buildMembersPage(), kMembersPage }, std::pair { buildNumbersPage(), kNumbersPage },
             std::pair { buildSettingsPage(), kSettingsPage } }) {
        pages_->addTab(page.widget, caption);
        firstFields_ << page.tabOrder.first();
        tabOrder << page.tabOrder;
    }
    TabChain(tabOrder);
    // Connected only after the pages are in. Adding the first tab already emits currentChanged,
    // and enterPage would then look up a firstFields_ entry not yet there.
    connect(pages_, &QTabWidget::currentChanged, this, &TfsdxForm::enterPage);

    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    status_ = ValueLabel(QStringLiteral("loginStatus"));
    accountShown_ = ValueLabel(QStringLiteral("loginAccount"));
    remaining_ = ValueLabel(QStringLiteral("remaining"));
    remaining_->setStyleSheet(QStringLiteral("color: blue;"));
    for (QLabel* panel : {status_, accountShown_, remaining_}) {
        panel->setMinimumWidth(180);
        bar->addWidget(panel);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(bar);
    resize(760, 520);
    EnterMovesFocus(this);
}

TfsdxForm::Page TfsdxForm::buildAccountPage()
{
    auto* page = new QWidget;
    account_ = NamedField(kSmsAccountField);
    password_ = NamedField(kSmsPasswordField);
    // The gateway password is a secret: never shown, never copied out of the field.
    password_->setEchoMode(QLineEdit::Password);
    for (QLineEdit* field : {account_, password_})
        field->setMaximumWidth(280);
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("用户帐号："), account_);
    AddLabeledField(fields, QStringLiteral("用户密码："), password_);
    QPushButton* login = addButton(QStringLiteral("登录"));
    QPushButton* logout = addButton(QStringLiteral("注销"));
    connect(login, &QPushButton::clicked, this, &TfsdxForm::Login);
    connect(logout, &QPushButton::clicked, this, &TfsdxForm::Logout);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(login);
    buttons->addWidget(logout);
    buttons->addStretch(1);
    result_ = ValueLabel(QStringLiteral("loginResult"));
    result_->setStyleSheet(QStringLiteral("color: #c00000;"));
    fields->addRow(buttons);
    fields->addRow(result_);

    auto* box = new QVBoxLayout(page);
    box->addLayout(fields);
    box->addWidget(Hint(QStringLiteral("请输入短信网关的用户帐号和密码，登录后才能发送短信。登录只在本次运行中有效，"
                                       "密码不会保存。")));
    box->addStretch(1);
    return { page, { account_, password_, login, logout } };
}

TfsdxForm::Page TfsdxForm::buildMembersPage()
{
    auto* page = new QWidget;
    // The lambdas below capture this reference. They refer to the data module's view itself and
    // not to a local, so they still work after this function has returned.
    View& list = DM().ADODS_dxhy;
    members_ = new ListGroup(QStringLiteral("会员列表"), &list);
    members_->grid()->setObjectName(QStringLiteral("DBGrid1"));

    search_ = NamedField(QStringLiteral("smsMemberSearch"));
    MarkFreeText(search_);
    auto* searchRow = new QGridLayout;
    AddLabeledField(searchRow, 0, 0, QStringLiteral("输入会员卡号或姓名："), search_);
    QPushButton* find = addButton(QStringLiteral("查询"));
    QPushButton* advanced = addButton(QStringLiteral("高级查询"));
    // QPushButton::setMenu does not take ownership, so the menu gets the button as its parent and
    // is deleted with it.
    auto* menu = new QMenu(advanced);
    menu->addAction(QStringLiteral("显示所有有手机号的会员"), this,
                    [&list] { ShowMembersWithMobile(DM().mainADOC, list); });
    menu->addAction(QStringLiteral("显示当天生日的会员"), this,
                    [&list] { ShowBirthdayMembers(DM().mainADOC, list, CurrentSession().today()); });
    menu->addAction(QStringLiteral("综合查询"), this, [&list] { OpenAdvancedQuery(list); });
    advanced->setMenu(menu);
    searchRow->addWidget(find, 0, 2);
    searchRow->addWidget(advanced, 0, 3);
    searchRow->setColumnStretch(4, 1);
    connect(find, &QPushButton::clicked, this, [this, &list] { SearchSmsMembers(list, search_->text()); });
    // The cast is unchecked and relies on ListGroup laying itself out with a QVBoxLayout. Index 0
    // puts the search row above the grid.
    static_cast<QVBoxLayout*>(members_->layout())->insertLayout(0, searchRow);
    QPushButton* copy = members_->addButton(QStringLiteral("发送短信"), [this] { CopyNumbers(); });
    copy->setObjectName(QStringLiteral("copyNumbers"));

    auto* box = new QVBoxLayout(page);
    box->addWidget(members_);
    box->addWidget(Hint(QStringLiteral("“发送短信”把列表中会员的手机号加到“自定义号码发送短信”的号码中。")));
    return { page, { search_, find, advanced, members_->grid(), copy } };
}

TfsdxForm::Page TfsdxForm::buildNumbersPage()
{
    auto* page = new QWidget;
    numbers_ = NamedText(kSmsNumbersField);
    text_ = NamedText(kSmsTextField);
    auto* numbersLabel = new QLabel(QStringLiteral("手机号码："));
    NameAfterLabel(numbersLabel, numbers_);
    auto* textLabel = new QLabel(QStringLiteral("短信内容："));
    NameAfterLabel(textLabel, text_);
    QPushButton* check = addButton(QStringLiteral("检查手机号"));
    check->setFlat(true);
    check->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    check->setCursor(Qt::PointingHandCursor);
    connect(check, &QPushButton::clicked, this, &TfsdxForm::CheckNumbers);
    QPushButton* send = send_ = addButton(QStringLiteral("发送短信"));
    // Two buttons of this window have the caption “发送短信”: this one sends, the one on the members'
    // page only copies numbers. Their object names tell them apart.
    send->setObjectName(QStringLiteral("sendFreeText"));
    connect(send, &QPushButton::clicked, this, &TfsdxForm::SendText);
    stop_ = addButton(QStringLiteral("停止发送"));
    stop_->setObjectName(QStringLiteral("stopSending"));
    connect(stop_, &QPushButton::clicked, this, &TfsdxForm::StopSending);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("sendingProgress"));
    progress_->setAccessibleName(QStringLiteral("发送进度"));
    progress_->setFormat(QStringLiteral("已发送%v/%m个号码"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(numbersLabel, 0, 0);
    grid->addWidget(check, 0, 1, Qt::AlignRight);
    grid->addWidget(numbers_, 1, 0, 1, 2);
    grid->addWidget(Hint(QStringLiteral("每行一个手机号码，号码不能以0开头。")), 2, 0, 1, 2);
    grid->addWidget(textLabel, 0, 2);
    grid->addWidget(text_, 1, 2);
    grid->addWidget(Hint(QStringLiteral("短信内容须以“【签名】”结尾，连同签名不超过70个字。")), 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addStretch(0); // keeps the buttons on the right while no sending shows its progress
    buttons->addWidget(stop_);
    buttons->addWidget(send);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    // Needs send_, stop_ and progress_ to exist. No sending is under way yet, so it hides the stop
    // button and the progress bar; widgets hidden explicitly stay hidden when the window is shown.
    showSending();
    return { page, { numbers_, check, text_, stop_, send } };
}

TfsdxForm::Page TfsdxForm::buildSettingsPage()
{
    auto* page = new QWidget;
    consumptionNotice_ = new QCheckBox(QStringLiteral("会员消费后给会员发送短信通知"));
    rechargeNotice_ = new QCheckBox(QStringLiteral("会员充值后给会员发送短信通知"));
    for (QCheckBox* box : {consumptionNotice_, rechargeNotice_})
        box->setAccessibleName(box->text());
    QPushButton* save = addButton(QStringLiteral("保存"));
    // Stores the two boxes only. The signature below takes another way: done emits it when the
    // window closes.
    connect(save, &QPushButton::clicked, this, &TfsdxForm::SaveSwitches);
    signature_ = NamedField(QStringLiteral("signature"));
    signature_->setMaximumWidth(280);
    MarkFreeText(signature_);

    auto* fields = new QFormLayout;
    fields->addRow(consumptionNotice_);
    fields->addRow(rechargeNotice_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    fields->addRow(buttons);
    AddLabeledField(fields, QStringLiteral("设置签名："), signature_);
    auto* box = new QVBoxLayout(page);
    box->addLayout(fields);
    box->addWidget(Hint(QStringLiteral("签名加在每条通知短信的末尾，关闭本窗口时保存。")));
    box->addStretch(1);
    return { page, { consumptionNotice_, rechargeNotice_, save, signature_ } };
}

void TfsdxForm::enterPage(int index)
{
    // Qt moves the focus from the page left to the one entered, to the
    // field that last had it there; the operator starts each page at its top.
    QWidget* focus = focusWidget();
    // The focus is moved only when Qt has already put it inside the page entered. Otherwise it is
    // left to the code that turned the page, which sets it itself.
    if (focus && pages_->widget(index)->isAncestorOf(focus))
        firstFields_.at(index)->setFocus();
}

void TfsdxForm::OpenSmsWindow(const QStringList& numbers)
{
    const SmsLoginState& sms = Sms();
    account_->setText(sms.account);
    password_->setText(sms.password.text());
    signature_->setText(sms.signature);
    search_->clear();
    numbers_->clear();
    // The text starts out as the bare signature in its brackets, the ending the hint on the page
    // asks for; the operator types in front of it.
    text_->setPlainText(QStringLiteral("【") + sms.signature + QStringLiteral("】"));
    consumptionNotice_->setChecked(sms.consumptionNotice);
    rechargeNotice_->setChecked(sms.rechargeNotice);
    result_->clear();
    showState();
    View& list = DM().ADODS_dxhy;
    SetMemberListLayout(list);
    list.Open();
    // Without numbers the window opens for the login. With numbers it opens on the free-text page,
    // one number to a line, and the focus goes to the text. The focus is set after the page is
    // turned, so it prevails over enterPage, which would choose the numbers field.
    if (numbers.isEmpty()) {
        pages_->setCurrentIndex(0);
        account_->setFocus();
    } else {
        numbers_->setPlainText(numbers.join(u'\n'));
        pages_->setCurrentIndex(2);
        text_->setFocus();
    }
    exec();
}

void TfsdxForm::showState()
{
    status_->setText(SmsStatusText(Sms()));
    accountShown_->setText(SmsAccountText(Sms()));
    remaining_->setText(SmsRemainingText(Sms()));
}

void TfsdxForm::refuseOnItsPage(const Outcome& outcome)
{
    // The outcome names its field by object name. The page holding that field is turned to before
    // refuse is called, so the field is visible when it is handed over. Without a field name, or
    // with one not found here, the page stays as it is.
    QWidget* field = outcome.focus.isEmpty() ? nullptr : findChild<QWidget*>(outcome.focus);
    for (int i = 0; field && i < pages_->count(); ++i)
        if (pages_->widget(i)->isAncestorOf(field))
            pages_->setCurrentIndex(i);
    refuse(outcome, field);
}

void TfsdxForm::Login()
{
    if (loginUnderWay_)
        return; // the gateway has not answered the login before
    SmsLoginRequest request = PrepareSmsLogin(account_->text(), password_->text());
    // An Outcome tests true when nothing was refused, so this branch is the refused login, and no
    // request goes out.
    if (!request.refusal) {
        refuseOnItsPage(request.refusal);
        return;
    }
    loginUnderWay_ = true;
    result_->setText(QStringLiteral("正在登录…"));
    // The line is moved out of request before the lambda below copies request. The copy that waits
    // for the answer therefore does not hold the line as well.
    QByteArray line = std::exchange(request.line, {});
    AskGatewayAside(Sms().gatewayAddress, std::move(line), [this, request](const GatewayExchange& exchange) {
        QString resultLine;
        TakeSmsLogin(Sms(), request, exchange, resultLine);
        loginUnderWay_ = false;
        result_->setText(resultLine);
        showState();
    });
}

void TfsdxForm::Logout()
{
    QString line;
    SmsLogout(Sms(), line);
    account_->clear();
    password_->clear();
    result_->setText(line);
    showState();
}

void TfsdxForm::SaveSwitches()
{
    refuse(SaveNoticeSwitches(DM().mainADOC, Sms(), consumptionNotice_->isChecked(), rechargeNotice_->isChecked()));
}

void TfsdxForm::SendText()
{
    // Built in a local first: refused numbers or text leave sending_ empty and the buttons
    // unchanged.
    auto sending = std::make_unique<FreeTextSending>(Sms(), numbers_->toPlainText(), text_->toPlainText());
    if (!sending->refusal()) {
        refuseOnItsPage(sending->refusal());
        return;
    }
    sending_ = std::move(sending);
    showSending();
    // showSending has just disabled the button that was pressed, and a disabled widget cannot keep
    // the focus. The stop button, visible by now, takes it.
    stop_->setFocus();
    sendNext();
}

void TfsdxForm::StopSending()
{
    if (sending_)
        sending_->stop();
}

void TfsdxForm::sendNext()
{
    // One request is out at a time: the callback takes the answer, updates the progress and calls
    // sendNext again for the next line. When nextLine gives nothing, the code below ends the
    // sending.
    if (std::optional<QByteArray> line = sending_->nextLine()) {
        AskGatewayAside(Sms().gatewayAddress, std::move(*line), [this](const GatewayExchange& exchange) {
            // sending_ still exists here. It is reset only when no line is left to ask for, and
            // the disabled send button keeps a second sending from replacing it.
            sending_->take(exchange);
            showSending();
            sendNext();
        });
        return;
    }
    // The outcome is read before sending_ is dropped, and sending_ is dropped before showSending,
    // which takes an empty pointer as no sending. That enables the send button again, without
    // which it could not take the focus.
    const Outcome outcome = sending_->outcome(Sms());
    sending_.reset();
    showSending();
    send_->setFocus();
    refuseOnItsPage(outcome);
    showState();
}

void TfsdxForm::showSending()
{
    const bool underWay = sending_ != nullptr;
    send_->setEnabled(!underWay);
    stop_->setVisible(underWay);
    progress_->setVisible(underWay);
    if (underWay) {
        // The range goes first, because QProgressBar ignores a value outside its range. With 7 of
        // 40 sent the bar reads “已发送7/40个号码”.
        progress_->setRange(0, sending_->total());
        progress_->setValue(sending_->sent());
    }
}

void TfsdxForm::CheckNumbers()
{
    const NumberCheck check = CheckMobileNumbers(numbers_->toPlainText());
    refuse(check.outcome, numbers_);
    // badLine counts from 0, as text blocks do, so 2 marks the third line. Keeping the anchor at
    // the start of the block selects that line for retyping; a negative value marks none.
    if (check.badLine >= 0) {
        QTextCursor line(numbers_->document()->findBlockByNumber(check.badLine));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        numbers_->setTextCursor(line);
    }
}

void TfsdxForm::CopyNumbers()
{
    const BusyCursor waiting;
    // The numbers already typed are passed in and the returned text replaces the whole field, so
    // what becomes of them is decided in CopyMemberNumbers.
    numbers_->setPlainText(CopyMemberNumbers(DM().ADODS_dxhy, numbers_->toPlainText()));
    pages_->setCurrentIndex(2);
    numbers_->setFocus();
}

// Defined here because destroying the pointer in sending_ needs the complete FreeTextSending type,
// which this file's includes supply.
TfsdxForm::~TfsdxForm() = default;

// QDialog leads accepting, rejecting and closing from the title bar through done, so the clearing
// up here is met on each of these ways out.
void TfsdxForm::done(int result)
{
    // A sending goes on to the end of its request under way and then tells how far it got.
    StopSending();
    View& list = DM().ADODS_dxhy;
    list.clearFilter();
    list.Close();
    // Sent at each closing, whether or not the field was changed and whatever the result, with
    // blanks at both ends removed.
    emit signatureEntered(signature_->text().trimmed());
    // The field held the secret while the window was open; it holds nothing while hidden.
    password_->clear();
    // The base call comes last, since it hides the dialog and ends the exec() that OpenSmsWindow
    // is waiting in.
    FormDialog::done(result);
}

void OpenSmsWindow()
{
    Window<TfsdxForm>().OpenSmsWindow();
}
