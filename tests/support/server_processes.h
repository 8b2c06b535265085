#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class Database;

// The server process that serves a connection to the test server.
qint64 ServerProcessOf(Database& db);
// Ends that process from another connection, as a restarted server or a
// dropped network ends it, and returns once it has gone.
void EndServerProcess(Database& other, qint64 process);
// Ends the server process of db's connection from a connection of its own
// to the program folder's database: db finds it broken at its next statement.
void DropConnection(Database& db, const QString& programFolder);

// The test run's second server, which offers TLS (scripts/private-postgres.sh;
// the first offers none). Its certificate, signed by the authority in the
// file `authority`, names the address `host` alone; `otherHost` reaches the
// same server under an address the certificate does not name, and the
// authority in `otherAuthority` signed nothing of it, as an impostor's would.
struct TlsTestServer {
    QString host;
    QString otherHost;
    QString port;
    QString authority;
    QString otherAuthority;
};
// Nothing when the run has no test server.
std::optional<TlsTestServer> TestRunTlsServer();
