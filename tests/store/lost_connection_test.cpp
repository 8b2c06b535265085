/*
 * Breaks a server connection on purpose and checks how Database behaves once it notices. The first
 * statement after the break fails with an error; outside a transaction the following one connects
 * again, while inside one the refusal lasts until the transaction ends. In the transaction test a
 * second connection ends the first one's server process and shows what was really committed.
 * Without a test server the tests skip themselves.
 */
#include "program_folder.h"
#include "rows_text.h"
#include "server_processes.h"

#include "store/database_access.h"
#include "store/server_engine.h"

#include <gtest/gtest.h>

namespace {

const QString kInsert = QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)");

Params Named(const char* name)
{
    return { { QStringLiteral("ygxm"), QString::fromUtf8(name) } };
}

} // namespace

TEST(LostConnection, NoStatementOfATransactionWhoseConnectionBrokeIsSavedOnANewOne)
{
    if (!OnTestServer())
        GTEST_SKIP() << "only a server connection can break";
    ProgramFolder folder;
    Database other;
    OpenProgramDatabase(other, folder.path());
    Database& db = folder.db();
    {
        Transaction transaction(db);
        db.ExecStatement(kInsert, Named("甲"));
        EndServerProcess(other, ServerProcessOf(db));
        // Two attempts, because the first one may merely discover the break. If the second
        // reconnected, its row would be saved by itself although the transaction it belongs to is
        // lost.
        for (const char* name : { "乙", "丙" }) {
            try {
                db.ExecStatement(kInsert, Named(name));
                ADD_FAILURE() << name << " was written after the connection broke";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(error.message(), kServerLostMessage);
            }
        }
        EXPECT_TRUE(db.InTransaction());
    }
    EXPECT_FALSE(db.InTransaction());
    // The row written before the break is gone too, as its transaction never committed.
    EXPECT_EQ(RowsText(other, QStringLiteral("select [员工姓名] from [员工信息]")), QString());

    // Once the transaction has ended, the next statement connects again.
    db.ExecStatement(kInsert, Named("丁"));
    EXPECT_EQ(RowsText(other, QStringLiteral("select [员工姓名] from [员工信息]")), QStringLiteral("丁"));
}

TEST(LostConnection, TheConnectionGenerationChangesOnceTheBreakIsFoundAndStaysOnTheNewConnection)
{
    if (!OnTestServer())
        GTEST_SKIP() << "only a server connection can break";
    ProgramFolder folder;
    Database& db = folder.db();
    const QString select = QStringLiteral("select count(*) from [员工信息]");
    const quint64 first = db.ConnectionGeneration();
    db.QueryRows(select);
    EXPECT_EQ(db.ConnectionGeneration(), first);

    DropConnection(db, folder.path());
    EXPECT_THROW(db.QueryRows(select), DatabaseError);
    // Taken after the failure but before the reconnect: the number has to change when the break is
    // found, and the reconnect must not change it again.
    const quint64 broken = db.ConnectionGeneration();
    EXPECT_NE(broken, first);
    db.QueryRows(select);
    EXPECT_EQ(db.ConnectionGeneration(), broken);
}

TEST(LostConnection, SelectsRunTogetherOnABrokenConnectionSayItAndTheNextConnectsAgain)
{
    if (!OnTestServer())
        GTEST_SKIP() << "only a server connection can break";
    ProgramFolder folder;
    Database& db = folder.db();
    const QList<Statement> selects { { QStringLiteral("select count(*) from [员工信息]"), {} },
        { QStringLiteral("select count(*) from [会员信息]"), {} } };
    // A run on the healthy connection first shows that the selects themselves are valid.
    db.QueryEach(selects);
    DropConnection(db, folder.path());
    try {
        db.QueryEach(selects);
        ADD_FAILURE() << "the selects ran on a broken connection";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), kServerLostMessage);
    }
    EXPECT_EQ(db.QueryEach(selects).size(), 2);
}
