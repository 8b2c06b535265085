#include "program_folder.h"
#include "rows_text.h"
#include "server_processes.h"

#include "maintenance/move_to_server.h"
#include "store/installation.h"
#include "store/schema.h"

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A shop's encrypted database with a few members, bills and goods, the
// goods numbered with a gap and their highest number deleted, a bill in
// between deleted too, and a bill open at the counter; and an empty schema
// of the test server that the shop's settings name.
class MoveToServer : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVER();
        PutTemplateDatabase(shop_.path());
        target_.emplace();
        WriteServerConnection(shop_.path(), target_->connection());
        file_.Open(DatabasePath(shop_.path()), ReadDatabaseKey(shop_.path()));
        file_.ExecScript(QStringLiteral(
            "insert into [会员信息] ([会员卡号],[会员姓名],[加入日期],[卡内余额],[累计消费],[会员积分],[会员折扣],"
            "[是否永久],[有效日期]) values('1001','张三','2025-03-01 00:00:00',123.45,1000.5,120,0.85,1,'');"
            "insert into [会员信息] ([会员卡号],[会员姓名],[加入日期],[卡内余额],[出生日期]) "
            "values('1002','李四','2025-04-02 00:00:00',0,'1980-05-06 00:00:00');"
            "insert into [会员信息] ([会员卡号],[会员姓名]) values('1003','王五');"
            "insert into [商品信息] ([编号],[商品编号],[商品名称],[预售单价]) values(3,'SP3','机油',88.8);"
            "insert into [商品信息] ([商品编号],[商品名称],[预售单价]) values('SP4','洗车',20);"
            "insert into [商品信息] ([商品编号],[商品名称],[预售单价]) values('SP5','打蜡',50.25);"
            "delete from [商品信息] where [商品编号]='SP5';"
            "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[结帐状态]) "
            "values('202512010001','1001','2025-12-01 09:15:00',108.8,'已结帐');"
            "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额]) "
            "values('202512010002','1002','2025-12-01 10:00:00',20);"
            "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额]) "
            "values('202512020001','1001','2025-12-02 11:30:00',20);"
            "delete from [会员消费] where [消费编号]='202512010002';"
            "insert into [消费返利] ([消费编号],[返利金额]) values('202512010001',10);"
            "insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[单价],[数量],[合计金额]) "
            "values('202512010001','1001','SP3',88.8,1,88.8);"
            "insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[单价],[数量],[合计金额]) "
            "values('202512010001','1001','SP4',20,1,20);"
            "insert into [临时消费商品] ([商品编号],[数量]) values('SP4',2)"));
    }

    Outcome Move() { return MoveInstallationToServer(shop_.path()); }

    QTemporaryDir shop_;
    std::optional<TestServerSchema> target_;
    Database file_;
};

// Every column of a moved table and the number that orders its rows.
QString EveryRowOf(const SchemaTable& table)
{
    QStringList columns;
    QString key = QStringLiteral("rowid");
    for (const SchemaColumn& column : table.columns) {
        columns << QLatin1Char('[') + column.name + QLatin1Char(']');
        if (column.autoNumber)
            key = column.name;
    }
    return QStringLiteral("select %1,[%2] from [%3] order by [%2]")
        .arg(columns.join(QLatin1Char(',')), key, table.name);
}

QString EveryMember()
{
    for (const SchemaTable& table : DatabaseSchema())
        if (table.name == QStringLiteral("会员信息"))
            return EveryRowOf(table);
    return {};
}

} // namespace

TEST_F(MoveToServer, CopiesEveryRowWithItsNumbersAndCountsBothSides)
{
    const Outcome outcome = Move();
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("两边每张数据表的行数相同")));
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("会员信息：4 行"))) << outcome.message.toStdString();
    // The open bill stays behind: each counter's work tables are its own.
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("临时消费商品")));

    Database server;
    server.OpenServer(target_->connection());
    for (const SchemaTable& table : DatabaseSchema()) {
        if (IsWorkTable(table.name))
            continue;
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_EQ(RowsText(server, EveryRowOf(table)), RowsText(file_, EveryRowOf(table)));
    }
    EXPECT_EQ(RowsText(server, QStringLiteral("select count(*) from [临时消费商品]")), QStringLiteral("0"));
    EXPECT_EQ(server.IntegrityCheck(), QStringLiteral("ok"));
}

// A row added after the move gets the number the file would have given it:
// after the highest autonumber ever given, after the highest stored rowid.
TEST_F(MoveToServer, NewRowsGetTheNumbersTheFileWouldHaveGiven)
{
    ASSERT_TRUE(Move().ok);
    Database server;
    server.OpenServer(target_->connection());
    const struct {
        const char* insert;
        qint64 number;
    } cases[] = {
        { "insert into [商品信息] ([商品编号],[商品名称]) values('SP6','抛光')", 6 },
        { "insert into [会员消费] ([消费编号],[会员卡号]) values('202512030001','1003')", 4 },
        { "insert into [储值卡等级] ([会员卡编号],[会员卡等级]) values('02','金卡')", 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        file_.ExecStatement(QString::fromUtf8(c.insert));
        server.ExecStatement(QString::fromUtf8(c.insert));
        EXPECT_EQ(file_.LastInsertId(), c.number);
        EXPECT_EQ(server.LastInsertId(), c.number);
    }
}

// A file of the version before the booked rebates were kept moves with
// this version's schema, its rows as they were.
TEST_F(MoveToServer, AFileOfAnEarlierVersionMovesWithTheTablesItLacked)
{
    file_.ExecScript(QStringLiteral("drop table [消费返利];update [数据库版本] set [版本]=4"));
    const Outcome outcome = Move();
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    Database server;
    server.OpenServer(target_->connection());
    EXPECT_EQ(RowsText(server, QStringLiteral("select [版本] from [数据库版本]")), QString::number(kSchemaVersion));
    EXPECT_EQ(RowsText(server, QStringLiteral("select count(*) from [消费返利]")), QStringLiteral("0"));
    EXPECT_EQ(RowsText(server, EveryMember()), RowsText(file_, EveryMember()));
    EXPECT_EQ(server.IntegrityCheck(), QStringLiteral("ok"));
}

TEST_F(MoveToServer, RefusesASecondMoveAndWritesNothing)
{
    ASSERT_TRUE(Move().ok);
    Database server;
    server.OpenServer(target_->connection());
    const QString before = RowsText(server, EveryMember());
    file_.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values('1004','赵六')"));

    const Outcome second = Move();
    EXPECT_FALSE(second.ok);
    EXPECT_TRUE(second.message.contains(QStringLiteral("已经有本系统的数据"))) << second.message.toStdString();
    EXPECT_TRUE(second.message.contains(QStringLiteral("没有搬动数据库"))) << second.message.toStdString();
    EXPECT_EQ(RowsText(server, EveryMember()), before);
}

// A row the server does not take stops the move with the table named, and
// the server's database is as empty as before.
TEST_F(MoveToServer, AFailedMoveLeavesTheServerEmpty)
{
    file_.ExecStatement(QStringLiteral("update [会员消费] set [消费日期]='昨天' where [消费编号]='202512020001'"));
    const Outcome outcome = Move();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("数据表“会员消费”的记录不能存入数据库服务器")))
        << outcome.message.toStdString();
    Database server;
    server.OpenServer(target_->connection(), Database::OpenMode::Create);
    EXPECT_EQ(server.TableNames(), QStringList());
}

// The connection breaks once the tables are made and filled: the move says
// nothing was moved, not that entries at a counter are lost, and the server
// rolled all of it back. To break it there and nowhere else, another
// connection holds a table named as the move's first index, uncommitted: the
// move waits at that index until a third connection, seeing it wait on the
// holder, ends its server process.
TEST_F(MoveToServer, AConnectionBrokenMidwaySaysNothingWasMoved)
{
    const TestServerSchema other;
    Database holder;
    holder.OpenServer(other.connection(), Database::OpenMode::Create);
    const qint64 holderProcess = ServerProcessOf(holder);
    std::optional<Transaction> holding;
    holding.emplace(holder);
    holder.ExecScript(
        QStringLiteral("create table [%1].[ix1] ([x] integer)").arg(target_->connection().schema));

    std::atomic<bool> moveReturned = false;
    std::atomic<bool> cut = false;
    std::thread cutter([&] {
        try {
            Database watcher;
            watcher.OpenServer(other.connection(), Database::OpenMode::Create);
            const QString waiting = QStringLiteral(
                "select [pid] from pg_stat_activity where cast(:holder as integer) = any(pg_blocking_pids([pid]))");
            // The move waits up to its lock timeout of 5 s: far longer than a look every few milliseconds.
            while (!moveReturned) {
                const RowSet rows = watcher.QueryRows(waiting, { { QStringLiteral("holder"), holderProcess } });
                if (rows.rowCount() > 0) {
                    EndServerProcess(watcher, rows.value(0, 0).toLongLong());
                    cut = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } catch (const DatabaseError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    });
    const Outcome outcome = Move();
    moveReturned = true;
    cutter.join();
    holding.reset(); // the held table goes, never committed

    ASSERT_TRUE(cut) << "the move never waited at its first index: " << outcome.message.toStdString();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("与数据库服务器的连接断开了。")))
        << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("没有搬动数据库"))) << outcome.message.toStdString();
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("重新录入"))) << outcome.message.toStdString();
    Database server;
    server.OpenServer(target_->connection(), Database::OpenMode::Create);
    EXPECT_EQ(server.TableNames(), QStringList());
}

// Tables of the program without rows (made by hand, say) are no data to keep.
TEST_F(MoveToServer, EmptyTablesOfTheProgramGiveWay)
{
    {
        Database server;
        server.OpenServer(target_->connection(), Database::OpenMode::Create);
        server.ExecScript(QStringLiteral("create table [会员信息] ([会员卡号] TEXT NOT NULL DEFAULT '')"));
    }
    const Outcome outcome = Move();
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("会员信息：4 行"))) << outcome.message.toStdString();
}

TEST(MoveToServerSettings, RefusesAFolderWhoseSettingsNameNoServer)
{
    SKIP_WITHOUT_TEST_SERVER();
    QTemporaryDir shop;
    PutTemplateDatabase(shop.path());
    const Outcome outcome = MoveInstallationToServer(shop.path());
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("没有选数据库服务器"))) << outcome.message.toStdString();
}
