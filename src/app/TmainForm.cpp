#include "app/TmainForm.h"

#include "app/TLoginForm.h"
#include "app/TchangemmForm.h"
#include "app/TczszForm.h"
#include "app/TreloginForm.h"
#include "app/TsrfForm.h"
#include "app/TuserinfoForm.h"
#include "app/company_info.h"
#include "app/main_pages.h"
#include "app/manual.h"
#include "app/permissions.h"
#include "app/sms_startup.h"
#include "app/statistics_windows.h"
#include "maintenance/TbackupForm.h"
#include "maintenance/TrestoreForm.h"
#include "maintenance/TsjqlForm.h"
#include "maintenance/TsjysForm.h"
#include "maintenance/auto_backup.h"
#include "maintenance/backup_on_exit.h"
#include "members/MemberTreePage.h"
#include "reminders/TdqtxForm.h"
#include "sms/TfsdxForm.h"
#include "store/data_module.h"
#include "store/program_settings.h"
#include "store/session.h"
#include "ui/key_legend.h"
#include "ui/main_page.h"
#include "ui/tile_icon.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("晴岚汽车俱乐部管理系统");
// The restored size on a screen that has room for it.
constexpr QSize kRestoredSize(1200, 800);
// What the window manager's frame and title bar take around the window.
constexpr QSize kFrameAllowance(16, 40);

// Captions of the left panel's buttons in each mode; empty means hidden.
const char* const kLeftCaptions[5][5] = {
    { "消费开单", "会员统计", "", "", "" },
    { "会员管理", "会员多级显示", "", "", "" },
    { "事件提醒", "到期提醒", "", "", "" },
    { "会员卡设置", "商品设置", "其它设置", "积分设置", "员工设置" },
};

// The page that the first button of each mode shows.
constexpr int kFirstPage[] = { 0, 1, 3, 4 };

} // namespace

TmainForm::TmainForm()
{
    setObjectName(QStringLiteral("TmainForm"));
    setWindowTitle(kTitle);
    resize(kRestoredSize);

    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("pages"));
    for (MainPage* page : CreateMainPages())
        pages_->addWidget(page);

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildLeftPanel());
    layout->addWidget(pages_, 1);
    setCentralWidget(central);

    buildCommands();
    buildMenus();
    buildToolBar();

    const int widths[] = { 400, 160, 300 };
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel;
        statusPanels_[i]->setFixedWidth(widths[i]);
        statusPanels_[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        statusBar()->addWidget(statusPanels_[i]);
    }
    statusPanels_[0]->setText(QStringLiteral(" 欢迎使用晴岚汽车俱乐部管理系统"));
}

namespace {

// A caption with its mnemonic in the form Chinese menus show it: "系统维护(&M)".
QString WithMnemonic(const char* caption, char letter)
{
    return QStringLiteral("%1(&%2)").arg(QString::fromUtf8(caption), QChar::fromLatin1(letter));
}

// Menu and toolbar commands run from the event loop, not inside the trigger:
// most open a modal window, and a trigger sent from outside (a screen reader,
// a test driver) gets its answer before that window's loop starts.
template <class Effect> QAction* Command(QAction* action, QObject* context, Effect effect)
{
    // The context ties the connection's life to that object: once it is destroyed, the effect is
    // no longer called.
    QObject::connect(action, &QAction::triggered, context, effect, Qt::QueuedConnection);
    return action;
}

// The window's keys. None is a plain function key, which the checkout page on
// this window and the sales windows over it use, nor Ctrl+digit, which
// switches the checkout page's tabs: the toolbar's functions are Alt+digit in
// their order on the bar, the left panel's buttons Ctrl+Alt+digit in theirs.
QKeySequence LeftButtonKeys(int position)
{
    return QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + position));
}

} // namespace

// A command of the menus has a mnemonic, one of the toolbar alone none (0).
template <class Effect>
QAction* TmainForm::addCommand(const char* caption, char mnemonic, const QKeySequence& keys, Effect effect)
{
    const QString name = QString::fromUtf8(caption);
    auto* action = new QAction(mnemonic ? WithMnemonic(caption, mnemonic) : name, this);
    // The toolbar shows the caption alone; the menus underline the mnemonic and show the keys.
    action->setIconText(name);
    action->setShortcut(keys);
    action->setToolTip(keys.isEmpty() ? name : CaptionWithKey(name, keys));
    commands_.append(action);
    return Command(action, this, effect);
}

QAction* TmainForm::command(const char* caption) const
{
    for (QAction* action : commands_)
        if (action->iconText() == QString::fromUtf8(caption))
            return action;
    Q_ASSERT_X(false, "TmainForm::command", caption);
    return nullptr;
}

void TmainForm::buildCommands()
{
    const auto digit = [](int n) { return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)); };
    addCommand("消费开单", 'C', digit(1), [this] { SetMode(Consumption); });
    addCommand("会员管理", 'M', digit(2), [this] { SetMode(Members); });
    addCommand("事件提醒", 'R', digit(3), [this] { SetMode(Reminders); });
    addCommand("统计报表", 'T', digit(4), [] { OpenStatisticsHub(); });
    addCommand("短信群发", 0, digit(5), [] { OpenSmsWindow(); });
    addCommand("系统设置", 'S', digit(6), [this] { SetMode(Settings); });
    addCommand("更改密码", 0, digit(7), [] { Window<TchangemmForm>().Open(); });
    addCommand("用户信息", 0, digit(8), [] { Window<TuserinfoForm>().Open(); });
    addCommand("换班登录", 0, digit(9), [] { Window<TreloginForm>().Open(); });
    addCommand("退出系统", 0, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ExitProgram(); });
    addCommand("设置输入法", 'I', {}, [] { Window<TsrfForm>().Open(); });
    addCommand("操作手册", 'H', QKeySequence(Qt::Key_F1), [this] { OpenManual(); });
}

void TmainForm::buildMenus()
{
    QMenu* daily = menuBar()->addMenu(WithMnemonic("日常操作", 'D'));
    for (const char* caption : {"消费开单", "会员管理", "事件提醒", "统计报表", "系统设置"})
        daily->addAction(command(caption));

    QMenu* maintenance = menuBar()->addMenu(WithMnemonic("系统维护", 'M'));
    const auto openAfterRight = [this, maintenance](const char* item, char mnemonic, auto open) {
        const QString name = QString::fromUtf8(item);
        QAction* action = maintenance->addAction(WithMnemonic(item, mnemonic));
        action->setIconText(name);
        Command(action, this, [name, open] {
            if (CheckPermission(name))
                open();
        });
    };
    openAfterRight("操作权限", 'P', [] { Window<TczszForm>().Open(); });
    openAfterRight("数据备份", 'B', [] { Window<TbackupForm>().Open(); });
    openAfterRight("数据恢复", 'R', [] { Window<TrestoreForm>().Open(); });
    openAfterRight("数据压缩", 'C', [] { Window<TsjysForm>().Open(); });
    openAfterRight("数据清理", 'L', [] { Window<TsjqlForm>().Open(); });
    connect(&Window<TrestoreForm>(), &TrestoreForm::databaseReconnected, this, &TmainForm::AfterReconnection);
    connect(&Window<TsjysForm>(), &TsjysForm::databaseReconnected, this, &TmainForm::AfterReconnection);
    connect(&Window<TsjqlForm>(), &TsjqlForm::historyCleared, this, &TmainForm::EmptyCheckoutPage);
    for (const char* caption : {"设置输入法", "操作手册"})
        menuBar()->addAction(command(caption));
    // The menu bar shows a command's picture instead of its caption: the exit, pictured on the
    // toolbar, is a caption of its own here that runs the same command.
    QAction* exit = menuBar()->addAction(WithMnemonic("退出系统", 'X'));
    exit->setIconText(QStringLiteral("退出系统"));
    connect(exit, &QAction::triggered, command("退出系统"), &QAction::trigger);
}

void TmainForm::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    // Each picture shows a character of its caption on a tile of its own colour.
    auto add = [this, bar](const char* caption, const char* glyph, QRgb colour) {
        QAction* action = command(caption);
        action->setIcon(TileIcon(QString::fromUtf8(glyph), QColor(colour)));
        bar->addAction(action);
        // Tab reaches the buttons too, and Space presses the one it is on.
        bar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    };
    add("消费开单", "消", 0x2e8b57);
    add("会员管理", "会", 0x1f6fb2);
    add("事件提醒", "醒", 0xe08a1e);
    add("统计报表", "统", 0x7b4fb0);
    add("短信群发", "信", 0x1aa3a3);
    add("系统设置", "设", 0x5a6b7b);
    bar->addSeparator();
    add("更改密码", "密", 0xb8860b);
    add("用户信息", "户", 0x3c8dbc);
    add("换班登录", "换", 0x6b8e23);
    add("退出系统", "退", 0xc0392b);
}

QWidget* TmainForm::buildLeftPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("leftPanel"));
    panel->setFixedWidth(120);
    auto* layout = new QVBoxLayout(panel);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("leftButton%1").arg(i + 1));
        button->setMinimumHeight(56);
        layout->addWidget(button);
        leftButtons_[i] = button;
    }
    layout->addStretch(1);
    for (int i = 0; i < 5; ++i)
        PressOnKeys(leftButtons_[i], LeftButtonKeys(i), this);
    connect(leftButtons_[0], &QPushButton::clicked, this, &TmainForm::firstButtonClicked);
    connect(leftButtons_[1], &QPushButton::clicked, this, &TmainForm::secondButtonClicked);
    for (int i = 2; i < 5; ++i)
        connect(leftButtons_[i], &QPushButton::clicked, this, [this, i] { showPage(4 + i); });
    showButtonsOf(Consumption);
    return panel;
}

void TmainForm::SetMode(int mode)
{
    // The right is checked before anything changes, so a refusal leaves mode, captions and page as
    // they were. Menu and toolbar both come through here and need no check of their own.
    if (mode == Settings && !CheckPermission(QStringLiteral("系统设置")))
        return;
    mode_ = mode;
    showButtonsOf(mode);
    // Modes count from 1 and the tables from 0: Settings = 4 reads kFirstPage[3], which is page 4,
    // while Reminders = 3 gives page 3.
    showPage(kFirstPage[mode - 1]);
}

void TmainForm::showButtonsOf(int mode)
{
    for (int i = 0; i < 5; ++i) {
        const QString caption = QString::fromUtf8(kLeftCaptions[mode - 1][i]);
        leftButtons_[i]->setText(caption);
        leftButtons_[i]->setAccessibleName(caption);
        leftButtons_[i]->setToolTip(CaptionWithKey(caption, LeftButtonKeys(i)));
        leftButtons_[i]->setVisible(!caption.isEmpty());
    }
}

void TmainForm::firstButtonClicked()
{
    showPage(kFirstPage[mode_ - 1]);
}

void TmainForm::secondButtonClicked()
{
    switch (mode_) {
    case Consumption:
        OpenMemberSituation();
        break;
    case Members:
        showPage(2);
        // The cast is unchecked, so index 2 must hold the MemberTreePage. The tree is built anew
        // on each click.
        static_cast<MemberTreePage*>(page(2))->BuildReferralTree();
        break;
    case Settings:
        showPage(5);
        break;
    case Reminders:
        // Like the member situation above, this opens something beside the pages: the current page
        // and mode_ stay unchanged.
        Window<TdqtxForm>().Open();
        break;
    }
}

MainPage* TmainForm::page(int index) const
{
    return static_cast<MainPage*>(pages_->widget(index));
}

int TmainForm::currentPage() const
{
    return pages_->currentIndex();
}

void TmainForm::showPage(int index)
{
    pages_->setCurrentIndex(index);
}

void TmainForm::OpenMaximized()
{
    const QRect room = screen()->availableGeometry();
    // The allowance is taken off because setGeometry sizes the area inside the frame. A free area
    // of 1366x768 leaves 1350x728, so the size becomes 1200x728; 1920x1040 has room for the full
    // 1200x800. The minimum is applied last and therefore wins on a very small screen.
    const QSize size = kRestoredSize.boundedTo(room.size() - kFrameAllowance).expandedTo(minimumSizeHint());
    // Set before maximising, so that this is the geometry the window returns to when restored.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
    showMaximized();
}

void TmainForm::LoadStartupSettings()
{
    LoadSmsStartupState(CurrentSession().Sms, DM().mainADOC, ProgramSettings::forProgram());
    for (int i = 0; i < pages_->count(); ++i)
        page(i)->LoadStartupSettings();
    // Makes the consumption page current before the views are told to reload, since the shown page
    // is treated differently from the others.
    SetMode(Consumption);
    ReloadAllViews();
}

void TmainForm::ReloadAllViews()
{
    // kReloadOrder decides both the order and the membership: a page whose index is not listed
    // there is not told to reload.
    for (int index : kReloadOrder)
        page(index)->ReloadViewsWhenShown();
}

void TmainForm::AfterReconnection()
{
    ReloadAllViews();
    EmptyCheckoutPage();
}

void TmainForm::EmptyCheckoutPage()
{
    // The checkout page's own emptying (its member, bill and lists) is called here once that page exists.
}

void TmainForm::ShowShop(const QString& shopName)
{
    setWindowTitle(MainTitleAfterLogin(shopName));
    statusPanels_[2]->setText(ShopStatusText(shopName));
}

void TmainForm::ShowOperator(const QString& operatorName)
{
    statusPanels_[1]->setText(OperatorStatusText(operatorName));
}

QString TmainForm::statusText(int panel) const
{
    // Panels count from 1 here: 2 is the operator, 3 the shop. Any number outside 1 to 3 makes
    // at() throw std::out_of_range.
    return statusPanels_.at(panel - 1)->text();
}

bool TmainForm::ExitProgram()
{
    if (!Prompter::current().ask(QStringLiteral("您确定退出本系统吗？")))
        return false;
    exiting_ = true;
    hide();
    // The automatic backup of the database runs here, while nothing else uses it.
    AutoBackupShowingProgress(DM(), AutoBackupFolder(ProgramSettings::forProgram()), CurrentSession().today());
    Window<TLoginForm>().close();
    return true;
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    // Closing by the title bar asks the same question as the exit command; when the operator
    // declines, the event is ignored and the window stays.
    if (exiting_ || ExitProgram())
        event->accept();
    else
        event->ignore();
}

void TmainForm::OpenManual()
{
    // Looked up beside the executable, so the working directory the program was started from does
    // not matter.
    OpenManualFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("readme.htm")));
}
