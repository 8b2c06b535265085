#include "maintenance_fixtures.h"
#include "file_faults.h"
#include "program_folder.h"

#include "maintenance/clearing.h"
#include "maintenance/compaction.h"
#include "maintenance/database_files.h"
#include "store/installation.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

void AddBills(Database& db, int count)
{
    Transaction transaction(db);
    for (int i = 0; i < count; ++i)
        db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品名称],[消费日期]) "
                                        "values(:xfbh,'1001',:spmc,'2026-12-01 09:00:00')"),
            { { QStringLiteral("xfbh"), QStringLiteral("B%1").arg(i) },
                { QStringLiteral("spmc"), QStringLiteral("精洗套餐").repeated(20) } });
    transaction.Commit();
}

} // namespace

// After a large clearing, compaction makes the file smaller, keeps every row
// of every table and the encryption, works on with the program's key, and
// leaves no other file beside the live one.
TEST(Compaction, ShrinksTheFileAndKeepsEveryRow)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"), 88.5, 120);
    AddBills(folder.db(), 4000);
    folder.db().ExecStatement(QStringLiteral("delete from [消费商品] where [消费编号]<>'B7'"));
    const qint64 before = QFileInfo(folder.databasePath()).size();
    const QString rows = TableRowCounts(folder.db());
    const QString members = RowsText(folder.db(), QStringLiteral("select * from [会员信息] order by [会员卡号]"));

    bool reconnected = false;
    const Outcome compacted = CompactDataFile(folder.dm(), &reconnected);
    ASSERT_TRUE(compacted) << compacted.message.toStdString();
    EXPECT_TRUE(reconnected);
    EXPECT_LT(QFileInfo(folder.databasePath()).size(), before / 4);
    EXPECT_EQ(TableRowCounts(folder.db()), rows);
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select * from [会员信息] order by [会员卡号]")), members);
    EXPECT_FALSE(FileBytes(folder.databasePath()).startsWith(kPlainHeader));
    EXPECT_EQ(CheckDatabaseFile(folder.databasePath(), ReadDatabaseKey(folder.path())).verdict, FileVerdict::Sound);
    EXPECT_EQ(
        QFileInfo(folder.databasePath()).dir().entryList(QDir::Files), QStringList { QStringLiteral("washbay.wbd") });
}

// While another connection reads the database, compaction fails with its
// message; the live file keeps every byte and the program stays connected.
TEST(Compaction, FailsWhileAnotherProgramUsesTheFileAndLeavesItUntouched)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    Database other;
    other.Open(folder.databasePath(), ReadDatabaseKey(folder.path()));
    other.ExecScript(QStringLiteral("BEGIN; select count(*) from [会员信息]"));
    const QByteArray live = FileBytes(folder.databasePath());

    bool reconnected = false;
    const Outcome failed = CompactDataFile(folder.dm(), &reconnected);
    EXPECT_EQ(failed.message, kCompactionFailed);
    EXPECT_EQ(failed.icon, MessageIcon::Warning);
    EXPECT_FALSE(reconnected);
    other.ExecScript(QStringLiteral("COMMIT"));
    EXPECT_EQ(FileBytes(folder.databasePath()), live);
    EXPECT_FALSE(QFileInfo::exists(CompactedPath(folder.path())));
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]='1001'")),
        QStringLiteral("张三"));
}

// A disk that fails under the export is told as the disk's failure, not as
// another program's; the live file keeps every byte.
TEST(Compaction, ADiskErrorSaysWhatFailed)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    AddMember(folder.db(), QStringLiteral("1001"), QStringLiteral("张三"));
    const QByteArray live = FileBytes(folder.databasePath());
    // Under the engine from the connection's opening on.
    FileFaults::Install();
    folder.dm().OpenDatabase(folder.path());
    FileFaults::Arm(FileFaults::Fault::Fail, 1);
    const Outcome failed = CompactDataFile(folder.dm());
    FileFaults::Clear();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.message, kCompactionFailed);
    EXPECT_TRUE(failed.message.startsWith(kCompactionFailedWith + QStringLiteral("数据库文件读写失败")))
        << failed.message.toStdString();
    EXPECT_TRUE(failed.message.endsWith(QStringLiteral("当前数据没有改动。"))) << failed.message.toStdString();
    EXPECT_EQ(FileBytes(folder.databasePath()), live);
}

// The export sorts while it builds the copy's indexes: the engine keeps such
// temporary data in memory, so nothing is written to a file in the clear.
TEST(Compaction, TheEngineKeepsTemporaryDataInMemory)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString options = RowsText(folder.db(), QStringLiteral("PRAGMA compile_options"));
    EXPECT_TRUE(options.contains(QStringLiteral("TEMP_STORE=2")) || options.contains(QStringLiteral("TEMP_STORE=3")))
        << options.toStdString();
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("PRAGMA temp_store")), QStringLiteral("0"))
        << "the built-in default";
}
