#include "maintenance_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"
#include "write_file.h"

#include "app/all_windows.h"
#include "maintenance/TbackupForm.h"
#include "maintenance/TrestoreForm.h"
#include "maintenance/TsjysForm.h"
#include "maintenance/auto_backup.h"
#include "maintenance/backup.h"
#include "maintenance/compaction.h"
#include "maintenance/database_files.h"
#include "maintenance/restore.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

// The database on a server: its administrator keeps the backups with the
// server's own tools, and compaction is the server's VACUUM in place.

namespace {

const QString kMembers = QStringLiteral("select [会员卡号],[会员姓名] from [会员信息] order by [会员卡号]");

// Every file under the folder, by its path inside it.
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo& file : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        files << root.relativeFilePath(file.filePath());
        if (file.isDir())
            for (const QString& inner : FilesUnder(file.filePath()))
                files << file.fileName() + QLatin1Char('/') + inner;
    }
    return files;
}

} // namespace

// The notice names the server as the messages do; backup and restore change
// nothing, write no file and make no folder, whatever file they are given.
TEST(ServerMaintenance, BackupAndRestoreLeaveTheDataToTheServersAdministrator)
{
    SKIP_UNLESS_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    const QString notice = ServerBackupNotice(folder.db());
    EXPECT_TRUE(notice.contains(QStringLiteral("服务器“%1”").arg(folder.db().Path()))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("pg_dump/pg_restore")));
    const QStringList filesBefore = FilesUnder(folder.path());
    const QString members = RowsText(folder.db(), kMembers);

    const Outcome backup = BackupNow(folder.dm(), folder.path() + QStringLiteral("/bak"));
    EXPECT_FALSE(backup);
    EXPECT_EQ(backup.message, notice);
    EXPECT_EQ(backup.icon, MessageIcon::Information);

    ASSERT_TRUE(WriteFile(folder.path() + QStringLiteral("/washbay.wbk"), "a file"));
    bool reconnected = false;
    const Outcome restore = RestoreNow(folder.dm(), folder.path() + QStringLiteral("/washbay.wbk"), &reconnected);
    EXPECT_FALSE(restore);
    EXPECT_EQ(restore.message, notice);
    EXPECT_FALSE(reconnected) << "the lists need no re-opening";
    EXPECT_EQ(FilesUnder(folder.path()), filesBefore + QStringList { QStringLiteral("washbay.wbk") });
    EXPECT_EQ(RowsText(folder.db(), kMembers), members);
}

// At exit the program disconnects and writes no dated copy; the copies of an
// earlier file installation in the folder stay, however old.
TEST(ServerMaintenance, TheAutomaticBackupAtExitIsSkipped)
{
    SKIP_UNLESS_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString target = folder.path() + QStringLiteral("/qlbak");
    ASSERT_TRUE(WriteFile(QDir(target).filePath(QStringLiteral("washbay250101.wbk")), "old"));
    AutoBackupOnExit(folder.dm(), target, QDate(2026, 12, 15));
    EXPECT_FALSE(folder.db().IsOpen());
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList { QStringLiteral("washbay250101.wbk") });
}

// Compaction vacuums and analyses the program's tables in place: every row
// stays, the program stays connected, no file is written.
TEST(ServerMaintenance, CompactionIsTheServersVacuumInPlace)
{
    SKIP_UNLESS_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"), 88.5, 120);
    for (int i = 0; i < 50; ++i)
        folder.db().ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号]) values(:xfbh,'1001')"),
            { { QStringLiteral("xfbh"), QStringLiteral("B%1").arg(i) } });
    folder.db().ExecStatement(QStringLiteral("delete from [消费商品] where [消费编号]<>'B7'"));
    const QString rows = TableRowCounts(folder.db());
    const QStringList filesBefore = FilesUnder(folder.path());

    bool reconnected = false;
    const Outcome compacted = CompactDataFile(folder.dm(), &reconnected);
    ASSERT_TRUE(compacted) << compacted.message.toStdString();
    EXPECT_FALSE(reconnected);
    EXPECT_TRUE(folder.db().IsOpen());
    EXPECT_EQ(TableRowCounts(folder.db()), rows);
    EXPECT_EQ(FilesUnder(folder.path()), filesBefore);
    // The server's own record of the tables of this schema.
    const QString vacuumed
        = QStringLiteral("select count(*) from pg_stat_user_tables where schemaname=current_schema() "
                         "and last_vacuum is not null and last_analyze is not null and relname in (:a,:b)");
    const RowSet done = folder.db().QueryRows(vacuumed,
        { { QStringLiteral("a"), QStringLiteral("消费商品") }, { QStringLiteral("b"), QStringLiteral("会员信息") } });
    EXPECT_EQ(done.value(0, 0).toLongLong(), 2);
}

// A vacuum the server refuses says the server's reason, not the file's
// advice to close other programs; the program stays connected.
TEST(ServerMaintenance, ARefusedVacuumSaysTheServersReason)
{
    SKIP_UNLESS_ON_TEST_SERVER();
    ProgramFolder folder;
    folder.db().ExecScript(QStringLiteral("drop table [事件提醒]"));
    const QString members = RowsText(folder.db(), kMembers);
    const Outcome refused = CompactDataFile(folder.dm());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.startsWith(kCompactionFailedWith)) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QStringLiteral("事件提醒"))) << refused.message.toStdString();
    EXPECT_EQ(refused.icon, MessageIcon::Warning);
    EXPECT_TRUE(folder.db().IsOpen());
    EXPECT_EQ(RowsText(folder.db(), kMembers), members);
}

// The backup and restore windows say where the data is kept, with "关闭"
// alone: Enter closes them, nothing is written and no message box appears.
TEST(ServerMaintenance, TheBackupAndRestoreWindowsShowTheNoticeAlone)
{
    SKIP_UNLESS_ON_TEST_SERVER();
    ProgramFolder folder;
    ScriptedPrompter prompter;
    CreateAllWindows();
    const QString notice = ServerBackupNotice(folder.db());
    const QStringList filesBefore = FilesUnder(folder.path());
    const auto noticeAlone = [&](PathFieldForm& form, const char* picture) {
        auto* shown = form.findChild<QLabel*>(QStringLiteral("serverNotice"));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->text(), notice);
        EXPECT_FALSE(form.pathField()->isVisible());
        EXPECT_EQ(Focused(), ButtonNamed(&form, "关闭"));
        // The whole notice shows on a 1024 × 768 counter screen, without room left empty below it.
        EXPECT_LE(form.frameGeometry().width(), 1024);
        EXPECT_LE(form.frameGeometry().height(), 768);
        EXPECT_EQ(form.height(), form.heightForWidth(form.width()));
        form.grab().save(GalleryFile(picture));
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    };
    WhenOpen<TbackupForm>([&](TbackupForm& form) {
        noticeAlone(form, "TbackupForm_server");
        EXPECT_FALSE(ButtonNamed(&form, "备份")->isVisible());
    });
    Window<TbackupForm>().Open();
    WhenOpen<TrestoreForm>([&](TrestoreForm& form) {
        noticeAlone(form, "TrestoreForm_server");
        EXPECT_FALSE(ButtonNamed(&form, "恢复")->isVisible());
    });
    Window<TrestoreForm>().Open();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_EQ(FilesUnder(folder.path()), filesBefore);
}

// The compaction window says what the server does and that the other
// counters work on meanwhile; Enter on its button vacuums and says so.
TEST(ServerMaintenance, TheCompactionWindowExplainsTheVacuum)
{
    SKIP_UNLESS_ON_TEST_SERVER();
    ProgramFolder folder;
    ScriptedPrompter prompter;
    CreateAllWindows();
    WhenOpen<TsjysForm>([&](TsjysForm& form) {
        auto* shown = form.findChild<QLabel*>(QStringLiteral("explanation"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), CompactionExplanation(folder.db()));
        EXPECT_TRUE(shown->text().contains(QStringLiteral("VACUUM")));
        EXPECT_EQ(form.height(), form.heightForWidth(form.width()));
        form.grab().save(GalleryFile("TsjysForm_server"));
        EXPECT_EQ(Focused(), ButtonNamed(&form, "开始压缩"));
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    Window<TsjysForm>().Open();
    EXPECT_EQ(prompter.lastText(), kCompactionDone);
}
