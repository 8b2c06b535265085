/*
 * Asks PostgreSQL over a connection for its own backend pid, ends backends from a second
 * connection, and builds the TLS server's details from the environment.
 */
#include "server_processes.h"

#include "store/database.h"
#include "store/database_access.h"

#include <QDir>

qint64 ServerProcessOf(Database& db)
{
    return db.QueryRows(QStringLiteral("select pg_backend_pid() as [pid]")).first(QStringLiteral("pid")).toLongLong();
}

void EndServerProcess(Database& other, qint64 process)
{
    // Given a timeout, here 5000 ms, PostgreSQL waits for the process to end; without one the call
    // returns once the signal is sent.
    other.QueryRows(
        QStringLiteral("select pg_terminate_backend(:pid, 5000) as [ended]"), { { QStringLiteral("pid"), process } });
}

void DropConnection(Database& db, const QString& programFolder)
{
    Database other;
    OpenProgramDatabase(other, programFolder);
    // The pid must be asked over db itself: pg_backend_pid() names the backend running the query.
    EndServerProcess(other, ServerProcessOf(db));
}

std::optional<TlsTestServer> TestRunTlsServer()
{
    const QString server = qEnvironmentVariable("WASHBAY_TEST_SERVER");
    const QString folder = qEnvironmentVariable("WASHBAY_TEST_TLS_CERTIFICATES");
    if (server.isEmpty() || folder.isEmpty())
        return std::nullopt;
    const QDir certificates(folder);
    // Only the port is taken from the variable: "localhost:5433" gives "5433".
    return TlsTestServer { QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"),
        server.section(QLatin1Char(':'), 1, 1), certificates.filePath(QStringLiteral("ca.pem")),
        certificates.filePath(QStringLiteral("other-ca.pem")) };
}
