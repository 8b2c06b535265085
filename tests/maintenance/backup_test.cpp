#include "maintenance_fixtures.h"
#include "program_folder.h"

#include "maintenance/backup.h"
#include "maintenance/database_files.h"
#include "store/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString MemberNames(Database& db)
{
    return RowsText(
        db, QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]<>'0000' order by [会员卡号]"));
}

// What a backup file holds, read on a connection of its own with the installation's key.
QString NamesInCopy(const QString& copy, const QString& key)
{
    Database db;
    db.Open(copy, key);
    return MemberNames(db);
}

} // namespace

// A backup to a chosen folder (a name with blanks, quotes, Chinese and "..")
// is the encrypted database, read back whole; a second one replaces the first.
TEST(Backup, WritesACheckedEncryptedCopyAndTheNextReplacesIt)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString key = ReadDatabaseKey(folder.path());
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    const QString chosen = folder.path() + QStringLiteral("/x/../备份 'A' \"B\"");
    ASSERT_TRUE(BackupNow(folder.dm(), chosen)) << "first backup";
    const QString copy = QDir(chosen).filePath(kBackupFileName);
    EXPECT_EQ(NamesInCopy(copy, key), QStringLiteral("张三"));
    EXPECT_FALSE(FileBytes(copy).startsWith(kPlainHeader));
    EXPECT_EQ(CheckDatabaseFile(copy, key).verdict, FileVerdict::Sound);

    AddMember(folder.db(), QStringLiteral("1002"), QStringLiteral("李四"));
    ASSERT_TRUE(BackupNow(folder.dm(), chosen));
    EXPECT_EQ(NamesInCopy(copy, key), QStringLiteral("张三\n李四"));
    EXPECT_EQ(QDir(chosen).entryList(QDir::Files), QStringList { kBackupFileName }) << "no pending file stays";
    // The program stayed connected throughout.
    EXPECT_EQ(MemberNames(folder.db()), QStringLiteral("张三\n李四"));
}

TEST(Backup, TheDefaultFolderIsMadeWhenMissing)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString backupFolder = DefaultBackupFolder(folder.path());
    EXPECT_EQ(backupFolder, folder.path() + QStringLiteral("/backup"));
    ASSERT_FALSE(QFileInfo::exists(backupFolder));
    EXPECT_TRUE(BackupNow(folder.dm(), QDir::toNativeSeparators(backupFolder)));
    EXPECT_TRUE(QFileInfo(QDir(backupFolder).filePath(kBackupFileName)).isFile());
}

// A backup that cannot be written says so, keeps the previous backup as it
// was and leaves no half-written file.
TEST(Backup, AFailedBackupSaysSoAndKeepsThePreviousOne)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString chosen = folder.path() + QStringLiteral("/bak");
    ASSERT_TRUE(BackupNow(folder.dm(), chosen));
    const QString copy = QDir(chosen).filePath(kBackupFileName);
    const QByteArray previous = FileBytes(copy);
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));

    // The pending name is taken by a folder: the copy cannot be written.
    ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral(".new/inside")));
    const Outcome blocked = BackupNow(folder.dm(), chosen);
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(blocked.message.startsWith(QStringLiteral("备份失败："))) << blocked.message.toStdString();
    EXPECT_EQ(FileBytes(copy), previous);

    // A folder that cannot be made (a file stands in the way).
    QFile::remove(folder.path() + QStringLiteral("/plain"));
    QFile in(folder.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.close();
    const Outcome noFolder = BackupNow(folder.dm(), folder.path() + QStringLiteral("/plain/sub"));
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.focus, kBackupPathField);

    const Outcome empty = BackupNow(folder.dm(), QStringLiteral("   "));
    EXPECT_EQ(empty.message, QStringLiteral("备份路径不能为空！"));
    EXPECT_EQ(empty.focus, kBackupPathField);
}

// A folder whose path is longer than the engine opens (or with a name
// longer than the file system takes) is refused as too long, at the field,
// before anything is made; the same folder one level shorter backs up.
TEST(Backup, APathTooLongIsRefusedAsSuchAndLeavesNoFolder)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString first = folder.path() + QStringLiteral("/长路径");
    QString shortEnough = first;
    while (QFile::encodeName(shortEnough).size() < 400)
        shortEnough += QStringLiteral("/") + QStringLiteral("备份文件夹").repeated(4);
    const QString tooLong = shortEnough + QStringLiteral("/") + QStringLiteral("备份文件夹").repeated(8);
    const QString nameTooLong = folder.path() + QStringLiteral("/") + QStringLiteral("备").repeated(90);
    for (const QString& chosen : { tooLong, nameTooLong }) {
        SCOPED_TRACE(chosen.toStdString());
        const Outcome refused = BackupNow(folder.dm(), chosen);
        EXPECT_FALSE(refused);
        EXPECT_TRUE(refused.message.startsWith(QStringLiteral("备份失败：路径“"))) << refused.message.toStdString();
        EXPECT_TRUE(refused.message.contains(QStringLiteral("太长"))) << refused.message.toStdString();
        EXPECT_EQ(refused.focus, kBackupPathField);
    }
    EXPECT_FALSE(QFileInfo::exists(first)) << "no folder stays behind";
    EXPECT_FALSE(QFileInfo::exists(nameTooLong));
    const Outcome done = BackupNow(folder.dm(), shortEnough);
    EXPECT_TRUE(done) << done.message.toStdString();
}

// The copy is taken while no writer can change the file: a second
// connection's write waits for it.
TEST(Backup, TheCopyIsTakenWithEveryWriterShutOut)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString source = folder.databasePath();
    const QString target = folder.path() + QStringLiteral("/copy.wbk");
    Database writer;
    writer.Open(source, ReadDatabaseKey(folder.path()));
    writer.ExecScript(QStringLiteral("BEGIN IMMEDIATE"));
    AddMember(writer, QStringLiteral("1001"), QStringLiteral("张三"));
    // While another connection writes, the backup waits for it and then fails busy: it never copies a half write.
    const Outcome busy = WriteCheckedCopy(&folder.db(), source, target, ReadDatabaseKey(folder.path()));
    EXPECT_FALSE(busy);
    EXPECT_FALSE(QFileInfo::exists(target));
    writer.ExecScript(QStringLiteral("COMMIT"));
    {
        // Nor in the middle of the program's own write.
        Transaction ownWrite(folder.db());
        AddMember(folder.db(), QStringLiteral("1002"), QStringLiteral("李四"));
        EXPECT_FALSE(WriteCheckedCopy(&folder.db(), source, target, ReadDatabaseKey(folder.path())));
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(WriteCheckedCopy(&folder.db(), source, target, ReadDatabaseKey(folder.path())));
}
