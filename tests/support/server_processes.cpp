/*
 * Finds the PostgreSQL process behind a connection and ends it through a second one, so a test can
 * break a connection on purpose.
 */
#include "server_processes.h"

#include "store/database.h"
#include "store/database_access.h"

qint64 ServerProcessOf(Database& db)
{
    return db.QueryRows(QStringLiteral("select pg_backend_pid() as [pid]")).first(QStringLiteral("pid")).toLongLong();
}

void EndServerProcess(Database& other, qint64 process)
{
    // The 5000 is how many milliseconds the server waits for the process to end.
    other.QueryRows(
        QStringLiteral("select pg_terminate_backend(:pid, 5000) as [ended]"), { { QStringLiteral("pid"), process } });
}

void DropConnection(Database& db, const QString& programFolder)
{
    Database other;
    OpenProgramDatabase(other, programFolder);
    EndServerProcess(other, ServerProcessOf(db));
}
