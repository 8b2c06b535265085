#pragma once

#include <QString>
#include <QtGlobal>

class Database;

// The server process that serves a connection to the test server.
qint64 ServerProcessOf(Database& db);
// Ends that process from another connection, as a restarted server or a
// dropped network ends it, and returns once it has gone.
void EndServerProcess(Database& other, qint64 process);
// Ends the server process of db's connection from a connection of its own
// to the program folder's database: db finds it broken at its next statement.
void DropConnection(Database& db, const QString& programFolder);
