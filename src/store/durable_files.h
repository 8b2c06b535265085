#pragma once

#include <QString>

#include <functional>

class QFile;

// File steps of the database's own files (backups, restores, a new database)
// made the crash-safe way: a file is written complete under a name beside its
// own, synced, and renamed into place; the folder is synced after the rename,
// so that after a crash or a power loss either the old or the new file stands
// under the name.

// Told before every write, sync, rename, link and removal these helpers make;
// a hook that answers true makes that step fail (tests stop or fail the
// process there, as they do below the engine). No hook costs one test.
using FileStepHook = bool (*)();
void SetFileStepHook(FileStepHook hook);

// Makes a file's data durable (a folder's: the names in it).
bool SyncFile(const QString& path);
bool SyncFolderOf(const QString& path);

// Syncs pending and renames it to path; never replaces a file that is there.
bool MoveIntoPlace(const QString& pending, const QString& path);
// How far a replacement came. The rename is the step that decides: once it
// is done the new file stands under the name, whatever fails after it.
enum class Placement {
    NotPlaced,      // the file under the name is the one that was there
    PlacedUnsynced, // the new file stands under the name, but the folder's sync failed:
                    // a power loss before the disk writes it may bring the old one back
    Placed,
};
// Syncs pending and renames it over path in one step, replacing the file there.
Placement ReplaceFile(const QString& pending, const QString& path);
// Gives the file at path a second name (a hard link; a synced copy where the
// file system has none), so that a later replacement of path keeps it.
bool KeepUnderSecondName(const QString& path, const QString& secondName);
// Removes a file; true when it is gone.
bool RemoveFile(const QString& path);

// Told after each part of a copy: bytes copied so far and the whole size.
using CopyProgress = std::function<void(qint64 copied, qint64 total)>;

// Writes everything from the open source from its start into a new file at
// target (an existing one is replaced), synced once at the end; false with
// the reason in error when it could not. The kernel copies the bytes
// (copy_file_range) in large parts, each one file step; where it cannot
// (another file system on an older kernel), a large buffer does. The source
// stays open: the caller closes it.
bool CopyIntoNewFile(QFile& source, const QString& target, QString* error, const CopyProgress& progress = {});
