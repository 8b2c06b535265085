#pragma once

#include "store/outcome.h"

#include <QString>

struct ServerConnection;

// Moves a shop onto a PostgreSQL server: copies every table of the encrypted
// database file into the server's database, which must not hold any table of
// this program yet. The tables and indexes are made as a new database makes
// them (without its initial rows); every row keeps its values, its
// autonumber, and its place in the stored order, and the server numbers new
// rows after the highest moved one. The work tables of operations in progress
// are not moved. Everything happens in one transaction on the server, so a
// failure or an interruption leaves the server's database as empty as it
// was; the file is only read, and no other program writes to it meanwhile.
// Done, every table is counted on both sides; the outcome's message lists the
// tables with their rows.
Outcome MoveDatabaseToServer(const QString& databaseFile, const QString& key, const ServerConnection& server);

// The same for an installation's folder: its database file and key, as the
// program reads them, onto the server its settings file names.
Outcome MoveInstallationToServer(const QString& programFolder);
