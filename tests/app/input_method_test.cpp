/*
 * Checks how a stored input method choice becomes a switch command, and that the fields for codes
 * and phone numbers run that command when they get the focus. The first test asks
 * InputMethodCommandFor directly, with a fixed list of engines. The second goes the whole way: a
 * profile under a temporary HOME, the windows, ApplyInputMethod, focus on a field, and last the
 * line that the fake fcitx5-remote writes to its record, which the test reads back as proof.
 */
#include "fake_programs.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "window_driver.h"

#include "app/TsrfForm.h"
#include "app/all_windows.h"
#include "app/input_method_switch.h"
#include "app/input_methods.h"
#include "goods/TsplbForm.h"
#include "goods/TspszForm.h"
#include "members/TczkdjForm.h"
#include "members/TyhfsForm.h"
#include "points/TdhspForm.h"
#include "staff/TygszForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A switch program that writes down what it was asked, beside itself.
void AddRecordingSwitch(FakePrograms& programs)
{
    // Appending keeps every call, one line each: a call with the arguments -s and pinyin adds the
    // line "-s pinyin".
    programs.add(QStringLiteral("fcitx5-remote"),
                 QStringLiteral("echo \"$@\" >> '%1'").arg(programs.filePath(QStringLiteral("switched"))));
}

struct CommandCase {
    const char* choice;
    const char* program; // empty: no command
    const char* arguments;
    // Empty when the choice must succeed; otherwise the exact text of the refusal.
    const char* refusal;
};

} // namespace

TEST(InputMethods, TheChoiceIsSwitchedInTheFrameworkItBelongsTo)
{
    FakePrograms programs;
    AddRecordingSwitch(programs); // ibus is not installed
    // ibus:libpinyin is listed although no ibus program exists, so it gets past the check for
    // installed engines and fails at the search for the program. ibus:pinyin already fails the
    // first check, and rime has neither a framework prefix nor an entry here to take one from.
    const QStringList installed{QStringLiteral("fcitx5:pinyin"), QStringLiteral("fcitx5:keyboard-us"),
                                QStringLiteral("ibus:libpinyin")};
    const CommandCase cases[] = {
        {"", "", "", ""},
        {"fcitx5:pinyin", "fcitx5-remote", "-s pinyin", ""},
        {"pinyin", "fcitx5-remote", "-s pinyin", ""}, // stored before the framework was recorded
        {"ibus:libpinyin", "", "", "没有找到 ibus 的切换程序，输入法“libpinyin”不能切换。请在“设置输入法”中重新选择。"},
        {"ibus:pinyin", "", "", "输入法“ibus:pinyin”没有安装，不能切换。请在“设置输入法”中重新选择。"},
        {"rime", "", "", "输入法“rime”没有记下它所属的输入法框架，不能切换。请在“设置输入法”中重新选择。"},
    };
    for (const CommandCase& c : cases) {
        InputMethodCommand command;
        const Outcome outcome = InputMethodCommandFor(QString::fromUtf8(c.choice), installed, command);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.refusal)) << c.choice;
        EXPECT_EQ(outcome.ok, *c.refusal == '\0') << c.choice;
        // A found program is expected as its full path in the fake folder; without one, the null
        // string equals the empty program of an untouched command.
        const QString program = *c.program ? programs.filePath(QString::fromUtf8(c.program)) : QString();
        EXPECT_EQ(command.program, program) << c.choice;
        EXPECT_EQ(command.arguments.join(QLatin1Char(' ')), QString::fromUtf8(c.arguments)) << c.choice;
    }
}

TEST(InputMethods, CodeAndPhoneFieldsSwitchTheChosenMethodOn)
{
    // A desktop with fcitx5 and its pinyin engine, and no ibus.
    QTemporaryDir home;
    ASSERT_TRUE(WriteFile(home.filePath(QStringLiteral(".config/fcitx5/profile")),
                          "[Groups/0]\nName=Default\n\n[Groups/0/Items/0]\nName=keyboard-us\n\n"
                          "[Groups/0/Items/1]\nName=pinyin\n"));
    // Puts HOME back even when an ASSERT leaves the test early, and does so before the temporary
    // folder is deleted, being declared after it.
    struct RestoreHome {
        QByteArray home = qgetenv("HOME");
        ~RestoreHome() { qputenv("HOME", home); }
    } restoreHome;
    qputenv("HOME", home.path().toUtf8());
    FakePrograms programs;
    AddRecordingSwitch(programs);

    ProgramFolder folder;
    ScriptedPrompter prompter;
    CreateAllWindows();
    QComboBox* list = Window<TsrfForm>().findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->findText(QStringLiteral("fcitx5:pinyin")), 1) << "the list names each engine's framework";

    ApplyInputMethod(QStringLiteral("fcitx5:pinyin"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    const std::pair<QWidget*, const char*> fields[] = {
        {&Window<TczkdjForm>(), "会员卡编号："}, {&Window<TdhspForm>(), "商品编号："},
        {&Window<TspszForm>(), "商品编号："},   {&Window<TsplbForm>(), "类别编号："},
        {&Window<TyhfsForm>(), "优惠编号："},    {&Window<TygszForm>(), "联系电话："},
    };
    for (auto [window, label] : fields) {
        // Without the removal, the line left by the window before would pass for this one's
        // switch.
        QFile::remove(programs.filePath(QStringLiteral("switched")));
        ASSERT_TRUE(ShowActive(*window));
        FieldNamed(window, label)->setFocus();
        // The switch runs detached: the file may exist before its line is written.
        QByteArray calls;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                calls = ReadFile(programs.filePath(QStringLiteral("switched")));
                return calls.endsWith('\n');
            },
            5000))
            << label;
        // The window's first field may have switched too when the window showed.
        EXPECT_TRUE(!calls.isEmpty() && calls.replace("-s pinyin\n", "").isEmpty()) << label;
        window->hide();
    }

    // A choice the desktop cannot switch is told at start-up.
    ApplyInputMethod(QStringLiteral("ibus:libpinyin"));
    // The profile lists no ibus engine, so the refusal is that it is not installed, not that its
    // switch program is missing as in the first test.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("输入法“ibus:libpinyin”没有安装，不能切换。请在“设置输入法”中重新选择。"));
    ApplyInputMethod(QString());
}
