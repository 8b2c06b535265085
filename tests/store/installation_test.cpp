/*
 * Runs the setup in temporary directories and checks what it leaves on disk when it succeeds, is
 * refused or is killed part way. SQLite's trace hook first counts the statements of an undisturbed
 * setup; that count then decides where forked children kill themselves. The parent looks at what
 * the child left and runs the setup again. Three globals carry the orders from the test to the
 * hook, since SQLite opens the watched connections out of the test's reach.
 */
#include "store/database.h"
#include "store/installation.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every connection opened while a StatementWatch is installed reports its
// statements and its closing: the installation is counted, or killed at one
// statement, without the program knowing.
int gStatements = 0;
// Zero never matches, because the count is raised before it is compared and so starts at 1.
int gKillAtStatement = 0; // 0: never
bool gKillAtClose = false;

// SIGKILL cannot be caught, so no destructor, rollback or file clean-up runs, much as in a power
// cut. SQLite reports a statement as it starts to run: a kill at statement 1 comes before that
// statement has done anything.
int OnTrace(unsigned event, void*, void*, void*)
{
    if (event == SQLITE_TRACE_STMT && ++gStatements == gKillAtStatement)
        raise(SIGKILL);
    if (event == SQLITE_TRACE_CLOSE && gKillAtClose)
        raise(SIGKILL);
    return 0;
}

// SQLite calls this for each new connection while it is registered; a result other than SQLITE_OK
// would make the opening fail.
int WatchConnection(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, OnTrace, nullptr);
    return SQLITE_OK;
}

// The registration holds for the whole process, so it is tied to a scope. The casts are needed
// because SQLite declares the parameter as a function without arguments, yet calls it with the
// three above.
struct StatementWatch {
    StatementWatch() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchConnection)); }
    ~StatementWatch() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(WatchConnection)); }
};

// Reads the file directly, without the checks of ReadDatabaseKey; a missing file gives an empty
// text.
QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The database opens with the key and holds the schema version of a new database.
QString SchemaVersion(const QString& path, const QString& key)
{
    // A key that does not fit makes Open throw, which fails the calling test, so a returned
    // version also proves the key.
    Database db;
    db.Open(path, key);
    return db.QueryRows(QStringLiteral("select [版本] from [数据库版本]")).value(0, 0).toString();
}

// The kill settings are changed only in forked children, so in this process the setup runs to its
// end and the count is complete.
int StatementsOfAnInstallation()
{
    QTemporaryDir dir;
    StatementWatch watch;
    gStatements = 0;
    EXPECT_TRUE(InstallDatabase(dir.path()).ok);
    return gStatements;
}

} // namespace

TEST(Installation, ASecondSetupKeepsTheKeyFileSoOldBackupsStillOpen)
{
    QTemporaryDir dir;
    const Outcome first = InstallDatabase(dir.path());
    ASSERT_TRUE(first.ok) << first.message.toStdString();
    EXPECT_FALSE(first.message.contains(QStringLiteral("已有的密钥文件")));
    // The setup says where it wrote the key, and that the key goes with the backups.
    const QString keptWithBackups = QStringLiteral("请把密钥和备份放在一起保管");
    EXPECT_TRUE(first.message.contains(QStringLiteral("已把数据库密钥写入密钥文件 %1")
                                           .arg(QDir::toNativeSeparators(KeyFilePath(dir.path())))))
        << first.message.toStdString();
    EXPECT_TRUE(first.message.contains(keptWithBackups)) << first.message.toStdString();
    const QString key = ReadDatabaseKey(dir.path());
    const QString backup = dir.filePath(QStringLiteral("washbay.wbk"));
    // The copy stands for a backup made under the first key. With the database removed and the key
    // file left, the next setup has to decide which key to use.
    ASSERT_TRUE(QFile::copy(DatabasePath(dir.path()), backup));
    ASSERT_TRUE(QFile::remove(DatabasePath(dir.path())));

    const Outcome second = InstallDatabase(dir.path());
    ASSERT_TRUE(second.ok) << second.message.toStdString();
    EXPECT_TRUE(second.message.contains(QStringLiteral("使用已有的密钥文件"))) << second.message.toStdString();
    EXPECT_TRUE(second.message.contains(keptWithBackups)) << second.message.toStdString();
    EXPECT_EQ(ReadDatabaseKey(dir.path()), key);
    // The old copy and the new database both open with the one key, so the second setup did not
    // replace it.
    EXPECT_EQ(SchemaVersion(backup, key), QString::number(kSchemaVersion));
    EXPECT_EQ(SchemaVersion(DatabasePath(dir.path()), key), QString::number(kSchemaVersion));
}

TEST(Installation, AnUnreadableKeyFileIsRefusedAndKept)
{
    QTemporaryDir dir;
    QFile keyFile(KeyFilePath(dir.path()));
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
    keyFile.close();

    // An empty key file counts as one that cannot be used, not as a missing one, so the setup
    // stops and writes no new key over it.
    const Outcome outcome = InstallDatabase(dir.path());
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("没有建立数据库"))) << outcome.message.toStdString();
    EXPECT_TRUE(QFile::exists(KeyFilePath(dir.path())));
    EXPECT_FALSE(QFile::exists(DatabasePath(dir.path())));
}

// Killed anywhere, the setup leaves no database or a complete one, never a
// key file without its key, and the next run makes the database.
TEST(Installation, AnInterruptedSetupLeavesNothingHalfMadeAndTheNextRunCompletes)
{
    const int statements = StatementsOfAnInstallation();
    // Enough statements are needed for the points below to differ: a count of 40 would kill at 1,
    // 20 and 40.
    ASSERT_GT(statements, 10);
    struct Point { int statement; bool atClose; const char* what; };
    const Point points[] = {
        {1, false, "the first statement of the new file"},
        {statements / 2, false, "amid the schema"},
        {statements, false, "the commit"},
        {0, true, "the database complete but not yet in place"},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        QTemporaryDir dir;
        // What a kill of an earlier run left of the key file's pending copy.
        QFile stale(KeyFilePath(dir.path()) + QStringLiteral(".new"));
        // The leftover is three characters long, so the length check below would catch it being
        // taken for the key.
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("Ab3");
        stale.close();

        const pid_t child = fork();
        if (child == 0) {
            StatementWatch watch;
            // The child has its own copy of the globals, so the parent's stay untouched. The count
            // starts again because the parent's earlier run is still in it.
            gStatements = 0;
            gKillAtStatement = point.statement;
            gKillAtClose = point.atClose;
            InstallDatabase(dir.path());
            // Reached only if the kill never came; the parent then sees a normal exit and not a
            // signal.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the setup ran to its end";

        // This holds even for the kill at closing, when the database is complete but does not yet
        // have its final name.
        EXPECT_FALSE(QFile::exists(DatabasePath(dir.path())));
        const QString key = FileText(KeyFilePath(dir.path())).trimmed();
        ASSERT_EQ(key.size(), 12) << "the key file is written whole before the database";

        const Outcome again = InstallDatabase(dir.path());
        ASSERT_TRUE(again.ok) << again.message.toStdString();
        // The second run takes over the key that the killed one wrote.
        EXPECT_EQ(ReadDatabaseKey(dir.path()), key);
        EXPECT_EQ(SchemaVersion(DatabasePath(dir.path()), key), QString::number(kSchemaVersion));
        // Nothing else may remain in the folder, so a half-made file of the killed run has to be
        // gone by now.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("washbay.wbd")});
    }
}
