#pragma once

#include "store/durable_files.h"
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

// How deep a check goes. Whole: every page, record and index agrees (a file
// of unknown origin, a rewritten one). Pages: every page reads back, decrypts
// and holds its records (a byte copy of a sound file, whose indexes are the
// source's byte for byte): a fifth of the time at 100,000 members.
enum class CheckDepth { Whole, Pages };

// Opens the file with the key on a connection of its own and checks it.
FileCheck CheckDatabaseFile(const QString& path, const QString& key, CheckDepth depth = CheckDepth::Whole);
// The row counts of every table of an open database, as CheckDatabaseFile gives them.
QString TableRowCounts(Database& db);

// Copies the database file at source into target, the copy taken while
// lockHolder (the live connection, when open) keeps every writer out, written
// under a pending name, synced, read back (CheckDepth::Pages), and only then
// renamed over target.
// A failed copy leaves target as it was; the outcome says why. Once the
// rename is done the outcome is done: when the folder's sync failed after
// it, its message says so (UnsyncedNote). progress is told as the copy goes.
Outcome WriteCheckedCopy(Database* lockHolder, const QString& source, const QString& target, const QString& key,
    const CopyProgress& progress = {});

// Why a copy cannot be written to target and opened there for its check,
// empty when it can: a folder or file name longer than the file system
// takes, or a full path longer than the system or the engine opens. Told
// before anything is made.
QString CopyPathProblem(const QString& target);

// What a done outcome adds when the file was renamed into place but the
// disk failed to sync the folder that holds it.
QString UnsyncedNote(const QString& path);
// The operation's done text with what its done outcome adds, as the window tells it.
QString DoneMessage(const QString& doneText, const Outcome& outcome);

// Puts the checked file staged (in the live file's folder) in place of the
// live database of dm's program folder and connects to it. The replaced file
// stays under keptAs until the new one is in place and connected; when the
// connection fails the old one is put back and connected again, and the
// outcome says so (or, when it cannot be put back, where it is). A refusal
// means the live file is the one that was there; once the new file is in
// place and connected the outcome is done, with UnsyncedNote when the
// folder's sync failed. With keepReplaced the replaced file stays under
// keptAs after success too. Every list is closed on the way, refused or
// not: the caller re-opens them.
Outcome ReplaceLiveDatabase(TglossdeskDMForm& dm, const QString& staged, const QString& keptAs, bool keepReplaced);
