/*
 * Drives the reminder windows through their widgets on a fresh ProgramFolder and checks what the
 * operator sees, what the views on DM() hold and what rows the database ends with. A dialog is
 * handled by a callback given to WhenOpen before the call that opens it; the callback works the
 * dialog while that call is still running, and the checks after the call see the stored result.
 * Messages and yes/no questions go to the ScriptedPrompter, which keeps their texts and takes its
 * answers from the test. Dates hang on the session's day, 2026-12-20, a Sunday, so the expected
 * rows follow from that day.
 */
#include "program_folder.h"
#include "reminder_fixtures.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "reminders/EventReminderPage.h"
#include "reminders/MemberReminderTab.h"
#include "reminders/ReminderSettingsGroup.h"
#include "reminders/TdqtxForm.h"
#include "reminders/TdqtxszForm.h"
#include "reminders/TmrtxForm.h"
#include "reminders/TtxnrForm.h"
#include "reminders/TtxnrglForm.h"
#include "reports/report_document.h"
#include "store/session.h"
#include "ui/TVelaPreview.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/pick_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Read through Lines, the switch comes back as "true" or "false", although the tests set it with a
// plain 1.
const QString kDailySwitch = QStringLiteral("select [每日提醒] from [提醒项目]");

// Puts the row straight into the table, past the editor and its checks. The card need not belong
// to a member: the view test uses card 9999 to show that such a row is not listed.
void AddExpiry(Database& db, const QString& card, const QString& name, const QDate& due)
{
    db.ExecStatement(QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values(:k,:n,:d,'')"),
                     {{QStringLiteral("k"), card}, {QStringLiteral("n"), name}, {QStringLiteral("d"), due}});
}

// Captions of the columns that are not hidden, in the order of the model. A column dragged
// elsewhere on the screen would not change the result.
QStringList ShownColumns(DataGrid* grid)
{
    QStringList columns;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            columns << grid->model()->headerData(c, Qt::Horizontal).toString();
    return columns;
}

// T has to be named at the call, since the arguments don't tell it. Callers use the result at once
// without a check, so the name must belong to a widget of exactly that kind in the window.
template <class T> T* Named(QWidget* window, const char* accessibleName)
{
    return FindNamed<T>(window, QString::fromUtf8(accessibleName));
}

// The dialog's own button of that caption, not one of a list inside it.
void ClickOwn(QWidget* dialog, const char* caption)
{
    // findChildren goes down through all levels, so it also finds the "确定" of a pick list that
    // lies inside the dialog. Comparing the parent keeps only direct children; a button inside a
    // group box of the dialog is therefore not found either.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->parentWidget() == dialog && button->accessibleName() == QString::fromUtf8(caption)) {
            button->click();
            // Leaves at the first match: the click may close the dialog or change its widgets, and
            // the list of buttons was taken before it.
            return;
        }
    ADD_FAILURE() << "no button " << caption;
}

// Stands in for the check of operator rights and grants each one. The test of the member tab
// passes its own function instead, to record which rights are asked for.
const auto kAllowed = [](const QString&) { return true; };

} // namespace

// The settings group reads the row at start-up and stores what is typed;
// an emptied days field stores 0.
TEST(ReminderWindows, SettingsGroupLoadsAndSaves)
{
    // Locals are destroyed in reverse order, so the folder, declared first, outlives the group
    // that works on its database. The other tests keep the same order.
    ProgramFolder folder;
    ScriptedPrompter prompter;
    ReminderSettingsGroup group;
    group.LoadReminderSettings();
    group.show();
    EXPECT_TRUE(Named<QCheckBox>(&group, "启用生日提前提醒")->isChecked());
    QLineEdit* days = Named<QLineEdit>(&group, "生日提前");
    EXPECT_EQ(days->text(), QStringLiteral("3"));
    TypeInto(Named<QLineEdit>(&group, "可用余额少于"), QStringLiteral("20.5"));
    Named<QCheckBox>(&group, "系统运行时显示每日提醒窗口")->setChecked(false);
    // Keys that make no number stay as typed, and the save refuses them.
    TypeInto(days, QStringLiteral("1a2"));
    EXPECT_EQ(days->text(), QStringLiteral("1a2"));
    Click(&group, "确定");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("“1a2”不是有效的数值！"));
    days->clear();
    Click(&group, "确定");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("信息保存成功！"));
    EXPECT_EQ(prompter.messages.last().icon, MessageIcon::Warning);
    // The 0 that stands for the emptied field is also written back to the screen, so the field and
    // the row agree after the save.
    EXPECT_EQ(days->text(), QStringLiteral("0"));
    // The amount and the switch were entered before the refused save. They are still in the fields
    // at the second one and are stored together with the 0.
    EXPECT_EQ(Lines(folder.db(), QStringLiteral("select [生日提醒天数],[余额提醒金额],[每日提醒] from [提醒项目]")),
              QStringLiteral("0|20.5|false"));
}

// At login: the expiry page first when an expiry falls due today; "关闭" with
// the box unchecked turns the reminders off; Esc closes without saving it.
TEST(ReminderWindows, DailyWindowAtLogin)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    Database& db = folder.db();
    // 张三 is here for his low balance of 10, which belongs on the event page; 李四 has 500 and no
    // telephone and comes in only through an expiry. The expiry of tomorrow must stay out, which
    // is why the grid is expected to hold one row and not two.
    AddReminderMember(db, QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("13800000001"), 10);
    AddReminderMember(db, QStringLiteral("0002"), QStringLiteral("李四"), QString(), 500);
    AddExpiry(db, QStringLiteral("0002"), QStringLiteral("保险到期"), CurrentSession().today());
    AddExpiry(db, QStringLiteral("0001"), QStringLiteral("年检"), CurrentSession().today().addDays(1));

    // The checks in the callback run only if the window opens. Without this flag a login that
    // shows nothing would pass the test.
    bool shown = false;
    WhenOpen<TmrtxForm>([&](TmrtxForm& window) {
        shown = true;
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("dailyPages"));
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("到期提醒"));
        auto* expiry = window.findChild<DataGrid*>(QStringLiteral("expiryGrid"));
        EXPECT_EQ(ShownColumns(expiry), QStringList({"会员卡号", "会员姓名", "联系电话", "提醒事件", "提醒时间"}));
        EXPECT_EQ(expiry->model()->rowCount(), 1);
        EXPECT_TRUE(window.phoneNumbersShown().isEmpty()); // 李四 has no telephone
        // The numbers follow the page in front: none on the expiry page, where only 李四 is listed,
        // then the one of 张三 on the event page.
        pages->setCurrentIndex(1);
        EXPECT_EQ(window.phoneNumbersShown(), QStringList({"13800000001"}));
        EXPECT_TRUE(Named<QCheckBox>(&window, "每次软件启动显示本窗口")->isChecked());
        window.resize(1024, 768);
        EXPECT_TRUE(window.grab().save(GalleryFile("TmrtxForm_login")));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    GenerateDailyReminders();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Lines(db, kDailySwitch), QStringLiteral("true"));
    // The view belongs to DM() and not to the window, so it would stay open after the window is
    // gone unless it is closed with it.
    EXPECT_FALSE(DM().ADODS_mrtx.isOpen());

    // Only a low balance: the event page; the box unchecked and "关闭".
    db.ExecStatement(QStringLiteral("delete from [到期提醒]"));
    // Still true from the first login; it must be reset or the second check would prove nothing.
    shown = false;
    WhenOpen<TmrtxForm>([&](TmrtxForm& window) {
        shown = true;
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("dailyPages"));
        EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("事件提醒"));
        Named<QCheckBox>(&window, "每次软件启动显示本窗口")->setChecked(false);
        Click(&window, "关闭");
    });
    GenerateDailyReminders();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Lines(db, kDailySwitch), QStringLiteral("false"));
    // Switched off: no window at the next login, whatever is due.
    GenerateDailyReminders();

    // Nothing to contact today: no window either.
    db.ExecStatement(QStringLiteral("update [提醒项目] set [每日提醒]=1"));
    // The switch is on again and the expiries are deleted, so the balances are the last reason for
    // a window. Raising them to 1000 makes the empty lists, and not the switch, the cause of its
    // absence.
    db.ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=1000"));
    GenerateDailyReminders();
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The editor from the member window's expiry page: a typed impossible date is
// told and stores nothing; a name removed from the list leaves no choice.
TEST(ReminderWindows, ExpiryEditorStoresAndRefuses)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    Database& db = folder.db();
    db.ExecStatement(QStringLiteral("insert into [事件名称] ([事件名称]) values('保险到期'),('年检')"));
    int refreshed = 0;
    const QString stored = QStringLiteral("select [会员卡号],[事件名称],[到期时间],[备注] from [到期提醒]");

    WhenOpen<TdqtxszForm>([&](TdqtxszForm& editor) {
        auto* name = editor.findChild<QComboBox*>(QStringLiteral("eventName"));
        // No name is chosen beforehand, not even the first of the list, so the operator can't
        // store one by oversight; the first "确定" is refused for that reason.
        EXPECT_EQ(name->currentIndex(), -1);
        EXPECT_EQ(FieldNamed(&editor, "到期时间：")->text(), QStringLiteral("2026-12-20"));
        Click(&editor, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("事件名称不能为空！"));
        name->setCurrentIndex(1);
        // 2027 is a common year, so this date is well formed but does not exist. The name is
        // already chosen at this point, which leaves the date as the only thing to refuse.
        TypeInto(FieldNamed(&editor, "到期时间："), QStringLiteral("2027-02-29"));
        TypeInto(FieldNamed(&editor, "备    注："), QStringLiteral(" 提前联系 "));
        Click(&editor, "确定");
        EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("2027-02-29"))) << prompter.lastText().toStdString();
        // The cursor goes back to the field at fault, ready for another try in the same open
        // editor.
        EXPECT_EQ(editor.focusWidget(), FieldNamed(&editor, "到期时间："));
        EXPECT_TRUE(Lines(db, stored).isEmpty());
        // A month without its leading zero is accepted and stored in the full form, 2027-02-28
        // 00:00:00. The blanks around the remark are cut off by the same save.
        TypeInto(FieldNamed(&editor, "到期时间："), QStringLiteral("2027-2-28"));
        Click(&editor, "确定");
    });
    // No row number means a new reminder; the second call below passes one to change that row. The
    // last argument runs after a successful save: the two refused attempts don't count, so
    // refreshed is 1.
    Window<TdqtxszForm>().Open(QStringLiteral("0001"), std::nullopt, [&] { ++refreshed; });
    EXPECT_EQ(Lines(db, stored), QStringLiteral("0001|年检|2027-02-28 00:00:00|提前联系"));
    EXPECT_EQ(refreshed, 1);

    // The reminder keeps the name as text, so it survives the deletion from the list. The editor
    // can only offer names from the list, and therefore opens with none chosen.
    db.ExecStatement(QStringLiteral("delete from [事件名称] where [事件名称]='年检'"));
    const qint64 row = db.QueryRows(QStringLiteral("select [编号] from [到期提醒]")).value(0, 0).toLongLong();
    WhenOpen<TdqtxszForm>([&](TdqtxszForm& editor) {
        auto* name = editor.findChild<QComboBox*>(QStringLiteral("eventName"));
        EXPECT_EQ(name->currentIndex(), -1);
        EXPECT_EQ(FieldNamed(&editor, "到期时间：")->text(), QStringLiteral("2027-02-28"));
        Click(&editor, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("事件名称不能为空！"));
        // The name panel: a name added there can be chosen at once.
        QTest::mouseClick(FindNamed<QWidget>(&editor, QStringLiteral("设置提醒内容")), Qt::LeftButton);
        EXPECT_TRUE(editor.eventNamePanelShown());
        TypeInto(editor.findChild<QLineEdit*>(QStringLiteral("typedEventName")), QStringLiteral("换机油"));
        Click(&editor, "增加");
        Click(&editor, "选用");
        EXPECT_FALSE(editor.eventNamePanelShown());
        EXPECT_EQ(name->currentText(), QStringLiteral("换机油"));
        EXPECT_TRUE(editor.grab().save(GalleryFile("TdqtxszForm_modify")));
        Click(&editor, "确定");
    });
    Window<TdqtxszForm>().Open(QStringLiteral("0001"), row, [&] { ++refreshed; });
    // Still a single line: the row was changed in place, with the date and the remark carried over
    // from the first save.
    EXPECT_EQ(Lines(db, stored), QStringLiteral("0001|换机油|2027-02-28 00:00:00|提前联系"));
    EXPECT_EQ(Lines(db, QStringLiteral("select [事件名称] from [事件名称]")), QStringLiteral("保险到期\n换机油"));
}

// The view window: today only, then within 7 days, narrowed to "13", printed.
TEST(ReminderWindows, ExpiryViewShowsDaysAheadAndPrints)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    Database& db = folder.db();
    AddReminderMember(db, QStringLiteral("0013"), QStringLiteral("张三"), QString(), 0);
    AddReminderMember(db, QStringLiteral("0020"), QStringLiteral("王13"), QString(), 0);
    AddReminderMember(db, QStringLiteral("0030"), QStringLiteral("李四"), QString(), 0);
    // The distances are 0, 7, 3 and 8 days. Today alone gives one row; within 7 days gives three,
    // since the seventh day counts and the eighth doesn't. Of those three, "13" matches the card
    // 0013 and the name 王13, but not 0030.
    const QDate today = CurrentSession().today();
    AddExpiry(db, QStringLiteral("0013"), QStringLiteral("保险"), today);
    AddExpiry(db, QStringLiteral("0020"), QStringLiteral("年检"), today.addDays(7));
    AddExpiry(db, QStringLiteral("0030"), QStringLiteral("年检"), today.addDays(3));
    AddExpiry(db, QStringLiteral("0030"), QStringLiteral("保养"), today.addDays(8));
    AddExpiry(db, QStringLiteral("9999"), QStringLiteral("保养"), today); // no member: not listed

    bool printed = false;
    WhenOpen<TdqtxForm>([&](TdqtxForm& window) {
        // A reference to the shared view itself, so each row count below shows what the window has
        // just loaded into it.
        View& list = DM().ADOQ_dqtx;
        QLineEdit* days = FieldNamed(&window, "天内到期的提醒");
        EXPECT_FALSE(days->isEnabled());
        EXPECT_EQ(list.rowCount(), 1);
        Named<QRadioButton>(&window, "查询")->click();
        EXPECT_TRUE(days->isEnabled());
        TypeInto(days, QStringLiteral("7"));
        Click(&window, "查看");
        EXPECT_EQ(list.rowCount(), 3);
        TypeInto(FieldNamed(&window, "会员卡号或会员姓名："), QStringLiteral(" 13 "));
        Click(&window, "查看");
        EXPECT_EQ(list.rowCount(), 2);
        window.resize(1024, 768);
        EXPECT_TRUE(window.grab().save(GalleryFile("TdqtxForm_search")));
        // Set up inside the outer callback, because the preview opens from the view window while
        // that one is still open. It has to come before the click on "打印".
        WhenOpen<TVelaPreview>([&](TVelaPreview& preview) {
            printed = true;
            const ReportDocument& doc = preview.document();
            // The report takes the narrowed list, two rows and not three.
            EXPECT_EQ(doc.rows.size(), 2);
            EXPECT_EQ(doc.rows.at(0).at(0), QStringLiteral("0013"));
        });
        Click(&window, "打印");
        Click(&window, "关闭");
    });
    Window<TdqtxForm>().Open();
    EXPECT_TRUE(printed);
    EXPECT_FALSE(DM().ADOQ_dqtx.isOpen());
}

// The event page: a weekly reminder added through the editor by keyboard, the
// lists of today and all, a birthday record changed in its state only, a
// reversed filter range refused, a deletion.
TEST(ReminderWindows, EventPageKeepsReminders)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    Database& db = folder.db();
    AddReminderMember(db, QStringLiteral("0001"), QStringLiteral("张三"), QString(), 100);
    // The number is kept to tell this row from the one added later, and to read it again after the
    // change.
    const qint64 birthday = AddEventRow(db, QStringLiteral("0001"), QStringLiteral("5:生日提醒"), QStringLiteral("0229"),
                                        QStringLiteral("生日提醒"));
    EventReminderPage page(kAllowed);
    page.ReloadViews();
    page.resize(1024, 600);
    page.show();
    View& list = DM().ADODS_tmpsjtx;
    EXPECT_EQ(list.rowCount(), 0); // 2026-12-20: no birthday near

    WhenOpen<TtxnrForm>([&](TtxnrForm& editor) {
        ClickOwn(&editor, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("请先选择会员，再添加提醒内容！"));
        TypeInto(FieldNamed(&editor, "请输入会员卡号或姓名："), QStringLiteral("张"));
        Click(&editor, "查询");
        auto* pick = editor.findChild<PickList*>();
        // A failed ASSERT inside a lambda leaves only the lambda, not the test; here it keeps the
        // lines below from using a missing list.
        ASSERT_TRUE(pick && pick->isVisible());
        EXPECT_EQ(DM().ADODS_txhy.rowCount(), 1);
        ClickOwn(pick, "确定"); // the list's: takes the member
        EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("memberCard"))->text(), QStringLiteral("0001"));
        auto* mode = editor.findChild<QComboBox*>(QStringLiteral("reminderMode"));
        mode->setCurrentIndex(4);
        // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the
        // user. The editor answers to that signal, so the test sends it by hand.
        emit mode->activated(4); // the operator chooses the birthday mode
        EXPECT_EQ(prompter.lastText(), QStringLiteral("生日提醒由系统通过会员信息自动生成，无需用户建立！"));
        EXPECT_EQ(mode->currentText(), QStringLiteral("4:每年"));
        mode->setCurrentIndex(1);
        emit mode->activated(1);
        Named<QCheckBox>(&editor, "星期日")->setChecked(true);
        Named<QCheckBox>(&editor, "星期三")->setChecked(true);
        QLineEdit* content = FieldNamed(&editor, "提醒内容：");
        content->setFocus();
        TypeInto(content, QStringLiteral("洗车"));
        // Return moves on to the next field here and does not press a button, so the editor stays
        // open for the lines that follow.
        QTest::keyClick(content, Qt::Key_Return);
        EXPECT_EQ(editor.focusWidget(), FieldNamed(&editor, "联系结果："));
        EXPECT_TRUE(editor.grab().save(GalleryFile("TtxnrForm_weekly")));
        ClickOwn(&editor, "确定");
    });
    Click(&page, "添加提醒内容");
    // A number above that of the birthday row picks the new one. It is put into the text because
    // Lines takes a select without parameters. The format runs from Monday to Sunday: Wednesday is
    // the third character and Sunday the seventh, giving 0010001, shown as 三七.
    EXPECT_EQ(Lines(db, QStringLiteral("select [提醒方式],[提醒格式],[提醒时间],[提醒内容] from [事件提醒] where [编号]>:b")
                            .replace(QStringLiteral(":b"), QString::number(birthday))),
              QStringLiteral("2:每周|0010001|三七|洗车"));
    EXPECT_EQ(list.rowCount(), 1); // today is a Sunday

    Click(&page, "全部");
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(TextOf(list.value(0, QStringLiteral("提醒方式"))), QStringLiteral("2:每周")); // newest first
    EXPECT_EQ(ShownColumns(page.findChild<DataGrid*>(QStringLiteral("eventReminderGrid"))),
              QStringList({"会员卡号", "会员姓名", "提醒状态", "提醒方式", "提醒时间", "提醒内容", "联系结果"}));
    EXPECT_TRUE(page.grab().save(GalleryFile("EventReminderPage_all")));

    // Newest first, so the second row is the birthday record.
    list.setCurrentRow(1);
    WhenOpen<TtxnrForm>([&](TtxnrForm& editor) {
        auto* mode = editor.findChild<QComboBox*>(QStringLiteral("reminderMode"));
        EXPECT_FALSE(mode->isEnabled());
        EXPECT_EQ(FindNamed<QGroupBox>(&editor, QStringLiteral("生日提醒"))->title(), QStringLiteral("生日提醒"));
        // The stored 0229 is shown as a date of the session's year. 2026 has no 29 February, so it
        // becomes the 28th.
        EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("onceDate"))->text(), QStringLiteral("2026-02-28"));
        editor.findChild<QComboBox*>(QStringLiteral("reminderState"))->setCurrentIndex(1);
        TypeInto(FieldNamed(&editor, "联系结果："), QStringLiteral("已电话祝福"));
        ClickOwn(&editor, "确定");
    });
    Click(&page, "修改提醒内容");
    // Only the state and the contact result have changed. The format is still 0229: the 28
    // February on the screen must not be written back, or the birthday would be wrong in leap
    // years.
    EXPECT_EQ(Lines(db, QStringLiteral("select [提醒状态],[提醒方式],[提醒格式],[提醒时间],[联系结果] from [事件提醒] where [编号]=")
                            + QString::number(birthday)),
              QStringLiteral("2:已联系|5:生日提醒|0229||已电话祝福"));

    WhenOpen<TtxnrglForm>([&](TtxnrglForm& filter) {
        // The start date is left as the dialog offers it, and 19 December lies before it. The
        // refusal keeps the dialog open, so the end can be corrected.
        TypeInto(FieldNamed(&filter, "截止日期："), QStringLiteral("2026-12-19"));
        Click(&filter, "确定");
        EXPECT_EQ(prompter.lastText(), QStringLiteral("起始日期不能大于截止日期！"));
        TypeInto(FieldNamed(&filter, "截止日期："), QStringLiteral("2027-03-01"));
        Click(&filter, "确定");
    });
    Click(&page, "提醒内容过滤");
    EXPECT_EQ(list.rowCount(), 2); // the weekly one, and 29 February on 28 February 2027

    // The answer to the question that comes before the deletion; it has to be set before the
    // click.
    prompter.answers = {true};
    list.setCurrentRow(0);
    Click(&page, "删除提醒内容");
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(Lines(db, QStringLiteral("select count(*) from [事件提醒]")), QStringLiteral("1"));
}

// The checkout page's tab: nothing without a member; the member's expiry and
// event reminders due today, added from the tab itself.
TEST(ReminderWindows, MemberTabListsTheMembersRemindersDueToday)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    Database& db = folder.db();
    AddReminderMember(db, QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("138"), 100);
    db.ExecStatement(QStringLiteral("insert into [事件名称] ([事件名称]) values('保险到期')"));
    // One reminder due on the 20th, today, and one on the 21st, tomorrow. Only the first may
    // appear in the tab, and only it may be gone after the deletion.
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("3:每月"), QStringLiteral("20"), QStringLiteral("月度保养"));
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("3:每月"), QStringLiteral("21"), QStringLiteral("明天"));
    QStringList rights;
    // Notes each right by name before granting it. The list is captured by reference and declared
    // before the tab, so it lives as long as the tab can ask.
    MemberReminderTab tab([&rights](const QString& right) {
        rights << right;
        return true;
    });
    tab.resize(800, 300);
    tab.show();
    EXPECT_TRUE(DM().ADOQ_xfdqtx.isOpen()); // shown before any member: its empty list
    Click(&tab, "增加提醒");
    EXPECT_EQ(prompter.lastText(), QStringLiteral("不能增加提醒，请首先选择会员！"));

    tab.showFor(QStringLiteral("0001"));
    auto* grid = tab.findChild<DataGrid*>(QStringLiteral("memberReminderGrid"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    WhenOpen<TdqtxszForm>([](TdqtxszForm& editor) {
        // The date is left at the offered one, today; that is why the new reminder shows up in the
        // tab at once.
        editor.findChild<QComboBox*>(QStringLiteral("eventName"))->setCurrentIndex(0);
        Click(&editor, "确定");
    });
    Click(&tab, "增加提醒");
    ASSERT_EQ(grid->model()->rowCount(), 1); // due today, shown at once
    EXPECT_EQ(ShownColumns(grid), QStringList({"提醒时间", "会员姓名", "提醒名称", "联系电话", "联系地址", "提醒备注"}));

    // The same grid now shows the event reminders, taken from another view, ADODS_tmpgrtx.
    Named<QRadioButton>(&tab, "事件提醒")->click();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(TextOf(DM().ADODS_tmpgrtx.value(0, QStringLiteral("提醒内容"))), QStringLiteral("月度保养"));
    EXPECT_TRUE(tab.grab().save(GalleryFile("MemberReminderTab")));
    prompter.answers = {true};
    Click(&tab, "删除提醒");
    EXPECT_EQ(prompter.messages.last().text, QStringLiteral("确定删除该提醒吗？"));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(Lines(db, QStringLiteral("select [提醒内容] from [事件提醒]")), QStringLiteral("明天"));
    // Two requests to add, although only one reminder was added: the right is asked for before the
    // tab looks whether a member is chosen.
    EXPECT_EQ(rights, QStringList({"添加提醒", "添加提醒", "删除提醒"}));
}

// The day is read at each login, never kept: a program left running past
// midnight reminds of the new day's reminders.
TEST(ReminderWindows, EachLoginRemindsOfItsOwnDay)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    Database& db = folder.db();
    // Leaves the two event rows as the only thing that can open the window.
    db.ExecStatement(QStringLiteral("update [提醒项目] set [余额提醒]=0"));
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("2:每周"), QStringLiteral("0000001"), QStringLiteral("周日"));
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("3:每月"), QStringLiteral("21"), QStringLiteral("21号"));
    const auto loginAt = [&](const QDateTime& at) {
        // The time is captured by copy, since the session keeps this function after the call has
        // returned and the argument is gone.
        CurrentSession().now = [at] { return at; };
        // Stays empty if no window opens, so a login without reminders fails the comparison.
        QString shown;
        WhenOpen<TmrtxForm>([&shown](TmrtxForm& window) {
            shown = TextOf(DM().ADODS_mrtx.value(0, QStringLiteral("提醒内容")));
            // Closes as Esc does, without storing the switch, so the next login still reminds.
            window.reject();
        });
        GenerateDailyReminders();
        return shown;
    };
    // Two seconds apart, on either side of midnight. The 20th is a Sunday, so only the weekly row
    // is due; the 21st is a Monday, so only the monthly one is. The first row of the view thus
    // tells which day was used.
    EXPECT_EQ(loginAt(QDateTime(QDate(2026, 12, 20), QTime(23, 59, 59))), QStringLiteral("周日"));
    EXPECT_EQ(loginAt(QDateTime(QDate(2026, 12, 21), QTime(0, 0, 1))), QStringLiteral("21号"));
}
