#pragma once

#include "store/outcome.h"

#include <QString>

class Database;
class TglossdeskDMForm;

// What a database file beside the live one (a backup, a file to restore, a
// compacted copy) turned out to be when opened on its own connection.
enum class FileVerdict {
    Sound,        // opens with the key, passes the integrity check, holds this program's schema
    NotOpenable,  // no database, a plain one, or one keyed otherwise
    Damaged,      // opens, but pages are unreadable or the integrity check finds faults
    NotOurSchema, // a sound database without this program's version record
    NewerSchema,  // made by a later version of the program
};

struct FileCheck {
    FileVerdict verdict = FileVerdict::NotOpenable;
    QString rowCounts; // of every table, when sound: "name=count" lines
};

// Opens the file with the key on a connection of its own and checks it whole.
FileCheck CheckDatabaseFile(const QString& path, const QString& key);
// The row counts of every table of an open database, as CheckDatabaseFile gives them.
QString TableRowCounts(Database& db);

// Copies the database file at source into target, the copy taken while
// lockHolder (the live connection, when open) keeps every writer out, written
// under a pending name, synced, checked, and only then renamed over target.
// A failed copy leaves target as it was; the outcome says why.
Outcome WriteCheckedCopy(Database* lockHolder, const QString& source, const QString& target, const QString& key);

// Puts the checked file staged (in the live file's folder) in place of the
// live database of dm's program folder and connects to it. The replaced file
// stays under keptAs until the new one is connected; when that fails the old
// one is put back and connected again, and the outcome says so. With
// keepReplaced the replaced file stays under keptAs after success too. Every
// list is closed on the way, refused or not: the caller re-opens them.
Outcome ReplaceLiveDatabase(TglossdeskDMForm& dm, const QString& staged, const QString& keptAs, bool keepReplaced);
