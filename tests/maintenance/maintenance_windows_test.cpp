/*
 * Runs the maintenance windows as an operator would, by typed keys and clicks, and checks the
 * messages, the files and the database rows they leave. The fixture gives a test its own program
 * folder and a prompter that records messages. A test hands WhenOpen a handler, then opens the
 * window; the handler works the form from inside while it is open, and the results are checked
 * once it has closed. The exit backup is followed by a timer instead, because its progress window
 * takes no input. The last test needs no window: it reads the automatic backup's folder from a
 * settings file.
 */
#include "maintenance_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "maintenance/ClearDataGroup.h"
#include "maintenance/TbackupForm.h"
#include "maintenance/TrestoreForm.h"
#include "maintenance/TselctdirectoryForm.h"
#include "maintenance/TsjqlForm.h"
#include "maintenance/TsjysForm.h"
#include "maintenance/TysgcForm.h"
#include "maintenance/auto_backup.h"
#include "maintenance/backup_on_exit.h"
#include "maintenance/backup.h"
#include "maintenance/clearing.h"
#include "maintenance/compaction.h"
#include "maintenance/restore.h"
#include "store/durable_files.h"
#include "store/program_settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Members are built before the constructor's body runs, so the folder and the prompter already
// exist when the windows are created. Keep both as members: a test's windows work on that folder
// and report to that prompter.
class MaintenanceWindows : public ::testing::Test {
protected:
    MaintenanceWindows() { CreateAllWindows(); }
    ProgramFolder folder;
    ScriptedPrompter prompter;
};

// Looks an item up by its caption as the operator reads it. The menu is matched by its full text,
// "&M" included; an item by iconText(), which Qt derives from the text without the mnemonic's "&"
// unless one was set. A caption not found is recorded as a failure and gives null.
QAction* MaintenanceItem(const char* caption)
{
    for (QAction* menu : Window<TmainForm>().menuBar()->actions())
        if (menu->text() == QStringLiteral("系统维护(&M)"))
            for (QAction* item : menu->menu()->actions())
                if (item->iconText() == QString::fromUtf8(caption))
                    return item;
    ADD_FAILURE() << "no menu item " << caption;
    return nullptr;
}

// Ordered by card, so that the rows come out as one predictable text to compare.
const QString kMembers = QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]");

} // namespace

// The menu opens the backup window with the program's "backup" folder; the
// keyboard alone makes the backup: the path typed, Tab to "备份", Enter.
TEST_F(MaintenanceWindows, BackupFromTheMenuByKeyboard)
{
    SKIP_ON_TEST_SERVER();
    const QString chosen = folder.path() + QStringLiteral("/柜台 备份");
    bool opened = false;
    // Triggered before the handler is given, which works because the item opens its window from a
    // later event: nothing shows until the wait below handles events.
    MaintenanceItem("数据备份")->trigger();
    WhenOpen<TbackupForm>([&](TbackupForm& form) {
        opened = true;
        EXPECT_EQ(form.pathField()->text(), QDir::toNativeSeparators(DefaultBackupFolder(folder.path())));
        EXPECT_EQ(Focused(), form.pathField());
        form.grab().save(GalleryFile("TbackupForm_open"));
        TypeInto(form.pathField(), chosen);
        // Two Tabs, because one other stop lies between the path field and the button.
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(Focused(), ButtonNamed(&form, "备份"));
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    // The handler runs from the events handled by this wait. The flag proves that it ran; without
    // it the checks inside could be skipped unnoticed.
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }, kWindowWaitMs));
    EXPECT_EQ(prompter.texts(), QStringList { kBackupDone });
    // value() gives a default entry when the list is empty, so a missing message fails the test
    // without an index out of range.
    EXPECT_EQ(prompter.messages.value(0).icon, MessageIcon::Warning);
    EXPECT_TRUE(QFileInfo(QDir(chosen).filePath(kBackupFileName)).isFile());
}

// Each item of "系统维护" opens its window once its right is checked.
TEST_F(MaintenanceWindows, TheMenuItemsOpenTheirWindows)
{
    const struct {
        const char* item;
        const char* window;
    } items[] = { { "数据备份", "TbackupForm" }, { "数据恢复", "TrestoreForm" }, { "数据压缩", "TsjysForm" },
        { "数据清理", "TsjqlForm" } };
    for (const auto& entry : items) {
        QString opened;
        MaintenanceItem(entry.item)->trigger();
        // Looks once only: if no modal window is up at that moment, the name stays empty and the
        // wait below fails when its time is over.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                // Must be closed here: a modal window left open would block the menu and be taken
                // for the next item's window.
                modal->close();
            }
        });
        EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, kWindowWaitMs)) << entry.item;
        EXPECT_EQ(opened, QString::fromUtf8(entry.window)) << entry.item;
    }
    // An item refused for want of its right would have left a message here.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

// A refused backup keeps the window open at its field for another try.
TEST_F(MaintenanceWindows, AFailedBackupKeepsTheWindowOpen)
{
    SKIP_ON_TEST_SERVER();
    // Given before Open(), which returns only after the handler has run; the message check after
    // it relies on that.
    WhenOpen<TbackupForm>([&](TbackupForm& form) {
        TypeInto(form.pathField(), QString());
        Click(&form, "备份");
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Focused(), form.pathField());
    });
    Window<TbackupForm>().Open();
    EXPECT_EQ(prompter.texts(), QStringList { QStringLiteral("备份路径不能为空！") });
}

TEST_F(MaintenanceWindows, TheFolderPickerReturnsTheSelectedFolderOrNothing)
{
    const QString target = folder.path() + QStringLiteral("/picked");
    QDir().mkpath(target);
    WhenOpen<TselctdirectoryForm>([&](TselctdirectoryForm& picker) {
        picker.grab().save(GalleryFile("TselctdirectoryForm_open"));
        EXPECT_EQ(picker.selectedFolder(), target);
        Click(&picker, "确定");
    });
    EXPECT_EQ(Window<TselctdirectoryForm>().Choose(target), std::optional<QString>(target));
    WhenOpen<TselctdirectoryForm>([](TselctdirectoryForm& picker) { Click(&picker, "取消"); });
    // Cancelling gives no value at all, even though the picker was opened on an existing folder.
    EXPECT_EQ(Window<TselctdirectoryForm>().Choose(target), std::nullopt);
}

// A restore through the window: the lists of the shown page re-open at once
// and show the restored data; a refused file keeps the window open.
TEST_F(MaintenanceWindows, RestoreReopensTheListsOrKeepsTheWindowOpen)
{
    SKIP_ON_TEST_SERVER();
    TmainForm& main = Window<TmainForm>();
    main.resize(1024, 768);
    main.show();
    main.showPage(1);
    // The backup is made before member 1001 is added, so a restore has to take that member away
    // again.
    ASSERT_TRUE(BackupNow(folder.dm(), DefaultBackupFolder(folder.path())));
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    // Read again so that the count includes the new row; the open list would still hold the
    // earlier ones.
    folder.dm().ADODS_hyxx.Reopen();
    const int withNewMember = folder.dm().ADODS_hyxx.rowCount();

    WhenOpen<TrestoreForm>([&](TrestoreForm& form) {
        TypeInto(form.pathField(), folder.path() + QStringLiteral("/nothing.wbk"));
        Click(&form, "恢复");
        EXPECT_TRUE(form.isVisible());
        TypeInto(form.pathField(), QDir(DefaultBackupFolder(folder.path())).filePath(kBackupFileName));
        form.grab().save(GalleryFile("TrestoreForm_file"));
        Click(&form, "恢复");
        EXPECT_FALSE(form.isVisible());
    });
    Window<TrestoreForm>().Open();
    // Two messages, one for the missing file and one for the restore. ASSERT, because both are
    // read by index below.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("不存在")))
        << prompter.messages[0].text.toStdString();
    const QString kept = LastBeforeRestoreCopy(folder.databasePath());
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(prompter.messages[1].text, kRestoreDone + QStringLiteral("\n") + BeforeRestoreNote(kept));
    EXPECT_TRUE(folder.dm().ADODS_hyxx.isOpen()) << "the shown page re-opened its list";
    // With cards 0000 and 1001 the list had 2 rows; the backup holds only 0000, so 1 is left.
    EXPECT_EQ(folder.dm().ADODS_hyxx.rowCount(), withNewMember - 1);
    EXPECT_EQ(RowsText(folder.db(), kMembers), QStringLiteral("0000"));

    // Opened again, the window says where the file that undoes the restore is.
    WhenOpen<TrestoreForm>([&](TrestoreForm& form) {
        const auto* note = form.findChild<QLabel*>(QStringLiteral("note"));
        // Inside a handler ASSERT leaves only the handler; the test itself goes on after Open().
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), BeforeRestoreNote(kept));
        form.grab().save(GalleryFile("TrestoreForm_afterRestore"));
        Click(&form, "取消");
    });
    Window<TrestoreForm>().Open();
    main.hide();
}

// Compaction and full clearing from their windows, each by Enter on its one
// button, with the progress window shown meanwhile and gone afterwards.
TEST_F(MaintenanceWindows, CompactionAndClearingRunFromTheirButtons)
{
    QString shownWhileCompacting;
    WhenOpen<TsjysForm>([&](TsjysForm& form) {
        form.grab().save(GalleryFile("TsjysForm_open"));
        EXPECT_EQ(Focused(), ButtonNamed(&form, "开始压缩"));
        PressKey(Qt::Key_Return);
        // The key press has already closed the window, so this reads the text the progress window
        // was last given.
        shownWhileCompacting = Window<TysgcForm>().text();
        EXPECT_FALSE(form.isVisible());
    });
    Window<TsjysForm>().Open();
    EXPECT_EQ(shownWhileCompacting, QStringLiteral("正在压缩，请稍候......"));
    EXPECT_FALSE(Window<TysgcForm>().isVisible());
    EXPECT_FALSE(QFileInfo::exists(CompactedPath(folder.path())));

    // Gives the clearing a row to remove; on an empty table the count of 0 below would prove
    // nothing.
    folder.db().ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号]) values('X1')"));
    WhenOpen<TsjqlForm>([&](TsjqlForm& form) {
        form.grab().save(GalleryFile("TsjqlForm_open"));
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    Window<TsjqlForm>().Open();
    // The exact list also shows that full clearing from this window puts no question to the
    // prompter, unlike the clearing of selected data.
    EXPECT_EQ(prompter.texts(), (QStringList { kCompactionDone, kClearAllDone }));
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select count(*) from [消费商品]")), QStringLiteral("0"));

    Window<TysgcForm>().ShowProgress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
    Window<TysgcForm>().grab().save(GalleryFile("TysgcForm_compacting"));
    Window<TysgcForm>().hide();
}

// The clearing group of the other-settings page starts unchecked on today's
// Leaving writes the automatic backup with the progress window shown, its
// bar following the copy, while the events go on being handled: a timer
// fires while the copy is held at one of its file steps.
TEST_F(MaintenanceWindows, TheBackupAtExitShowsItsProgressAndTheScreenLivesOn)
{
    SKIP_ON_TEST_SERVER();
    // Static, so the hook can use it without a capture, and atomic, because the copy's thread
    // reads it while the window's thread sets it.
    static std::atomic<bool> looked;
    // A static keeps its value if the test runs again in the same process, so it is reset here.
    looked = false;
    // Each file step of the copy waits until the window was looked at (5 s at most).
    SetFileStepHook([] {
        for (int i = 0; i < 500 && !looked; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return false;
    });
    bool shownWithBar = false;
    QString shownText;
    // Looked at as soon as it shows, however long the start of the copy takes.
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        TysgcForm& window = Window<TysgcForm>();
        // The window may show before its bar does; the timer then simply tries again 1 ms later.
        if (!window.isVisible() || !window.bar()->isVisible())
            return;
        look.stop();
        shownWithBar = true;
        shownText = window.text();
        window.grab().save(GalleryFile("TysgcForm_exitBackup"));
        // Set last: it lets the held copy go on, after which the window may close, so the text and
        // the picture must be taken first.
        looked = true;
    });
    look.start();
    const QString target = folder.path() + QStringLiteral("/qlbak");
    const QDate today(2026, 12, 15);
    // Returns when the backup is over. If it did not handle events meanwhile, the timer could not
    // fire, the held step would give up after 500 waits of 10 ms, and shownWithBar would stay
    // false.
    const Outcome outcome = AutoBackupShowingProgress(folder.dm(), target, today);
    // Removed before any check, since the hook would otherwise go on being called for later file
    // steps.
    SetFileStepHook(nullptr);
    EXPECT_TRUE(outcome) << outcome.message.toStdString();
    EXPECT_TRUE(shownWithBar) << "the window and its bar were shown while the copy ran";
    EXPECT_EQ(shownText, QStringLiteral("正在备份数据，请稍候......"));
    EXPECT_FALSE(Window<TysgcForm>().isVisible());
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(DatedBackupName(today))));
}

// dates and clears by the keyboard: Space checks, Space on "确定" confirms.
TEST_F(MaintenanceWindows, TheClearingGroupStartsEmptyAndClearsByKeyboard)
{
    TmainForm& main = Window<TmainForm>();
    main.resize(1024, 768);
    main.show();
    main.showPage(6);
    // Key presses depend on the focus, which needs the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.grab().save(GalleryFile("TmainForm_clearing"));
    auto* group = main.findChild<ClearDataGroup*>();
    ASSERT_TRUE(group);
    for (QCheckBox* box : group->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    // A fixed day is expected, so the dates have to follow the program's session day and not the
    // machine's clock.
    for (QDateEdit* date : group->findChildren<QDateEdit*>())
        EXPECT_EQ(date->date(), QDate(2026, 12, 20)) << date->objectName().toStdString();

    // Gives all members points, so that a clearing that missed some shows: the distinct values
    // would then be 0 and 50 instead of the single 0 expected below.
    folder.db().ExecStatement(QStringLiteral("update [会员信息] set [会员积分]=50"));
    QCheckBox* points = FindNamed<QCheckBox>(group, QStringLiteral("清除会员积分和累计消费金额"));
    ASSERT_TRUE(points);
    points->setFocus();
    PressKey(Qt::Key_Space);
    EXPECT_TRUE(points->isChecked());
    ButtonNamed(group, "确定")->setFocus();
    PressKey(Qt::Key_Space);
    EXPECT_EQ(prompter.texts(), (QStringList { kClearSelectedQuestion, kClearSelectedDone }));
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select distinct [会员积分] from [会员信息]")), QStringLiteral("0"));
    main.hide();
}

// One settings object serves throughout, so a lookup must see the value written just before it.
// Blanks around the path are dropped, while an empty value counts as none and brings back the
// default folder.
TEST(AutoBackupFolder, TheSettingsFileNamesAnotherFolder)
{
    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
    EXPECT_EQ(AutoBackupFolder(settings), DefaultAutoBackupFolder());
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("AutoBackupFolder"), QStringLiteral(" /srv/备份/qlbak ")));
    EXPECT_EQ(AutoBackupFolder(settings), QStringLiteral("/srv/备份/qlbak"));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("AutoBackupFolder"), QString()));
    EXPECT_EQ(AutoBackupFolder(settings), DefaultAutoBackupFolder());
}
