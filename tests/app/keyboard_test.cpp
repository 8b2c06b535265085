/*
 * Drives the login window and several dialogs with key presses sent to the focused widget, and
 * judges them by what stays visible, the dialog's result and the messages the prompter collected.
 * The steps for a dialog are handed to WhenOpen before Open is called, because Open returns only
 * once the dialog has closed; its result is read after that. The login window is shown with
 * ShowActive instead, so its keys are sent straight from the test body.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TLoginForm.h"
#include "app/TchangemmForm.h"
#include "app/TczszForm.h"
#include "app/TmainForm.h"
#include "app/TuserinfoForm.h"
#include "app/all_windows.h"
#include "app/operators.h"
#include "app/splash.h"
#include "store/installation.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// A keyboard-only operator: keys go to whatever has the focus, as on the counter.

namespace {

class Keyboard : public ::testing::Test {
protected:
    // The members are built before this body runs, so the windows are created with the program
    // folder and the prompter in place.
    Keyboard() { CreateAllWindows(); }
    ProgramFolder folder;
    ScriptedPrompter prompter;
};

// A splash that is hidden but not yet deleted counts as gone.
bool SplashInView()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("Splash") && window->isVisible())
            return true;
    return false;
}

} // namespace

TEST_F(Keyboard, ThePasswordTypedAtOnceLogsInAndTheSplashIsGoneByThen)
{
    ShowSplash();
    // Proves that the splash was there, so that its absence below means something.
    ASSERT_TRUE(SplashInView());
    TLoginForm& login = Window<TLoginForm>();
    ASSERT_TRUE(ShowActive(login));
    EXPECT_FALSE(SplashInView()) << "the splash must not stay behind the login window";
    EXPECT_EQ(Focused(), login.passwordField());
    login.grab().save(GalleryFile("TLoginForm_focus"));
    EXPECT_EQ(login.operatorList()->currentText(), QStringLiteral("超级用户"));

    QTest::keyClicks(Focused(), InitialSuperUserPassword());
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_TRUE(Window<TmainForm>().isVisible());
    Window<TmainForm>().hide();
}

TEST_F(Keyboard, EnterWalksTheFieldsAndPressesTheConfirmButton)
{
    WhenOpen<TchangemmForm>([](TchangemmForm& form) {
        // The current password, the new one and its repetition: each Return moves on, and the
        // third must land on the button.
        for (const QString& typed : {InitialSuperUserPassword(), QStringLiteral("a1"), QStringLiteral("a1")}) {
            QTest::keyClicks(Focused(), typed);
            PressKey(Qt::Key_Return);
        }
        ASSERT_EQ(Focused(), ButtonNamed(&form, "确定"));
        form.grab().save(GalleryFile("TchangemmForm_confirm_focus"));
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    Window<TchangemmForm>().Open();
    EXPECT_EQ(Window<TchangemmForm>().result(), QDialog::Accepted);
    // Logging in with a1 shows that the new password reached the database, not just that the
    // dialog closed.
    EXPECT_TRUE(Login(folder.db(), QStringLiteral("超级用户"), QStringLiteral("a1")).ok);

    // The company window: its five fields, then "确定".
    WhenOpen<TuserinfoForm>([](TuserinfoForm& form) {
        TypeInto(qobject_cast<QLineEdit*>(Focused()), QStringLiteral("新店"));
        ASSERT_TRUE(EnterUntilFocusOn(ButtonNamed(&form, "确定")));
        PressKey(Qt::Key_Return);
    });
    Window<TuserinfoForm>().Open();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_EQ(Window<TmainForm>().windowTitle(), QStringLiteral("晴岚汽车俱乐部管理系统6.1版     用户名称：新店"));
}

TEST_F(Keyboard, EnterOnAnyOtherButtonPressesThatButtonNotTheConfirmation)
{
    WhenOpen<TchangemmForm>([](TchangemmForm& form) {
        QTest::keyClicks(Focused(), InitialSuperUserPassword());
        ButtonNamed(&form, "取消")->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    Window<TchangemmForm>().Open();
    // Rejected, together with no message, tells "取消" from a press of "确定".
    EXPECT_EQ(Window<TchangemmForm>().result(), QDialog::Rejected);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();

    // A window whose only way out is its "关闭" button.
    WhenOpen<TczszForm>([](TczszForm& form) {
        ButtonNamed(&form, "关闭")->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    Window<TczszForm>().Open();
    EXPECT_EQ(Window<TczszForm>().result(), QDialog::Accepted);

    // The login window: Enter on "关闭系统" must not log in through the default button.
    TLoginForm& login = Window<TLoginForm>();
    ASSERT_TRUE(ShowActive(login));
    // The right password is typed first, so a stray press of the default button would really log
    // in and show the main window.
    QTest::keyClicks(Focused(), InitialSuperUserPassword());
    QPushButton* quit = ButtonNamed(&login, "关闭系统");
    bool quitPressed = false;
    // Watches pressed rather than clicked, because clicked loses all its connections in the next
    // step.
    QObject::connect(quit, &QPushButton::pressed, &login, [&quitPressed] { quitPressed = true; });
    QObject::disconnect(quit, &QPushButton::clicked, nullptr, nullptr); // keeps the test's database open
    quit->setFocus(Qt::TabFocusReason);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(quitPressed);
    EXPECT_FALSE(Window<TmainForm>().isVisible());
}
