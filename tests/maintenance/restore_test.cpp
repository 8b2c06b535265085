#include "maintenance_fixtures.h"
#include "program_folder.h"
#include "write_file.h"

#include "maintenance/backup.h"
#include "maintenance/compaction.h"
#include "maintenance/database_files.h"
#include "maintenance/restore.h"
#include "store/installation.h"
#include "store/schema.h"
#include "store/schema_upgrade.h"
#include "store/session.h"
#include "store/sqlite_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kMembers = QStringLiteral("select [会员卡号],[会员姓名],[卡内余额] from [会员信息] order by [会员卡号]");

// EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failed backup the path is still returned.
QString Backup(ProgramFolder& folder)
{
    const QString chosen = folder.path() + QStringLiteral("/backup");
    EXPECT_TRUE(BackupNow(folder.dm(), chosen));
    return QDir(chosen).filePath(kBackupFileName);
}

// Files beside the live database other than the database itself.
QStringList FilesBesideLive(const ProgramFolder& folder)
{
    // Only files are listed, so folders such as the backup folder do not count as leftovers.
    QStringList names = QFileInfo(folder.databasePath()).dir().entryList(QDir::Files);
    names.removeAll(QStringLiteral("washbay.wbd"));
    return names;
}

} // namespace

// A restore after changes brings back the backup's data on a fresh
// connection; the list re-opened shows it, and the replaced file stays beside.
TEST(Restore, BringsBackTheBackupAndKeepsTheReplacedFile)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"), 100);
    const QString backup = Backup(folder);
    const QString backedUp = RowsText(folder.db(), kMembers);
    AddMember(folder.db(), QStringLiteral("1002"), QStringLiteral("李四"), 50);
    folder.db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=0 where [会员卡号]='1001'"));
    folder.dm().ADODS_hyxx.Open();
    const QByteArray beforeRestore = FileBytes(folder.databasePath());

    bool reconnected = false;
    const Outcome restored = RestoreNow(folder.dm(), QDir::toNativeSeparators(backup), &reconnected);
    ASSERT_TRUE(restored) << restored.message.toStdString();
    EXPECT_TRUE(reconnected);
    EXPECT_EQ(RowsText(folder.db(), kMembers), backedUp);
    EXPECT_FALSE(folder.dm().ADODS_hyxx.isOpen()) << "every list was closed with the old connection";
    folder.dm().ADODS_hyxx.Open();
    EXPECT_EQ(folder.dm().ADODS_hyxx.rowCount(), 2) << "the walk-in card and 1001";

    const QString kept = BeforeRestorePath(folder.databasePath(), CurrentSession().now());
    EXPECT_EQ(FileBytes(kept), beforeRestore);
    EXPECT_EQ(FilesBesideLive(folder), QStringList { QFileInfo(kept).fileName() }) << "no staged copy stays";
    EXPECT_EQ(restored.message, BeforeRestoreNote(kept)) << "the operator is told where the replaced file is";
    EXPECT_EQ(LastBeforeRestoreCopy(folder.databasePath()), kept);

    // A second restore, in the same second even, keeps the file it replaced,
    // the one that undoes it; the copy of the first restore goes.
    const QByteArray restoredBytes = FileBytes(folder.databasePath());
    const Outcome again = RestoreNow(folder.dm(), backup);
    ASSERT_TRUE(again) << again.message.toStdString();
    const QString keptAgain = kept + QStringLiteral("-2");
    EXPECT_EQ(FileBytes(keptAgain), restoredBytes);
    EXPECT_EQ(FilesBesideLive(folder), QStringList { QFileInfo(keptAgain).fileName() }) << "one copy, not one per restore";
    EXPECT_EQ(again.message, BeforeRestoreNote(keptAgain));
}

// Every file that is not a sound database of this program under this key is
// refused with its reason before the live database is touched: the program
// stays connected, the live file keeps every byte, nothing is left beside it.
TEST(Restore, RefusesEveryUnusableFileAndLeavesTheLiveDatabaseExactlyAsItWas)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"), 100);
    const QString backup = Backup(folder);
    const QByteArray good = FileBytes(backup);
    const QString dir = folder.path() + QStringLiteral("/bad");
    QDir().mkpath(dir);

    const QString otherKey = dir + QStringLiteral("/other-key.wbk");
    // The same data under a different key: the content is sound, but it cannot be read with this
    // installation's key.
    folder.db().ExportCopy(otherKey, QStringLiteral("another key"));
    const QString plain = dir + QStringLiteral("/plain.wbk");
    folder.db().ExportCopy(plain, QString()); // an empty key makes a plain SQLite file
    ASSERT_TRUE(FileBytes(plain).startsWith(kPlainHeader));
    const QString foreign = dir + QStringLiteral("/foreign.wbk");
    {
        Database other;
        // The right key with the wrong content: the file opens, but it has one table of a familiar
        // name and no 数据库版本, so it must be refused for what it holds.
        other.Open(foreign, ReadDatabaseKey(folder.path()), Database::OpenMode::Create);
        other.ExecScript(QStringLiteral("create table [会员信息] ([会员卡号] TEXT)"));
    }
    const QString newer = dir + QStringLiteral("/newer.wbk");
    folder.db().ExportCopy(newer, ReadDatabaseKey(folder.path()));
    {
        Database other;
        other.Open(newer, ReadDatabaseKey(folder.path()));
        // A complete copy apart from its version, which is one above what this program knows.
        other.ExecStatement(
            QStringLiteral("update [数据库版本] set [版本]=:bb"), { { QStringLiteral("bb"), kSchemaVersion + 1 } });
    }
    QByteArray flipped = good;
    // The XOR with a value other than zero is sure to change the byte. The length stays the same,
    // so only a check of the content can find the damage.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5a);
    ASSERT_TRUE(WriteFile(dir + QStringLiteral("/flipped.wbk"), flipped));
    // The two cuts differ in where they end. For a file of 40960 bytes the first leaves 20580,
    // which is five blocks of 4096 and 100 bytes; the next leaves 36864, exactly nine blocks, so
    // its length alone looks right.
    ASSERT_TRUE(WriteFile(dir + QStringLiteral("/truncated.wbk"), good.left(good.size() / 2 + 100)));
    ASSERT_TRUE(WriteFile(dir + QStringLiteral("/page-truncated.wbk"), good.left(good.size() - 4096)));
    ASSERT_TRUE(WriteFile(dir + QStringLiteral("/text.wbk"), "会员 1001 张三 100.00\n这不是数据库\n"));
    // SQLite takes a file of no bytes for an empty database, so this case is refused for its
    // missing tables and not as unreadable.
    ASSERT_TRUE(WriteFile(dir + QStringLiteral("/empty.wbk"), QByteArray()));

    const QString kUnusable = QStringLiteral("不是本系统可用的数据备份");
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        { dir + QStringLiteral("/text.wbk"), kUnusable },
        { plain, kUnusable },
        { otherKey, kUnusable },
        { dir + QStringLiteral("/truncated.wbk"), kUnusable },
        { dir + QStringLiteral("/page-truncated.wbk"), kUnusable },
        { dir + QStringLiteral("/flipped.wbk"), QStringLiteral("已经损坏") },
        { dir + QStringLiteral("/empty.wbk"), QStringLiteral("不是本系统的数据库") },
        { foreign, QStringLiteral("不是本系统的数据库") },
        { newer, QStringLiteral("较新版本") },
        { dir + QStringLiteral("/missing.wbk"), QStringLiteral("不存在") },
        { dir, QStringLiteral("不存在") },
    };
    // This member is in none of the files above, so if one of them replaced the live database the
    // rows would differ.
    AddMember(folder.db(), QStringLiteral("1002"), QStringLiteral("李四"), 50);
    // One snapshot serves all the cases, since no refusal may change the file; a change made by
    // one case would show in the later ones too.
    const QByteArray live = FileBytes(folder.databasePath());
    const QString liveRows = RowsText(folder.db(), kMembers);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        bool reconnected = false;
        const Outcome refused = RestoreNow(folder.dm(), c.file, &reconnected);
        EXPECT_FALSE(refused);
        // The old connection was never closed, so a caller has no lists to reopen.
        EXPECT_FALSE(reconnected);
        EXPECT_TRUE(refused.message.contains(c.reason)) << refused.message.toStdString();
        EXPECT_TRUE(refused.message.endsWith(QStringLiteral("当前数据没有改动。"))) << refused.message.toStdString();
        EXPECT_EQ(refused.focus, kRestoreFileField);
        EXPECT_EQ(FileBytes(folder.databasePath()), live);
        EXPECT_EQ(RowsText(folder.db(), kMembers), liveRows) << "still connected to the live data";
        EXPECT_TRUE(FilesBesideLive(folder).isEmpty()) << FilesBesideLive(folder).join(u' ').toStdString();
    }
}

TEST(Restore, AnEmptyFileFieldIsRefusedAtTheField)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QByteArray live = FileBytes(folder.databasePath());
    // A path of blanks counts as empty and gets a message of its own, not the one about a missing
    // file.
    const Outcome refused = RestoreNow(folder.dm(), QStringLiteral("  "));
    EXPECT_EQ(refused.message, QStringLiteral("恢复文件名称不能为空！"));
    EXPECT_EQ(refused.icon, MessageIcon::Error);
    EXPECT_EQ(refused.focus, kRestoreFileField);
    EXPECT_EQ(FileBytes(folder.databasePath()), live);
    EXPECT_TRUE(folder.db().IsOpen());
}

// A file that passed its check but cannot be connected in place is swapped
// back: the program works on with the old file, byte for byte.
TEST(Restore, AReplacementThatCannotBeConnectedIsSwappedBack)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    const QByteArray live = FileBytes(folder.databasePath());
    const QString staged = folder.databasePath() + QStringLiteral(".restoring");
    // The staged file is written by hand and passed straight to ReplaceLiveDatabase, so the check
    // in RestoreNow does not stop it and the failure comes on connecting.
    ASSERT_TRUE(WriteFile(staged, "not a database"));
    const QString kept = folder.databasePath() + QStringLiteral(".kept");
    const Outcome refused = ReplaceLiveDatabase(folder.dm(), staged, kept, true);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("已经换回原来的数据库"))) << refused.message.toStdString();
    // Equal bytes show that the old file itself came back, and the query after it that the program
    // is connected to it again.
    EXPECT_EQ(FileBytes(folder.databasePath()), live);
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='1001'")),
        QStringLiteral("张三"));
}

// A backup made by an earlier version of the program restores, and is
// brought to this version's schema on connecting.
TEST(Restore, ABackupOfAnEarlierVersionRestoresAndIsUpgraded)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString earlier = folder.path() + QStringLiteral("/earlier.wbk");
    folder.db().ExportCopy(earlier, ReadDatabaseKey(folder.path()));
    {
        Database other;
        other.Open(earlier, ReadDatabaseKey(folder.path()));
        // Only the stored version is lowered; the tables keep their present form. The upgrade
        // therefore runs on tables that are already up to date, and the test checks just the
        // version it ends with.
        other.ExecStatement(QStringLiteral("update [数据库版本] set [版本]=1"));
    }
    ASSERT_TRUE(RestoreNow(folder.dm(), earlier));
    EXPECT_EQ(StoredSchemaVersion(folder.db()), kSchemaVersion);
}

// A journal beside the live file belongs to another program's write: the
// restore leaves the file to it instead of replacing it midway.
TEST(Restore, WaitsForAnotherProgramsWriteToEnd)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString backup = Backup(folder);
    const QByteArray live = FileBytes(folder.databasePath());
    // An empty journal is enough: its presence beside the database is what counts, not its
    // content.
    ASSERT_TRUE(WriteFile(folder.databasePath() + QStringLiteral("-journal"), QByteArray()));
    bool reconnected = false;
    const Outcome refused = RestoreNow(folder.dm(), backup, &reconnected);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("另一个程序正在写入数据库")))
        << refused.message.toStdString();
    // Unlike the refusals of unusable files, this one comes after the connection was closed, so it
    // is opened again and the caller must reopen its lists although nothing was restored.
    EXPECT_TRUE(reconnected) << "the lists re-open on the connection opened again";
    EXPECT_EQ(FileBytes(folder.databasePath()), live);
    EXPECT_TRUE(folder.db().IsOpen());
}

// Another program on the same file, after this one restored a backup or
// compacted the file: its next statement works on the new file (no
// read-only error from the replaced one), its entries in progress are told
// lost, and a write already begun on the old file says what happened.
TEST(Restore, AnotherProgramOnTheFileFollowsTheReplacement)
{
    SKIP_ON_TEST_SERVER();
    using Replacement = Outcome (*)(TglossdeskDMForm&, const QString& backup);
    const QList<std::pair<const char*, Replacement>> replacements {
        { "restore", [](TglossdeskDMForm& dm, const QString& backup) { return RestoreNow(dm, backup); } },
        { "compaction", [](TglossdeskDMForm& dm, const QString&) { return CompactDataFile(dm); } },
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        ProgramFolder folder;
        AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
        const QString backup = Backup(folder);
        AddMember(folder.db(), QStringLiteral("1002"), QStringLiteral("李四"));
        Database other;
        other.Open(folder.databasePath(), ReadDatabaseKey(folder.path()));
        const quint64 generation = other.ConnectionGeneration();

        const Outcome replaced = replace(folder.dm(), backup);
        ASSERT_TRUE(replaced) << replaced.message.toStdString();
        EXPECT_EQ(RowsText(other, kMembers), RowsText(folder.db(), kMembers));
        EXPECT_NE(other.ConnectionGeneration(), generation) << "an entry in progress is told it went";
        EXPECT_EQ(other.ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=7 where [会员卡号]='1001'")), 1);
        EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")),
            QStringLiteral("7"));

        // A write begun before the file was replaced (a restore waits for no
        // lock; the compaction's export does) fails in words.
        if (std::string(name) != "restore")
            continue;
        Transaction begun(other);
        ASSERT_TRUE(replace(folder.dm(), backup));
        try {
            other.ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=8 where [会员卡号]='1001'"));
            ADD_FAILURE() << "the write on the replaced file went through";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().startsWith(kFileReplacedMessage)) << error.message().toStdString();
        }
    }
}
