#include "maintenance_fixtures.h"
#include "program_folder.h"
#include "write_file.h"

#include "maintenance/auto_backup.h"
#include "maintenance/database_files.h"
#include "store/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 15);

// A file as a backup of that day would stand in the folder.
void PlaceDatedFile(const QString& path, const QDate& day)
{
    ASSERT_TRUE(WriteFile(path, "old"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(day, QTime(12, 0), Qt::UTC), QFileDevice::FileModificationTime));
}

} // namespace

TEST(AutoBackup, TheDatedNameAndTheDefaultFolder)
{
    EXPECT_EQ(DatedBackupName(QDate(2026, 12, 15)), QStringLiteral("washbay261215.wbk"));
    EXPECT_EQ(DatedBackupName(QDate(2027, 1, 5)), QStringLiteral("washbay270105.wbk"));
#ifndef Q_OS_WIN
    EXPECT_TRUE(DefaultAutoBackupFolder().endsWith(QStringLiteral("/qlbak")))
        << DefaultAutoBackupFolder().toStdString();
#endif
}

// Two exits on one day leave that day's one checked copy, the newer; the
// program is disconnected.
TEST(AutoBackup, TwoExitsOnOneDayLeaveOneCheckedCopy)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString key = ReadDatabaseKey(folder.path());
    const QString target = folder.path() + QStringLiteral("/自动 备份");
    AutoBackupOnExit(folder.dm(), target, kToday);
    EXPECT_FALSE(folder.db().IsOpen());
    folder.dm().OpenDatabase(folder.path());
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    AutoBackupOnExit(folder.dm(), target, kToday);

    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList { QStringLiteral("washbay261215.wbk") });
    const QString copy = QDir(target).filePath(QStringLiteral("washbay261215.wbk"));
    EXPECT_EQ(CheckDatabaseFile(copy, key).verdict, FileVerdict::Sound);
    Database db;
    db.Open(copy, key);
    EXPECT_EQ(RowsText(db, QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='1001'")),
        QStringLiteral("张三"));
}

// Copies dated before today minus 30 days go; the 30-day-old one, other
// names and folders stay. Hidden files are purged like the others.
TEST(AutoBackup, PurgesCopiesOlderThanThirtyDays)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString target = folder.path() + QStringLiteral("/qlbak");
    const struct {
        const char* name;
        int daysBack;
        bool kept;
    } files[] = {
        { "washbay261114.wbk", 31, false },
        { ".hidden.wbk", 40, false },
        { "OLD.WBK", 365, false },
        { "washbay261115.wbk", 30, true },
        { "washbay261201.wbk", 14, true },
        { "notes.txt", 400, true },
        { "washbay261001.wbk.new", 75, true },
    };
    for (const auto& f : files)
        PlaceDatedFile(QDir(target).filePath(QString::fromUtf8(f.name)), kToday.addDays(-f.daysBack));
    ASSERT_TRUE(QDir().mkpath(QDir(target).filePath(QStringLiteral("old.wbk"))));

    AutoBackupOnExit(folder.dm(), target, kToday);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(QDir(target).filePath(QString::fromUtf8(f.name))), f.kept) << f.name;
    EXPECT_TRUE(QFileInfo(QDir(target).filePath(QStringLiteral("old.wbk"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("washbay261215.wbk"))));
}

// A folder that cannot be made ends the backup silently, as a missing drive would.
TEST(AutoBackup, AFolderThatCannotBeMadeIsSilent)
{
    ProgramFolder folder;
    ASSERT_TRUE(WriteFile(folder.path() + QStringLiteral("/file"), "x"));
    AutoBackupOnExit(folder.dm(), folder.path() + QStringLiteral("/file/qlbak"), kToday);
    EXPECT_FALSE(folder.db().IsOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/file/qlbak")));
}
