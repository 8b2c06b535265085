#include "fake_programs.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "members/MemberPage.h"
#include "store/session.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

// The main window by the keys alone: every function of its toolbar, menus and
// left panel has a key, and no key of a window does two things.

namespace {

class MainWindowKeys : public ::testing::Test {
protected:
    MainWindowKeys()
    {
        CreateAllWindows();
        // The manual opens through the desktop's opener, which here notes the file it was given.
        desktop.add(QStringLiteral("xdg-open"), QStringLiteral("echo \"$1\" > '%1'").arg(openedManual()));
    }
    void SetUp() override
    {
        main.resize(1024, 768);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override { main.hide(); }
    QString openedManual() const { return desktop.filePath(QStringLiteral("opened")); }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    FakePrograms desktop;
    TmainForm& main = Window<TmainForm>();
};

// What the keys started: the window they opened (closed again at once), else
// the page the main window shows.
struct Outcome {
    QString window;
    int page = -1;
};

Outcome Press(TmainForm& main, const QKeySequence& keys)
{
    Outcome outcome;
    // A window the keys open runs its own event loop; it is seen and closed from inside that loop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&outcome, &main] {
        QWidget* opened = QApplication::activeModalWidget();
        if (!opened && QApplication::activeWindow() != &main)
            opened = QApplication::activeWindow();
        if (opened && outcome.window.isEmpty()) {
            outcome.window = opened->objectName();
            opened->close();
        }
    });
    watch.start(10);
    PressKeys(keys);
    // Long enough for the command to run from the event loop and its window to show.
    QTest::qWait(100);
    EXPECT_TRUE(QTest::qWaitFor([&main] { return !QApplication::activeModalWidget() && main.isActiveWindow(); }))
        << "the main window is active again";
    outcome.page = main.currentPage();
    return outcome;
}

} // namespace

TEST_F(MainWindowKeys, EveryFunctionOfTheToolbarMenusAndLeftPanelOpensByItsKey)
{
    struct Case {
        const char* keys;
        const char* window; // the window opened, empty when the key shows a page
        int page;           // the page shown after it
    };
    const Case cases[] = {
        // The toolbar, in its order.
        {"Alt+2", "", 1},
        {"Alt+3", "", 3},
        {"Alt+6", "", 4},
        {"Alt+1", "", 0},
        {"Alt+4", "TtjbbForm", 0},
        {"Alt+5", "TfsdxForm", 0},
        {"Alt+7", "TchangemmForm", 0},
        {"Alt+8", "TuserinfoForm", 0},
        {"Alt+9", "TreloginForm", 0},
        // The menus, by their mnemonics.
        {"Alt+D, M", "", 1},
        {"Alt+D, R", "", 3},
        {"Alt+D, S", "", 4},
        {"Alt+D, C", "", 0},
        {"Alt+D, T", "TtjbbForm", 0},
        {"Alt+M, P", "TczszForm", 0},
        {"Alt+M, B", "TbackupForm", 0},
        {"Alt+M, R", "TrestoreForm", 0},
        {"Alt+M, C", "TsjysForm", 0},
        {"Alt+M, L", "TsjqlForm", 0},
        {"Alt+I", "TsrfForm", 0},
        // The left panel's buttons in each mode.
        {"Alt+1, Ctrl+Alt+2", "ThyqktjForm", 0},
        {"Alt+2, Ctrl+Alt+2", "", 2},
        {"Ctrl+Alt+1", "", 1},
        {"Alt+3, Ctrl+Alt+2", "TdqtxForm", 3},
        {"Alt+6, Ctrl+Alt+2", "", 5},
        {"Ctrl+Alt+3", "", 6},
        {"Ctrl+Alt+4", "", 7},
        {"Ctrl+Alt+5", "", 8},
        {"Ctrl+Alt+1", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Outcome outcome = Press(main, QKeySequence(QString::fromUtf8(c.keys)));
        EXPECT_EQ(outcome.window.toStdString(), c.window);
        EXPECT_EQ(outcome.page, c.page);
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(MainWindowKeys, TheExitAsksByItsKeyAndItsMenuAndTheManualOpensByF1)
{
    for (const char* keys : {"Ctrl+Q", "Alt+X"}) {
        SCOPED_TRACE(keys);
        prompter.messages.clear();
        prompter.answers = {false};
        Press(main, QKeySequence(QString::fromUtf8(keys)));
        EXPECT_EQ(prompter.lastText(), QStringLiteral("您确定退出本系统吗？"));
        EXPECT_TRUE(main.isVisible());
    }
    for (const char* keys : {"F1", "Alt+H"}) {
        SCOPED_TRACE(keys);
        QFile::remove(openedManual());
        Press(main, QKeySequence(QString::fromUtf8(keys)));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(openedManual()); })) << "the manual did not open";
        QFile opened(openedManual());
        ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
        EXPECT_TRUE(opened.readAll().trimmed().endsWith("readme.htm"));
    }
}

// The member page opens with the focus in its search field, ready for a card number.
TEST_F(MainWindowKeys, TheMemberPageOpensOnItsSearchField)
{
    for (const char* keys : {"Alt+2", "Alt+1, Alt+D, M"}) {
        SCOPED_TRACE(keys);
        Press(main, QKeySequence(QString::fromUtf8(keys)));
        auto* members = qobject_cast<MemberPage*>(main.page(1));
        ASSERT_TRUE(members);
        EXPECT_TRUE(QTest::qWaitFor([members] { return Focused() == members->searchField(); }))
            << "the focus is on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
    }
}

// Each toolbar button takes the focus and names its key in its tip; each menu
// and menu item has a mnemonic of its own within its menu.
TEST_F(MainWindowKeys, TheToolbarTipsNameTheKeysAndEveryMenuHasItsMnemonic)
{
    QStringList tips;
    for (QAction* action : main.findChild<QToolBar*>(QStringLiteral("toolBar"))->actions()) {
        if (action->isSeparator())
            continue;
        QWidget* button = main.findChild<QToolBar*>(QStringLiteral("toolBar"))->widgetForAction(action);
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << action->iconText().toStdString();
        tips << button->toolTip();
    }
    EXPECT_EQ(tips.join(u',').toStdString(),
              "消费开单（Alt+1）,会员管理（Alt+2）,事件提醒（Alt+3）,统计报表（Alt+4）,短信群发（Alt+5）,"
              "系统设置（Alt+6）,更改密码（Alt+7）,用户信息（Alt+8）,换班登录（Alt+9）,退出系统（Ctrl+Q）");

    const auto mnemonicsOf = [](const QList<QAction*>& actions) {
        QStringList shown;
        for (QAction* action : actions)
            if (!action->isSeparator())
                shown << action->text();
        return shown.join(u',').toStdString();
    };
    EXPECT_EQ(mnemonicsOf(main.menuBar()->actions()),
              "日常操作(&D),系统维护(&M),设置输入法(&I),操作手册(&H),退出系统(&X)");
    QStringList items;
    for (QAction* menu : main.menuBar()->actions())
        if (menu->menu())
            items << QString::fromStdString(mnemonicsOf(menu->menu()->actions()));
    EXPECT_EQ(items.join(u'|').toStdString(),
              "消费开单(&C),会员管理(&M),事件提醒(&R),统计报表(&T),系统设置(&S)|"
              "操作权限(&P),数据备份(&B),数据恢复(&R),数据压缩(&C),数据清理(&L)");

    main.SetMode(TmainForm::Settings);
    EXPECT_EQ(main.findChild<QPushButton*>(QStringLiteral("leftButton5"))->toolTip(),
              QStringLiteral("员工设置（Ctrl+Alt+5）"));
}

// No two things of one window answer the same key: its shortcuts, its actions'
// keys, the mnemonics of its buttons, labels and menu bar; and no two items of
// one menu share a mnemonic.
TEST_F(MainWindowKeys, NoKeyOfAnyWindowIsAmbiguous)
{
    for (QWidget* window : WindowRegistry::instance().all()) {
        std::map<QString, QStringList> users;
        const auto use = [&users](const QKeySequence& keys, const QString& user) {
            if (!keys.isEmpty())
                users[keys.toString(QKeySequence::PortableText)] << user;
        };
        for (QShortcut* shortcut : window->findChildren<QShortcut*>())
            if (shortcut->context() != Qt::WidgetShortcut)
                use(shortcut->key(), QStringLiteral("shortcut of ") + shortcut->parent()->objectName());
        for (QAction* action : window->findChildren<QAction*>())
            if (action->shortcutContext() != Qt::WidgetShortcut)
                for (const QKeySequence& keys : action->shortcuts())
                    use(keys, action->iconText());
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (!qobject_cast<QToolButton*>(button))
                use(QKeySequence::mnemonic(button->text()), button->text());
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy())
                use(QKeySequence::mnemonic(label->text()), label->text());
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (QAction* menu : bar->actions())
                use(QKeySequence::mnemonic(menu->text()), menu->text());
        for (const auto& [keys, named] : users)
            EXPECT_EQ(named.size(), 1) << window->objectName().toStdString() << ": " << keys.toStdString()
                                       << " is " << named.join(QStringLiteral(", ")).toStdString();

        for (QMenu* menu : window->findChildren<QMenu*>()) {
            QStringList mnemonics;
            for (QAction* action : menu->actions())
                if (const QKeySequence letter = QKeySequence::mnemonic(action->text()); !letter.isEmpty())
                    mnemonics << letter.toString();
            const qsizetype all = mnemonics.size();
            mnemonics.removeDuplicates();
            EXPECT_EQ(mnemonics.size(), all) << window->objectName().toStdString() << ": " << menu->title().toStdString();
        }
    }
}
