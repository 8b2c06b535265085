/*
 * Installs a new database for nearly every test through ProgramFolder, then checks through
 * Database what the schema, the stored values, the numbering and the transactions look like from
 * outside. Results are compared as text, which the two helpers take from a query. The same tests
 * can run against a server, so some that depend on the file skip there and a few others expect a
 * different result. Tests that need a second connection or a child process open the folder's
 * database again, and have to mind the connection the folder already holds.
 */
#include "child_processes.h"
#include "program_folder.h"

#include "store/database_access.h"
#include "store/environment_secrets.h"
#include "store/installation.h"
#include "store/schema.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives the first cell of the first row. A missing row and an empty cell both come back as an
// empty text, so a comparison with a text that is not empty also proves that the row is there.
QString CellText(Database& db, const QString& sql, const Params& params = {})
{
    const RowSet rows = db.QueryRows(sql, params);
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
}

// The first column of every row, joined by separator.
QString JoinedCells(Database& db, const QString& sql, QLatin1Char separator = QLatin1Char(','))
{
    // The rows stay in the order of the query, and a surplus row shows up as one more separated
    // text, so one comparison checks the number of rows along with their contents.
    return db.QueryRows(sql).texts(0).join(separator);
}

} // namespace

TEST(Installation, MakesAnEncryptedFileWithAKeyFileOfTheOwnersAlone)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    QFile file(folder.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with these fifteen characters and a zero byte; SQLCipher keeps a
    // random salt in their place.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3")) << "the file must not be readable without its key";
    // One bit set among these four fails the test. The owner's own bits are left out of the mask,
    // since the program itself has to read the key.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(KeyFilePath(folder.path())) & others) << "the key file is the owner's alone";
}

TEST(Installation, NeverOverwritesAnExistingDatabase)
{
    ProgramFolder folder;
    // ProgramFolder has already installed a database here, so this second call must fail and leave
    // the delivered rows as they were: 32 rights, not 64.
    const Outcome again = InstallDatabase(folder.path());
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(CellText(folder.db(), QStringLiteral("select count(*) from [操作权限集合表]")), QStringLiteral("32"));

    // An Argon2 hash in its usual text form starts with the name of the variant, so this prefix
    // shows that a hash is stored and not the password itself.
    EXPECT_TRUE(CellText(folder.db(), QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='超级用户'"))
                    .startsWith(QStringLiteral("$argon2id$")));
}

TEST(Installation, DeliversTheRowsOfANewDatabase)
{
    ProgramFolder folder;
    Database& db = folder.db();
    struct Case {
        const char* sql;
        const char* expected;
    };
    // Each expected text is the whole first column, joined by commas. The schema version is a
    // plain number here, so raising it in the schema makes the last row fail until it is raised
    // here too.
    const Case cases[] = {
        { "select [会员卡等级] from [会员信息] where [会员卡号]='0000'", "无卡客户" },
        { "select [会员卡等级] from [储值卡等级] order by [编号]", "无卡客户,普通会员" },
        { "select [优惠名称] from [优惠方式]", "不优惠" },
        { "select [类别名称] from [商品类别]", "服务类" },
        { "select count(*) from [用户信息]", "1" },
        { "select count(*) from [提醒项目]", "1" },
        { "select count(*) from [积分设置] where [消费积分]<>0", "1" },
        { "select count(*) from [短信设置]", "1" },
        { "select [版本] from [数据库版本]", "5" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinedCells(db, QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST(Installation, TablesHaveTheirColumnsInOrder)
{
    ProgramFolder folder;
    for (const SchemaTable& table : DatabaseSchema()) {
        // The condition is never true: no row comes back, but the result still describes its
        // columns, so empty and filled tables are checked alike.
        const RowSet rows = folder.db().QueryRows(QStringLiteral("select * from [%1] where 1=0").arg(table.name));
        // This must be fatal, because the loop below uses the same index for both lists and would
        // run past the shorter one.
        ASSERT_EQ(rows.columnCount(), table.columns.size()) << table.name.toStdString();
        for (int c = 0; c < rows.columnCount(); ++c) {
            EXPECT_EQ(rows.columns()[c].name, table.columns[c].name);
            EXPECT_EQ(rows.columns()[c].kind, table.columns[c].kind) << table.columns[c].name.toStdString();
        }
    }
    // The loop above follows the schema wherever it goes. These figures are written out, so a
    // column added to the members or moved before the password is noticed: index 21 is the
    // twenty-second column.
    const RowSet members = folder.db().QueryRows(QStringLiteral("select * from [会员信息]"));
    EXPECT_EQ(members.columnCount(), 32);
    EXPECT_EQ(members.columns()[21].name, QStringLiteral("会员密码"));
}

TEST(Database, OpeningFailsWithTheEnginesMessageAndMakesNoFile)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    Database db;
    // SQLCipher takes whatever key it is given and fails only at the first read, so Open has to
    // read from the file for a wrong key to show here.
    EXPECT_THROW(db.Open(folder.databasePath(), QStringLiteral("wrong-key-12")), DatabaseError);
    EXPECT_FALSE(db.IsOpen());

    const QString missing = folder.path() + QStringLiteral("/data/missing.wbd");
    try {
        // No Create mode is given, so a missing file is an error instead of a new, empty database.
        // The same Database object is used again after each failed Open.
        db.Open(missing, QStringLiteral("whatever"));
        FAIL() << "a missing file must not open";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("unable to open"))) << error.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));

    const QString foreign = folder.path() + QStringLiteral("/data/foreign.wbd");
    QFile text(foreign);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file needs contents: SQLite takes an empty file for a new database and would find
    // nothing wrong with it.
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_THROW(db.Open(foreign, QStringLiteral("whatever")), DatabaseError);
}

TEST(Database, ValuesReachStatementsOnlyAsParameters)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // In turn: a quote that would end an SQL literal, a text that would drop a table if pasted
    // into the statement, wildcards and brackets, a character of two UTF-16 units, and a long
    // text.
    const QStringList nasty = {
        QStringLiteral("O'Brien"),
        QStringLiteral("x'); drop table [会员信息]; --"),
        QStringLiteral("100%_*[]"),
        QStringLiteral("汉字😀"),
        QString(300, QLatin1Char('z')),
    };
    const QString insert = QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)");
    for (const QString& name : nasty)
        db.ExecStatement(insert, { { QStringLiteral("ygxm"), name } });
    // Each name goes in as a parameter twice, once to be stored and once to be searched for, so it
    // has to survive both ways unchanged.
    for (const QString& name : nasty)
        EXPECT_EQ(CellText(db, QStringLiteral("select [员工姓名] from [员工信息] where [员工姓名]=:ygxm"),
                      { { QStringLiteral("ygxm"), name } }),
            name);
    // The one delivered member is still there, so the drop inside the second name was never run.
    EXPECT_EQ(CellText(db, QStringLiteral("select count(*) from [会员信息]")), QStringLiteral("1"));

    // The file keeps a zero character inside a text; the server's texts end
    // at one, so there the text is refused whole rather than cut short.
    const QString zero = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    if (OnTestServer()) {
        EXPECT_THROW(db.ExecStatement(insert, { { QStringLiteral("ygxm"), zero } }), DatabaseError);
        // Only the five names from the list are stored; nothing of the refused text was kept.
        EXPECT_EQ(CellText(db, QStringLiteral("select count(*) from [员工信息]")), QString::number(nasty.size()));
    } else {
        db.ExecStatement(insert, { { QStringLiteral("ygxm"), zero } });
        // Had the text been cut at the zero on both ways, the search would still find a row, but
        // it would return "a" and not all three characters.
        EXPECT_EQ(CellText(db, QStringLiteral("select [员工姓名] from [员工信息] where [员工姓名]=:ygxm"),
                      { { QStringLiteral("ygxm"), zero } }),
            zero);
    }
}

TEST(Database, DatesAreStoredAsCanonicalText)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // A date without a time is stored as midnight, in the same form as a full date and time.
    db.ExecStatement(QStringLiteral("insert into [到期提醒] ([会员卡号],[到期时间]) values('1',:dqsj)"),
        { { QStringLiteral("dqsj"), QDate(2026, 3, 5) } });
    db.ExecStatement(QStringLiteral("insert into [到期提醒] ([会员卡号],[到期时间]) values('2',:dqsj)"),
        { { QStringLiteral("dqsj"), QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)) } });
    EXPECT_EQ(JoinedCells(db, QStringLiteral("select [到期时间] from [到期提醒] order by [编号]"), QLatin1Char('|')),
        QStringLiteral("2026-03-05 00:00:00|2026-03-05 23:59:59"));
    // The comparison is between texts. It works because the form has a fixed width and runs from
    // year to second. Stored as "2026-03-05" alone, the first row would sort before the lower
    // bound, and the count would be 1.
    EXPECT_EQ(
        CellText(db, QStringLiteral("select count(*) from [到期提醒] where [到期时间]>=:rq1 and [到期时间]<=:rq2"),
            { { QStringLiteral("rq1"), QStringLiteral("2026-03-05 00:00:00") },
                { QStringLiteral("rq2"), QStringLiteral("2026-03-05 23:59:59") } }),
        QStringLiteral("2"));
}

TEST(Database, AutonumbersOfTheBillLinesAreNeverReused)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // Two rows take 1 and 2 and are deleted, and the third gets 3. Numbering by the highest stored
    // row would start again at 1 on the emptied table.
    const QString append = QStringLiteral("insert into [临时消费商品] ([商品编号]) values('1')");
    db.ExecStatement(append);
    db.ExecStatement(append);
    db.ExecStatement(QStringLiteral("delete from [临时消费商品]"));
    db.ExecStatement(append);
    EXPECT_EQ(CellText(db, QStringLiteral("select max([编号]) from [临时消费商品]")), QStringLiteral("3"));
}

TEST(Transaction, RollsBackEverythingWhenLeftWithoutCommit)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // The second insert throws, so Commit is never reached and the Transaction is destroyed on the
    // way to the handler. If nothing threw, both rows would be committed and the count below would
    // be 2.
    try {
        Transaction transaction(db);
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('甲')"));
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('甲')")); // unique: fails
        transaction.Commit();
    } catch (const DatabaseError&) {
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(CellText(db, QStringLiteral("select count(*) from [员工信息]")), QStringLiteral("0"));
}

TEST(Transaction, CommittedWorkSurvivesACrashAndUncommittedWorkVanishes)
{
    ProgramFolder folder;
    // A SQLite connection must not be carried across a fork, so the parent closes its own and the
    // child opens another.
    folder.db().Close();

    // The child ends abruptly, as a crash or power cut would.
    const int signal = SignalEndingChild([&] {
        Database db;
        OpenProgramDatabase(db, folder.path());
        Transaction done(db);
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('已提交')"));
        done.Commit();
        // The first Transaction object is still in scope, but its Commit has ended the
        // transaction, so a new one can begin on the same connection.
        Transaction open(db);
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('未提交')"));
        // The process ends here, inside the open transaction, without closing anything.
    });
    ASSERT_EQ(signal, 0);

    Database db;
    // The first connection after the crash is the one that has to recover the file, before the
    // rows are read.
    OpenProgramDatabase(db, folder.path());
    EXPECT_EQ(JoinedCells(db, QStringLiteral("select [员工姓名] from [员工信息]")), QStringLiteral("已提交"));
    EXPECT_EQ(db.IntegrityCheck(), QStringLiteral("ok"));
}

TEST(Installation, OperatorsAndEmployeesAreUniqueAndListedInStoredOrder)
{
    ProgramFolder folder;
    Database& db = folder.db();
    db.ExecStatement(QStringLiteral("insert into [操作人员] ([操作人员]) values('小王')"));
    EXPECT_THROW(db.ExecStatement(QStringLiteral("insert into [操作人员] ([操作人员]) values('小王')")), DatabaseError);
    // The query names no order. By character code 小王 would come before 超级用户, so this fails if the
    // rows are read through an index on the name.
    const RowSet operators = db.QueryRows(QStringLiteral("select [操作人员] from [操作人员]"));
    EXPECT_EQ(operators.value(0, 0).toString(), QStringLiteral("超级用户"));
    EXPECT_EQ(operators.value(1, 0).toString(), QStringLiteral("小王"));

    // The names go in against their character order: sorted, 张三 would come first, but the first
    // one stored is 王五.
    for (const char* name : { "王五", "李四", "张三" })
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
            { { QStringLiteral("ygxm"), QString::fromUtf8(name) } });
    EXPECT_THROW(db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values('李四')")), DatabaseError);
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [员工姓名] from [员工信息]")).value(0, 0).toString(),
        QStringLiteral("王五"));
}

TEST(Database, ALockedFileGivesTheEnginesMessage)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString key = ReadDatabaseKey(folder.path());
    // The exclusive transaction stays open across the next Open, which therefore fails as soon as
    // it reads.
    folder.db().ExecScript(QStringLiteral("BEGIN EXCLUSIVE; insert into [员工信息] ([员工姓名]) values('锁')"));
    Database second;
    try {
        second.Open(folder.databasePath(), key);
        FAIL() << "a file another connection holds must not open";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("locked"))) << error.message().toStdString();
    }
    // Once the lock is gone, the Database object that failed before opens the file with the same
    // key.
    folder.db().ExecScript(QStringLiteral("ROLLBACK"));
    second.Open(folder.databasePath(), key);
    EXPECT_TRUE(second.IsOpen());
}

TEST(Installation, AnEmptyKeyIsRefusedAndMakesNothing)
{
    QTemporaryDir dir;
    // The variable is set but empty. That counts as a bad key, not as no key, so the setup makes
    // no key of its own.
    qputenv("WASHBAY_DB_KEY", "");
    const Outcome outcome = InstallDatabase(dir.path());
    EXPECT_THROW(ReadDatabaseKey(dir.path()), DatabaseError);
    // The two calls above need the variable, so it goes only now; what follows is about an empty
    // key file.
    ForgetEnvironmentSecrets();
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(QFile::exists(DatabasePath(dir.path())));

    QFile keyFile(KeyFilePath(dir.path()));
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
    keyFile.close();
    EXPECT_THROW(ReadDatabaseKey(dir.path()), DatabaseError);
}

// Rows that came with numbers of their own (a database moved onto the
// server): the next row follows the number its numbering continues after,
// and an autonumber is not given again once its row is deleted.
TEST(Database, NumberingContinuesAfterRowsWithNumbersOfTheirOwn)
{
    ProgramFolder folder;
    Database& db = folder.db();
    struct Case {
        const char* table;
        const char* column;
        const char* insertNumbered;
        const char* insertNext;
        qint64 continuedAfter;
        qint64 next;
        // What LastNumber gives for the file once the added row is deleted; the server still gives
        // next.
        qint64 lastOnFileAfterDeletingIt;
    };
    // The first table has an autonumber: continued after 9, the next row gets 10, and 10 stays the
    // last number after its deletion. The second is numbered by its rowid: the next row gets 8,
    // and deleting it brings the last number back to 7.
    const Case cases[] = {
        { "商品类别", "编号", "insert into [商品类别] ([编号],[类别名称]) values(7,'甲')",
            "insert into [商品类别] ([类别名称]) values('乙')", 9, 10, 10 },
        { "会员消费", "rowid", "insert into [会员消费] ([rowid],[消费编号]) values(7,'甲')",
            "insert into [会员消费] ([消费编号]) values('乙')", 7, 8, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        const QString column = QString::fromUtf8(c.column);
        db.ExecStatement(QString::fromUtf8(c.insertNumbered));
        EXPECT_EQ(db.LastNumber(table, column), 7);
        // This comes after the row numbered 7 and before the next insert, whose number it decides.
        db.ContinueNumbering(table, column, c.continuedAfter);
        db.ExecStatement(QString::fromUtf8(c.insertNext));
        EXPECT_EQ(db.LastInsertId(), c.next);
        EXPECT_EQ(db.LastNumber(table, column), c.next);
        db.ExecStatement(
            QStringLiteral("delete from [%1] where [%2]=:n").arg(table, column), { { QStringLiteral("n"), c.next } });
        // The file numbers a table without an autonumber after its highest stored row.
        EXPECT_EQ(db.LastNumber(table, column), OnTestServer() ? c.next : c.lastOnFileAfterDeletingIt);
    }
}
