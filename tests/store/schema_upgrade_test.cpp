#include "program_folder.h"

#include "store/schema.h"
#include "store/schema_upgrade.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The indexes of the database by name: its table and how it is defined, as the engine writes it.
RowSet Indexes(Database& db)
{
    return db.QueryRows(OnTestServer()
            ? QStringLiteral("select [indexname] as [name], [tablename] as [table], [indexdef] as [sql] "
                             "from [pg_indexes] where [schemaname]=current_schema()")
            : QStringLiteral("select [name], [tbl_name] as [table], [sql] from [sqlite_master] where [type]='index'"));
}

// The program's own indexes, in the order of their names.
QStringList IndexNames(Database& db)
{
    QStringList names = Indexes(db).texts(0).filter(QRegularExpression(QStringLiteral("^ix")));
    names.sort();
    return names;
}

// The indexes of the members by their recommender.
QStringList RecommenderIndexes(Database& db)
{
    const RowSet indexes = Indexes(db);
    QStringList names;
    for (int row = 0; row < indexes.rowCount(); ++row)
        if (indexes.value(row, 1).toString() == QStringLiteral("会员信息")
            && indexes.value(row, 2).toString().contains(QStringLiteral("介绍人")))
            names << indexes.value(row, 0).toString();
    return names;
}

QStringList ColumnNames(Database& db, const QString& table)
{
    QStringList names;
    const RowSet rows = db.QueryRows(QStringLiteral("select * from [%1]").arg(table));
    for (const Column& c : rows.columns())
        names << c.name;
    return names;
}

// Turns the folder's database back into what the first version of the
// program made: the same tables without the indexes added since (the
// numbered ones from firstNewIndex on, and every named expression index).
void MakeVersionOne(Database& db, int firstNewIndex)
{
    for (const QString& index : IndexNames(db))
        if (index.startsWith(QStringLiteral("ix_")) || index.mid(2).toInt() >= firstNewIndex)
            db.ExecScript(QStringLiteral("drop index [%1]").arg(index));
    db.ExecStatement(QStringLiteral("update [数据库版本] set [版本]=1"));
}

// Turns the folder's database back into version two, which had no index of
// the recommenders, and opens it as the program does.
void UpgradeFromVersionTwo(ProgramFolder& folder)
{
    Database& db = folder.db();
    ASSERT_EQ(RecommenderIndexes(db).size(), 1);
    db.ExecScript(QStringLiteral("drop index [%1]").arg(RecommenderIndexes(db).first()));
    db.ExecStatement(QStringLiteral("update [数据库版本] set [版本]=2"));
    ASSERT_TRUE(RecommenderIndexes(db).isEmpty());
    folder.dm().OpenDatabase(folder.path());
}

} // namespace

TEST(SchemaUpgrade, AnOlderDatabaseGetsTheNewIndexesAtOpeningAndKeepsEveryRowAndColumn)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QStringList currentIndexes = IndexNames(db);
    ASSERT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    MakeVersionOne(db, 20);
    const QStringList oldIndexes = IndexNames(db);
    ASSERT_LT(oldIndexes.size(), currentIndexes.size());
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values('1001','张三')"));
    db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[消费日期]) "
                                    "values('20261220001','1001','2026-12-20 10:00:00')"));

    folder.dm().OpenDatabase(folder.path());
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(IndexNames(db).join(QLatin1Char(' ')).toStdString(), currentIndexes.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员信息]")).value(0, 0).toInt(), 2);
    EXPECT_EQ(
        db.QueryRows(QStringLiteral("select [会员卡号] from [消费商品]")).texts(0).join(QLatin1Char(' ')).toStdString(),
        "1001");
    for (const SchemaTable& table : DatabaseSchema()) {
        QStringList expected;
        for (const SchemaColumn& c : table.columns)
            expected << c.name;
        EXPECT_EQ(ColumnNames(db, table.name).join(QLatin1Char('|')).toStdString(),
            expected.join(QLatin1Char('|')).toStdString());
    }
}

// A backup is a byte copy of the file between operations: one taken of an
// older version opens like the live file and is upgraded the same way.
TEST(SchemaUpgrade, ABackupOfAnOlderFileIsUpgradedLikeTheLiveFile)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    Database& db = folder.db();
    const QStringList currentIndexes = IndexNames(db);
    MakeVersionOne(db, 20);
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values('1001','张三')"));
    const QString backup = folder.databasePath() + QStringLiteral(".bak");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), backup));
    folder.dm().OpenDatabase(folder.path());
    EXPECT_TRUE(
        db.QueryRows(QStringLiteral("select * from [sqlite_master] where [sql] like '%if not exists%'")).isEmpty());

    ASSERT_TRUE(QFile::remove(folder.databasePath()));
    ASSERT_TRUE(QFile::copy(backup, folder.databasePath()));
    db.Close();
    folder.dm().OpenDatabase(folder.path());
    EXPECT_EQ(IndexNames(db).join(QLatin1Char(' ')).toStdString(), currentIndexes.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员信息]")).value(0, 0).toInt(), 2);
}

TEST(SchemaUpgrade, AFailedStepLeavesTheDatabaseAsItWas)
{
    ProgramFolder folder;
    Database& db = folder.db();
    MakeVersionOne(db, 20);
    // The table of an index of the step (ix25) is gone: the step fails midway.
    db.ExecScript(QStringLiteral("drop table [商品信息]"));
    const QStringList oldIndexes = IndexNames(db);
    ASSERT_TRUE(oldIndexes.contains(QStringLiteral("ix19")) && !oldIndexes.contains(QStringLiteral("ix20")));
    EXPECT_THROW(UpgradeSchema(db), DatabaseError);
    EXPECT_EQ(StoredSchemaVersion(db), 1);
    EXPECT_EQ(IndexNames(db).join(QLatin1Char(' ')).toStdString(), oldIndexes.join(QLatin1Char(' ')).toStdString())
        << "no index of the failed step stays";
    EXPECT_FALSE(db.InTransaction());
}

TEST(SchemaUpgrade, LeavesANewerOrUnversionedDatabaseAlone)
{
    ProgramFolder folder;
    Database& db = folder.db();
    db.ExecStatement(
        QStringLiteral("update [数据库版本] set [版本]=:bb"), { { QStringLiteral("bb"), kSchemaVersion + 1 } });
    UpgradeSchema(db);
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion + 1);
    db.ExecScript(QStringLiteral("drop table [数据库版本]"));
    UpgradeSchema(db);
    EXPECT_EQ(StoredSchemaVersion(db), 0);
}

TEST(SchemaUpgrade, AVersionTwoDatabaseGetsTheIndexOfTheRecommenders)
{
    ProgramFolder folder;
    UpgradeFromVersionTwo(folder);
    EXPECT_EQ(StoredSchemaVersion(folder.db()), kSchemaVersion);
    EXPECT_EQ(RecommenderIndexes(folder.db()).size(), 1);
}

TEST(SchemaUpgrade, AVersionTwoFileLooksUpTheRecommendersByTheirNewIndex)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    UpgradeFromVersionTwo(folder);
    Database& db = folder.db();
    const RowSet plan
        = db.QueryRows(QStringLiteral("explain query plan select [会员卡号] from [会员信息] where [介绍人]=:jsr"),
            { { QStringLiteral("jsr"), QStringLiteral("1001") } });
    const QString steps = plan.texts(int(plan.columns().size()) - 1).join(' ');
    EXPECT_TRUE(steps.contains(QStringLiteral("INDEX"))) << steps.toStdString();
}

// Version 4 kept no rebate of a consumption and ordered a card's bills by
// their number as text: the table comes empty, with the index of the order.
TEST(SchemaUpgrade, AVersionFourDatabaseGetsTheTableOfBookedRebatesAndTheIndexOfTheBillOrder)
{
    ProgramFolder folder;
    Database& db = folder.db();
    db.ExecScript(QStringLiteral("drop table [消费返利];drop index [ix_bill_order];update [数据库版本] set [版本]=4"));
    db.ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号]) values('20261220001','1001')"));
    ASSERT_FALSE(db.HasTable(QStringLiteral("消费返利")));
    folder.dm().OpenDatabase(folder.path());
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [消费返利]")).value(0, 0).toInt(), 0);
    EXPECT_TRUE(Indexes(db).texts(0).contains(QStringLiteral("ix_bill_order")));
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员消费]")).value(0, 0).toInt(), 1);
}
