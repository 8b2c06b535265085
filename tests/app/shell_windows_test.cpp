/*
 * Drives the login, main, permission and company windows through their widgets and checks what the
 * operator sees, what the session permits and which lists are open. Windows come from Window<T>(),
 * the operator from CurrentSession(), and messages are collected by the prompter, which also gives
 * the scripted answers to questions. A callback for a dialog is registered with WhenOpen before
 * the click or Open() call that shows the dialog, and the checks after that call rely on the
 * callback having run.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "window_driver.h"

#include "app/TLoginForm.h"
#include "app/TczszForm.h"
#include "app/TgzrysingleForm.h"
#include "app/TmainForm.h"
#include "app/TuserinfoForm.h"
#include "app/all_windows.h"
#include "app/operators.h"
#include "app/permissions.h"
#include "members/ThyxxForm.h"
#include "sales/CheckoutPage.h"
#include "store/session.h"
#include "store/installation.h"
#include "ui/data_grid.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ShellWindows : public ::testing::Test {
protected:
    // Members are constructed before this body runs, although they are declared below it, so the
    // folder and the prompter exist by the time the windows are created.
    ShellWindows() { CreateAllWindows(); }
    ProgramFolder folder;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(ShellWindows, AWrongPasswordKeepsTheLoginWindowOpenWithAnEmptyField)
{
    TLoginForm& login = Window<TLoginForm>();
    login.show();
    QTest::keyClicks(login.passwordField(), QStringLiteral("0000"));
    QTest::mouseClick(ButtonNamed(&login, "用户登录"), Qt::LeftButton);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("您输入的密码不对，不能登录！"));
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(login.passwordField()->text().isEmpty());
    EXPECT_FALSE(Window<TmainForm>().isVisible());
}

TEST_F(ShellWindows, LoginShowsTheMainWindowWithTheShopInItsTitle)
{
    TLoginForm& login = Window<TLoginForm>();
    login.show();
    QTest::keyClicks(login.passwordField(), InitialSuperUserPassword());
    // Logs in with Enter in the password field, where the test above uses the button.
    QTest::keyClick(login.passwordField(), Qt::Key_Return);
    TmainForm& main = Window<TmainForm>();
    // Checked first and printed, so a refused login fails with the message that the operator would
    // have seen.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("晴岚汽车俱乐部管理系统6.1版     用户名称：晴岚汽车俱乐部"));
    EXPECT_EQ(main.statusText(2), QStringLiteral(" 操作人员：超级用户"));
    EXPECT_EQ(main.statusText(3), QStringLiteral(" 本软件使用单位：晴岚汽车俱乐部"));
    // Hidden rather than closed, because closing the main window asks the exit question.
    main.hide();
}

TEST_F(ShellWindows, SettingsModeNeedsItsRightAndKeepsThePanelWhenRefused)
{
    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("小李"), QStringLiteral("1"), QStringLiteral("1")).ok);
    TmainForm& main = Window<TmainForm>();
    // Gives the refused switch a known mode to stay in: page 1 with the member buttons.
    main.SetMode(TmainForm::Members);
    // Changes the operator directly in the session, without a login; the new operator has been
    // granted no right.
    CurrentSession().CurrentOperator = QStringLiteral("小李");
    main.SetMode(TmainForm::Settings);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("对不起，您无权进行系统设置操作！"));
    EXPECT_EQ(main.mode(), TmainForm::Members);
    EXPECT_EQ(main.currentPage(), 1);
    EXPECT_EQ(main.findChild<QPushButton*>(QStringLiteral("leftButton2"))->text(), QStringLiteral("会员多级显示"));

    CurrentSession().CurrentOperator = kSuperUser;
    main.SetMode(TmainForm::Settings);
    EXPECT_EQ(main.currentPage(), 4);
    // The main window is not shown in this test, so isVisible() would be false for every button;
    // isHidden() tells whether the button itself was hidden.
    EXPECT_FALSE(main.findChild<QPushButton*>(QStringLiteral("leftButton5"))->isHidden());
    main.SetMode(TmainForm::Consumption);
    // leftButton5 was available in settings mode just before, so changing the mode must also hide
    // buttons again.
    for (const char* hidden : {"leftButton3", "leftButton4", "leftButton5"})
        EXPECT_TRUE(main.findChild<QPushButton*>(QString::fromLatin1(hidden))->isHidden()) << hidden;
    EXPECT_EQ(main.currentPage(), 0);
}

TEST_F(ShellWindows, CancellingTheExitQuestionKeepsTheMainWindowOpen)
{
    TmainForm& main = Window<TmainForm>();
    main.show();
    // The answer has to be in place before close(), which asks the question at once; false
    // declines the exit.
    prompter.answers = {false};
    main.close();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("您确定退出本系统吗？"));
    EXPECT_TRUE(main.isVisible());
    main.hide();
}

TEST_F(ShellWindows, AnOperatorAddedInThePermissionWindowStartsWithoutRights)
{
    TczszForm& rights = Window<TczszForm>();
    WhenOpen<TczszForm>([](TczszForm& form) {
        WhenOpen<TgzrysingleForm>([](TgzrysingleForm& add) {
            FieldNamed(&add, "操作人员：")->setText(QStringLiteral("小张")); // keyClicks types Latin keys only
            QTest::keyClicks(FieldNamed(&add, "操作密码："), QStringLiteral("12"));
            QTest::keyClicks(FieldNamed(&add, "确认密码："), QStringLiteral("12"));
            QTest::mouseClick(ButtonNamed(&add, "确定"), Qt::LeftButton);
        });
        // Opens the inner window, whose callback was registered just above; the new operator is in
        // the lists by the time the click returns.
        QTest::mouseClick(ButtonNamed(&form, "增加"), Qt::LeftButton);
        EXPECT_EQ(DM().ADODS_gzry.rowCount(), 1);
        EXPECT_EQ(DM().ADOQ_czqx.rowCount(), 32);
        EXPECT_TRUE(form.rightsGrid()->isColumnHidden(0));

        // A click in the check box column grants the right of that row.
        DataGrid* grid = form.rightsGrid();
        const int row = 8; // stored order: the catalogue's ninth entry
        ASSERT_EQ(DM().ADOQ_czqx.value(row, QStringLiteral("系统功能名称")).toString(), QStringLiteral("系统设置"));
        // visualRect() gives viewport coordinates, so the click below goes to the viewport and not
        // to the grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(DM().ADOQ_czqx.value(row, QStringLiteral("操作权限")).toBool());
        form.accept();
    });
    rights.Open();
    // Despite the name, ok is true when the operator holds the right. The second check shows that
    // the click did not grant another right as well.
    EXPECT_TRUE(PermissionRefusal(folder.db(), QStringLiteral("小张"), QStringLiteral("系统设置")).ok);
    EXPECT_FALSE(PermissionRefusal(folder.db(), QStringLiteral("小张"), QStringLiteral("操作权限")).ok);
    EXPECT_FALSE(DM().ADODS_gzry.isOpen()) << "closing the window closes its lists";
}

TEST_F(ShellWindows, SavingTheCompanyNameRetitlesTheMainWindowAtOnce)
{
    WhenOpen<TuserinfoForm>([](TuserinfoForm& form) {
        QLineEdit* name = FieldNamed(&form, "公司名称：");
        name->clear();
        // The empty name is refused and the window stays open, so the next name goes into the same
        // form.
        QTest::mouseClick(ButtonNamed(&form, "确定"), Qt::LeftButton);
        name->setText(QStringLiteral(" 新店 "));
        QTest::mouseClick(ButtonNamed(&form, "确定"), Qt::LeftButton);
    });
    Window<TuserinfoForm>().Open();
    // Exactly one message: the second save passed, and its name reaches the title without the
    // surrounding spaces.
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("公司名称不能为空！")});
    EXPECT_EQ(Window<TmainForm>().windowTitle(), QStringLiteral("晴岚汽车俱乐部管理系统6.1版     用户名称：新店"));
}

TEST_F(ShellWindows, ThePagesOpenTheirListsWhenTheyAreFirstShown)
{
    TmainForm& main = Window<TmainForm>();
    TglossdeskDMForm& dm = folder.dm();
    // Closes every list first, so that a list found open later was opened by the steps below.
    for (View* view : dm.views())
        view->Close();
    main.ReloadAllViews();
    EXPECT_FALSE(dm.ADODS_spxx.isOpen()) << "the goods list waits for its page";
    EXPECT_FALSE(dm.ADODS_ygxx.isOpen());

    ASSERT_TRUE(ShowActive(main));
    main.showPage(5);
    EXPECT_TRUE(dm.ADODS_spxx.isOpen());
    EXPECT_FALSE(dm.ADODS_ygxx.isOpen());

    // While the goods page is shown, a reload re-reads its lists at once.
    folder.db().ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称]) values('X1','洗车')"));
    main.ReloadAllViews();
    // The row was inserted by SQL, past the view, so only the reload can have brought it in.
    EXPECT_EQ(dm.ADODS_spxx.rowCount(), 1);
    main.showPage(8);
    EXPECT_TRUE(dm.ADODS_ygxx.isOpen());
}

// The checkout page's "添加会员" opens the member window adding a member,
// behind the right "添加会员", as the member page's does.
TEST_F(ShellWindows, TheCheckoutPagesAddMemberOpensTheMemberWindowBehindItsRight)
{
    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("小李"), QStringLiteral("1"), QStringLiteral("1")).ok);
    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("小王"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // Grants this one right to 小王 only; 小李 is otherwise set up the same, so the right alone
    // decides the outcome.
    folder.db().ExecStatement(QStringLiteral("update [工作人员操作权限] set [操作权限]=1 "
                                             "where [操作人员]='小王' and [系统功能名称]='添加会员'"));
    TmainForm& main = Window<TmainForm>();
    main.show();
    main.showPage(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* page = main.findChild<CheckoutPage*>();
    ASSERT_TRUE(page);
    const struct {
        QString operatorName;
        bool opens;
    } cases[] = {{kSuperUser, true}, {QStringLiteral("小王"), true}, {QStringLiteral("小李"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operatorName.toStdString());
        CurrentSession().CurrentOperator = c.operatorName;
        // Without this, lastText() could return the refusal of an earlier case; with no message it
        // is empty, as the opening cases expect.
        prompter.messages.clear();
        // Proves that the callback ran; if the window never opened, the checks inside it would be
        // skipped unnoticed.
        bool opened = false;
        if (c.opens)
            WhenOpen<ThyxxForm>([&opened](ThyxxForm& form) {
                opened = true;
                EXPECT_TRUE(FieldNamed(&form, "会员卡号：")->isEnabled()) << "the card number is typed when adding";
                EXPECT_TRUE(FieldNamed(&form, "会员卡号：")->text().isEmpty());
            });
        Click(page, "添加会员");
        EXPECT_EQ(opened, c.opens);
        // The callback does not close the window, yet it must be gone once the click has returned.
        EXPECT_FALSE(Window<ThyxxForm>().isVisible());
        EXPECT_EQ(prompter.lastText(), c.opens ? QString() : QStringLiteral("对不起，您无权进行添加会员操作！"));
    }
    main.hide();
}
