#include "program_folder.h"

#include "store/schema.h"
#include "store/schema_upgrade.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList IndexNames(Database& db)
{
    return db.QueryRows(QStringLiteral("select [name] from [sqlite_master] where [type]='index' and [name] like 'ix%' "
                                       "order by [name]"))
        .texts(0);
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
    db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[消费日期]) values('20261220001','1001','2026-12-20 10:00:00')"));
    // A backup is a byte copy of the file between operations.
    const QString backup = folder.databasePath() + QStringLiteral(".bak");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), backup));

    folder.dm().OpenDatabase(folder.path());
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(IndexNames(db).join(QLatin1Char(' ')).toStdString(), currentIndexes.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员信息]")).value(0, 0).toInt(), 2);
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [会员卡号] from [消费商品]")).texts(0).join(QLatin1Char(' ')).toStdString(), "1001");
    for (const SchemaTable& table : DatabaseSchema()) {
        QStringList expected;
        for (const SchemaColumn& c : table.columns)
            expected << c.name;
        EXPECT_EQ(ColumnNames(db, table.name).join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    }
    EXPECT_TRUE(db.QueryRows(QStringLiteral("select * from [sqlite_master] where [sql] like '%if not exists%'")).isEmpty());

    // The backup taken before opens like the live file and is upgraded the same way.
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
    const QStringList oldIndexes = IndexNames(db);
    // A table whose name an index of the step needs is in the way: the step fails midway.
    db.ExecScript(QStringLiteral("create table [ix25] (x)"));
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
    db.ExecStatement(QStringLiteral("update [数据库版本] set [版本]=:bb"), {{QStringLiteral("bb"), kSchemaVersion + 1}});
    UpgradeSchema(db);
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion + 1);
    db.ExecScript(QStringLiteral("drop table [数据库版本]"));
    UpgradeSchema(db);
    EXPECT_EQ(StoredSchemaVersion(db), 0);
}

TEST(SchemaUpgrade, AVersionTwoDatabaseGetsTheIndexOfTheRecommenders)
{
    ProgramFolder folder;
    Database& db = folder.db();
    auto recommenderIndexes = [&db] {
        return db.QueryRows(QStringLiteral("select [name] from [sqlite_master] where [type]='index' and "
                                           "[tbl_name]='会员信息' and [sql] like '%[介绍人]%'"))
            .texts(0);
    };
    ASSERT_EQ(recommenderIndexes().size(), 1);
    db.ExecScript(QStringLiteral("drop index [%1]").arg(recommenderIndexes().first()));
    db.ExecStatement(QStringLiteral("update [数据库版本] set [版本]=2"));
    ASSERT_TRUE(recommenderIndexes().isEmpty());

    folder.dm().OpenDatabase(folder.path());
    EXPECT_EQ(StoredSchemaVersion(db), kSchemaVersion);
    EXPECT_EQ(recommenderIndexes().size(), 1);
    const RowSet plan = db.QueryRows(QStringLiteral("explain query plan select [会员卡号] from [会员信息] where [介绍人]=:jsr"),
                                     {{QStringLiteral("jsr"), QStringLiteral("1001")}});
    const QString steps = plan.texts(int(plan.columns().size()) - 1).join(' ');
    EXPECT_TRUE(steps.contains(QStringLiteral("INDEX"))) << steps.toStdString();
}
