#include "program_folder.h"

#include "store/database_access.h"
#include "store/installation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString OpenRefusal(const QString& programFolder)
{
    Database db;
    try {
        OpenProgramDatabase(db, programFolder);
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(db.IsOpen());
        return error.message();
    }
    return {};
}

// The refusal that a user without special rights gets when opening the
// folder's database: as root, a child process becomes "nobody" first, since
// root may write anything.
QString OpenRefusalAsAnOrdinaryUser(const QString& programFolder, const QString& key)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        qputenv("WASHBAY_DB_KEY", key.toUtf8());
        const QByteArray refusal = OpenRefusal(programFolder).toUtf8();
        const bool written = write(pipeEnds[1], refusal.constData(), size_t(refusal.size())) == refusal.size();
        _exit(written ? 0 : 3);
    }
    close(pipeEnds[1]);
    QByteArray refusal;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        refusal.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return QString::fromUtf8(refusal);
}

} // namespace

// A file or folder the program could not write to is found when it starts,
// not at the first booking.
TEST(DatabaseAccess, AFileOrFolderThatCannotBeWrittenIsRefusedAtTheStart)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString key = ReadDatabaseKey(folder.path());
    folder.db().Close();
    const QByteArray data = QFile::encodeName(folder.path() + QStringLiteral("/data"));
    const QByteArray file = QFile::encodeName(folder.databasePath());
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    struct Case {
        mode_t file, folder;
        const char* refusal;
    };
    const Case cases[] = {
        { 0666, 0777, "" },
        { 0444, 0777, "本系统不能读写数据库文件" },
        { 0666, 0555, "本系统不能在数据库所在的文件夹" },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(chmod(file.constData(), c.file), 0);
        ASSERT_EQ(chmod(data.constData(), c.folder), 0);
        const QString refusal = OpenRefusalAsAnOrdinaryUser(folder.path(), key);
        if (*c.refusal)
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal)))
                << std::oct << c.file << " " << c.folder << ": " << refusal.toStdString();
        else
            EXPECT_EQ(refusal, QString());
    }
    chmod(data.constData(), 0755);
}

// A database that holds no schema version is said to be foreign, whatever
// its tables, rather than failing later at a missing table.
TEST(DatabaseAccess, ADatabaseWithoutASchemaVersionIsNotThisProgramsDatabase)
{
    ProgramFolder folder;
    folder.db().ExecStatement(QStringLiteral("delete from [数据库版本]"));
    EXPECT_TRUE(OpenRefusal(folder.path()).contains(QStringLiteral("不是本系统的数据库")));
    folder.db().ExecScript(QStringLiteral("drop table [数据库版本]"));
    EXPECT_TRUE(OpenRefusal(folder.path()).contains(QStringLiteral("不是本系统的数据库")));
}

// So is a file that the key opens with other tables, or an empty file.
TEST(DatabaseAccess, AnEmptyOrForeignFileIsNotThisProgramsDatabase)
{
    SKIP_ON_TEST_SERVER();
    ProgramFolder folder;
    const QString key = ReadDatabaseKey(folder.path());
    folder.db().Close();

    ASSERT_TRUE(QFile::remove(folder.databasePath()));
    {
        Database foreign;
        foreign.Open(folder.databasePath(), key, Database::OpenMode::Create);
        foreign.ExecScript(QStringLiteral("create table [操作人员] ([操作人员] text)"));
    }
    EXPECT_TRUE(OpenRefusal(folder.path()).contains(QStringLiteral("不是本系统的数据库")));

    QFile empty(folder.databasePath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    const QString refusal = OpenRefusal(folder.path());
    EXPECT_TRUE(refusal.contains(QStringLiteral("不是本系统的数据库"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("no such table")));
}
