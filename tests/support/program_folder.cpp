#include "program_folder.h"

#include "store/session.h"
#include "store/installation.h"
#include "store/program_settings.h"
#include "store/server_connection.h"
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
    const QString server = qEnvironmentVariable(kServerVariable);
    return {server.section(QLatin1Char(':'), 0, 0), server.section(QLatin1Char(':'), 1, 1),
            QString::fromLatin1(kServerDatabase), QStringLiteral("washbay"), schema, {}};
}

} // namespace

bool OnTestServer()
{
    return !qEnvironmentVariableIsEmpty(kServerVariable);
}

void ProgramFolder::MakeServerDatabase()
{
    static int made = 0;
    schema_ = QStringLiteral("t%1_%2_%3")
                  .arg(QCoreApplication::applicationPid())
                  .arg(++made)
                  .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    {
        Database server;
        server.OpenServer(TestServer({}), Database::OpenMode::Create);
        server.ExecScript(QStringLiteral("create schema \"%1\"").arg(schema_));
    }
    const ServerConnection connection = TestServer(schema_);
    const ProgramSettings settings(InstallationSettingsPath(path()));
    const std::pair<const char*, QString> keys[] = {
        {"Engine", QStringLiteral("PostgreSQL")}, {"ServerHost", connection.host},
        {"ServerPort", connection.port},          {"ServerDatabase", connection.database},
        {"ServerUser", connection.user},          {"ServerSchema", schema_},
    };
    for (const auto& [key, value] : keys)
        settings.WriteSetting(QString::fromLatin1(key), value);
    if (const Outcome outcome = InstallDatabase(path()); !outcome)
        ADD_FAILURE() << outcome.message.toStdString();
}

ProgramFolder::ProgramFolder()
{
    if (OnTestServer()) {
        MakeServerDatabase();
    } else {
        const QString from = TemplateFolder();
        QDir(path()).mkpath(QStringLiteral("data"));
        QFile::copy(DatabasePath(from), databasePath());
        QFile::copy(KeyFilePath(from), KeyFilePath(path()));
    }
    dm_ = std::make_unique<TglossdeskDMForm>();
    dm_->OpenDatabase(path());
    Session& session = CurrentSession();
    session = Session();
    session.CurrentOperator = QStringLiteral("超级用户");
    session.now = [] { return QDateTime(QDate(2026, 12, 20), QTime(10, 30, 0)); };
}

ProgramFolder::~ProgramFolder()
{
    // Windows show the data module's views: they go first.
    WindowRegistry::instance().destroyAll();
    if (!schema_.isEmpty()) {
        dm_.reset();
        Database server;
        server.OpenServer(TestServer({}), Database::OpenMode::Create);
        server.ExecScript(QStringLiteral("drop schema \"%1\" cascade").arg(schema_));
    }
}

QString ProgramFolder::databasePath() const
{
    return DatabasePath(path());
}
