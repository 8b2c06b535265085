#include "program_folder.h"

#include "goods/goods_catalogue.h"
#include "goods/stock_movements.h"
#include "store/installation.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kBusyMessage
    = QStringLiteral("数据库正忙，请稍后再试。\n另一个程序正在使用数据库，等它完成后再做一次本操作。");

// Another program on the same database file (a second counter, a tool): it
// writes a row inside an open write transaction, tells that it holds the
// file, and commits after a while.
class SecondWriter {
public:
    SecondWriter(const QString& programFolder, int holdMs)
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(ends[0]);
            Database db;
            db.Open(DatabasePath(programFolder), ReadDatabaseKey(programFolder));
            Transaction transaction(db);
            db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('另一台收银机')"));
            const char holding = 'h';
            (void)!write(ends[1], &holding, 1);
            usleep(useconds_t(holdMs) * 1000);
            transaction.Commit();
            _exit(0);
        }
        close(ends[1]);
        char holding = 0;
        (void)!read(ends[0], &holding, 1);
        close(ends[0]);
    }
    // Waits for the other program to commit and end; true when it did so cleanly.
    bool Finish()
    {
        int status = 0;
        return child_ > 0 && waitpid(child_, &status, 0) == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t child_ = -1;
};

class TwoWriters : public ::testing::Test {
protected:
    TwoWriters()
    {
        GoodsEntry entry;
        entry.code = QStringLiteral("0001");
        entry.name = QStringLiteral("洗车液");
        entry.category = QStringLiteral("洗护用品");
        entry.quantity = QStringLiteral("10");
        EXPECT_TRUE(SaveGoods(folder.dm(), GoodsMode::Add, entry).ok);
        // The connection of the run is closed while the other program starts:
        // an engine connection never crosses a fork.
        folder.db().Close();
    }
    void Reconnect() { folder.dm().OpenDatabase(folder.path()); }
    QString Column(const char* sql)
    {
        QStringList values;
        const RowSet rows = folder.db().QueryRows(QString::fromUtf8(sql));
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.value(r, 0).toString();
        return values.join(u',');
    }
    Outcome BookThree()
    {
        return BookStockMovement(folder.dm(), QStringLiteral("0001"), StockKind::In, QStringLiteral("3"), {});
    }

    ProgramFolder folder;
};

} // namespace

TEST_F(TwoWriters, ABookingWaitsForAShortWriteOfAnotherProgram)
{
    SecondWriter other(folder.path(), 800);
    Reconnect();
    EXPECT_TRUE(BookThree().ok);
    ASSERT_TRUE(other.Finish());
    EXPECT_EQ(Column("select [数量] from [商品信息]"), QStringLiteral("13"));
    EXPECT_EQ(Column("select [数量] from [商品进退单] order by rowid"), QStringLiteral("10,3"));
    EXPECT_EQ(Column("select [员工姓名] from [员工信息]"), QStringLiteral("另一台收银机"));
}

TEST_F(TwoWriters, ABookingBlockedPastTheTimeoutSaysTheDatabaseIsBusyAndLosesNothing)
{
    SecondWriter other(folder.path(), 4000);
    Reconnect();
    try {
        BookThree();
        FAIL() << "the booking cannot go through while another program writes";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), kBusyMessage);
    }
    EXPECT_FALSE(folder.db().InTransaction());
    ASSERT_TRUE(other.Finish());
    EXPECT_EQ(Column("select [数量] from [商品信息]"), QStringLiteral("10"));
    EXPECT_EQ(Column("select [员工姓名] from [员工信息]"), QStringLiteral("另一台收银机"));

    // Done again once the other program is through, the booking lands once.
    EXPECT_TRUE(BookThree().ok);
    EXPECT_EQ(Column("select [数量] from [商品信息]"), QStringLiteral("13"));
    EXPECT_EQ(Column("select [数量] from [商品进退单] order by rowid"), QStringLiteral("10,3"));
}
