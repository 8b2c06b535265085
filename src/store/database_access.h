#pragma once

#include <QString>

class Database;

// Opens the database of a program folder for the run with the installation's
// key, after making sure the program can work with it: a file the program
// could read but not write, or that is not this program's database, is found
// here with a plain message instead of at the first write or the first list.
// Throws DatabaseError.
void OpenProgramDatabase(Database& db, const QString& programFolder);

// The file and its folder can be read and written by this process (SQLite
// makes its journal beside the file); a missing file is left to the engine.
void CheckDatabaseAccess(const QString& databasePath);
// The open database holds this program's schema version.
void CheckProgramDatabase(Database& db);
