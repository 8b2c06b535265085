/*
 * Gives each test a database of its own: a copy of a template installed once per process, or a
 * fresh schema when a test server is named. ProgramFolder chooses between them, opens the data
 * module on the result and resets the shared session to a fixed operator and time. Teardown order
 * matters: windows, data module, then the schema and the folder as the members are destroyed in
 * reverse.
 */
#include "program_folder.h"

#include "store/installation.h"
#include "store/server_connection.h"
#include "store/session.h"
#include "ui/window_registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The database every test starts from, made once per test executable.
const QString& TemplateFolder()
{
    // Statics, so the installation runs at the first call only and the folder lasts until the
    // process ends. A failed installation is reported once, in the test that asked first.
    static QTemporaryDir folder;
    static const bool made = [] {
        const Outcome outcome = InstallDatabase(folder.path());
        if (!outcome)
            ADD_FAILURE() << outcome.message.toStdString();
        return outcome.ok;
    }();
    (void)made;
    static const QString path = folder.path();
    return path;
}

const char kServerVariable[] = "WASHBAY_TEST_SERVER";
const char kServerDatabase[] = "washbay_tests";

ServerConnection TestServer(const QString& schema)
{
    // Splits host:port at the colon; without a colon the port is left empty.
    const QString server = qEnvironmentVariable(kServerVariable);
    return { server.section(QLatin1Char(':'), 0, 0), server.section(QLatin1Char(':'), 1, 1),
        QString::fromLatin1(kServerDatabase), QStringLiteral("washbay"), schema, {} };
}

} // namespace

bool OnTestServer()
{
    return !qEnvironmentVariableIsEmpty(kServerVariable);
}

void PutTemplateDatabase(const QString& programFolder)
{
    const QString from = TemplateFolder();
    QDir(programFolder).mkpath(QStringLiteral("data"));
    QFile::copy(DatabasePath(from), DatabasePath(programFolder));
    QFile::copy(KeyFilePath(from), KeyFilePath(programFolder));
}

TestServerSchema::TestServerSchema()
{
    static int made = 0;
    // Process 4711 making its first schema at a time ending in 12345 gets t4711_1_12345. The
    // process number keeps parallel test runs apart, the counter the schemas within one run, and
    // the clock a process number used again.
    const QString schema = QStringLiteral("t%1_%2_%3")
                               .arg(QCoreApplication::applicationPid())
                               .arg(++made)
                               .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    Database server;
    server.OpenServer(TestServer({}), Database::OpenMode::Create);
    server.ExecScript(QStringLiteral("create schema \"%1\"").arg(schema));
    connection_ = TestServer(schema);
}

TestServerSchema::~TestServerSchema()
{
    Database server;
    server.OpenServer(TestServer({}), Database::OpenMode::Create);
    // PostgreSQL refuses to drop a schema that still holds tables unless told to cascade.
    server.ExecScript(QStringLiteral("drop schema \"%1\" cascade").arg(connection_.schema));
}

ProgramFolder::ProgramFolder()
{
    if (OnTestServer()) {
        server_.emplace();
        // InstallDatabase is given only the folder, so the settings must name the schema before it
        // runs.
        WriteServerConnection(path(), server_->connection());
        if (const Outcome outcome = InstallDatabase(path()); !outcome)
            ADD_FAILURE() << outcome.message.toStdString();
    } else {
        PutTemplateDatabase(path());
    }
    dm_ = std::make_unique<TglossdeskDMForm>();
    dm_->OpenDatabase(path());
    Session& session = CurrentSession();
    // Assigned through the reference, this clears whatever an earlier test left in the session.
    session = Session();
    session.CurrentOperator = QStringLiteral("超级用户");
    session.now = [] { return QDateTime(QDate(2026, 12, 20), QTime(10, 30, 0)); };
}

ProgramFolder::~ProgramFolder()
{
    // Windows show the data module's views: they go first, then the data
    // module's connection, before the server's schema is dropped.
    WindowRegistry::instance().destroyAll();
    dm_.reset();
}

QString ProgramFolder::databasePath() const
{
    return DatabasePath(path());
}
