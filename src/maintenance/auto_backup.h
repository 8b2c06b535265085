#pragma once

#include "store/durable_files.h"
#include "store/outcome.h"

#include <QDate>
#include <QString>

class ProgramSettings;
class TglossdeskDMForm;

// Dated backups older than this many days are removed at exit.
constexpr int kAutoBackupKeepDays = 30;

// Where the dated copies go unless the settings file names another folder:
// "D:\qlbak" on Windows; elsewhere the folder "qlbak" in the user's data
// location of the program (its home folder when there is none).
QString DefaultAutoBackupFolder();
// The folder of the automatic backup at exit: the key "AutoBackupFolder", or
// the built-in folder when the key is absent or empty.
QString AutoBackupFolder(const ProgramSettings& settings);

// "washbay" + yymmdd + ".wbk".
QString DatedBackupName(const QDate& day);

// At the program's end: disconnects, writes today's checked copy into the
// folder (made when missing; a second exit of the day replaces the day's
// copy), then removes the ".wbk" files there dated before today minus
// kAutoBackupKeepDays. Nothing is shown: whatever fails, the program ends
// normally; the outcome tells whether the copy was written. With the
// database on a server it only disconnects.
Outcome AutoBackupOnExit(TglossdeskDMForm& dm, const QString& folder, const QDate& today);

// The two halves of AutoBackupOnExit, for a window that shows the copy's
// progress meanwhile: disconnecting (true when a copy is to be written, the
// database being on a file), then the copy and the purge, which touch no
// connection and may run on a thread of their own.
bool DisconnectForAutoBackup(TglossdeskDMForm& dm);
Outcome WriteDatedBackup(const QString& programFolder, const QString& folder, const QDate& today,
    const CopyProgress& progress = {});

// The purge step alone. A file's date is the calendar date (UTC) of its
// creation time where the file system records one that can be set
// (Windows), else of its last modification.
void PurgeOldBackups(const QString& folder, const QDate& today);
