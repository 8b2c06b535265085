/*
 * Drives the reminder windows from the places a user reaches them: the login, the member window
 * and the main window's side button. The fixture creates the windows and one member, and each test
 * registers WhenOpen handlers before the action that opens a window. The handlers act inside the
 * opened window and reject it, after which the test checks the flags, the database or the page.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "window_driver.h"

#include "app/TLoginForm.h"
#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "app/operators.h"
#include "members/ThyxxForm.h"
#include "reminders/TdqtxForm.h"
#include "reminders/TdqtxszForm.h"
#include "reminders/TmrtxForm.h"
#include "store/data_module.h"
#include "store/installation.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReminderWiring : public ::testing::Test {
protected:
    ReminderWiring()
    {
        CreateAllWindows();
        folder.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[卡内余额]) "
                                                 "values('0001','张三','138',20)"));
    }
    // Members are constructed before the constructor body runs, so the folder and the prompter
    // already exist when CreateAllWindows is called.
    ProgramFolder folder;
    ScriptedPrompter prompter;
};

} // namespace

// A member with a low balance: the login shows the daily reminders over the main window.
TEST_F(ReminderWiring, LoginShowsTheDailyReminders)
{
    TLoginForm& login = Window<TLoginForm>();
    login.show();
    bool shown = false;
    WhenOpen<TmrtxForm>([&](TmrtxForm& window) {
        shown = true;
        EXPECT_TRUE(Window<TmainForm>().isVisible());
        EXPECT_EQ(DM().ADODS_mrtx.rowCount(), 1);
        window.reject();
    });
    QTest::keyClicks(login.passwordField(), InitialSuperUserPassword());
    QTest::keyClick(login.passwordField(), Qt::Key_Return);
    // Without this flag the test would pass when the window never opened, because the expectations
    // in the handler would not run.
    EXPECT_TRUE(shown);
    Window<TmainForm>().hide();
}

// The member window's expiry page adds a reminder through the reminder editor;
// the reminders side button opens the view window.
TEST_F(ReminderWiring, MemberWindowAndSideButtonOpenTheExpiryWindows)
{
    folder.db().ExecStatement(QStringLiteral("insert into [事件名称] ([事件名称]) values('保险到期')"));
    View& members = DM().ADODS_hyxx;
    members.Open();
    // OpenMemberForEdit takes no argument; the row made current here ties the member window, and
    // so the new reminder, to card 0001.
    members.setCurrentRow(members.findRow(QStringLiteral("会员卡号"), QStringLiteral("0001")));
    WhenOpen<ThyxxForm>([](ThyxxForm& form) {
        WhenOpen<TdqtxszForm>([](TdqtxszForm& editor) {
            // The event name inserted above gives the box an entry to pick. In an empty QComboBox,
            // index 0 would select nothing.
            editor.findChild<QComboBox*>(QStringLiteral("eventName"))->setCurrentIndex(0);
            Click(&editor, "确定");
        });
        ButtonNamed(form.expiryReminders(), "添加")->click();
        EXPECT_EQ(DM().ADOQ_hydqtx.rowCount(), 1);
        form.reject();
    });
    Window<ThyxxForm>().OpenMemberForEdit();
    EXPECT_EQ(folder.db().QueryRows(QStringLiteral("select [会员卡号] from [到期提醒]")).value(0, 0).toString(),
              QStringLiteral("0001"));

    TmainForm& main = Window<TmainForm>();
    // The mode has to be set first, since the side buttons change their meaning with it: in
    // Members mode leftButton2 is the multi-level member display.
    main.SetMode(TmainForm::Reminders);
    bool opened = false;
    WhenOpen<TdqtxForm>([&](TdqtxForm& window) {
        opened = true;
        window.reject();
    });
    main.findChild<QPushButton*>(QStringLiteral("leftButton2"))->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(main.currentPage(), 3);
}
