/*
 * Times backup, the dated exit backup, restore, compaction and the integrity check on one program
 * folder, each beside a barer operation on the same file. The cases share one set of paths and run
 * in a fixed order: the restore and the check read the file in the default backup folder, so the
 * backup case has to come first. A refused step throws, so figures come back only when each step
 * succeeded, and the cleanup at the end is reached only then.
 */
#include "maintenance.h"

#include "bench_data.h"
#include "floor.h"

#include "maintenance/auto_backup.h"
#include "maintenance/backup.h"
#include "maintenance/compaction.h"
#include "maintenance/database_files.h"
#include "maintenance/restore.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

// A refused outcome becomes an exception carrying its message, so a backup that failed early is
// not timed as a fast one.
void Require(const Outcome& outcome)
{
    if (!outcome)
        throw std::runtime_error(outcome.message.toStdString());
}

// A plain byte copy of a file, replacing the target.
void CopyFile(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite, so the old target goes first. The result of remove is left
    // alone, as it is also false when there is no target yet.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
}

} // namespace

QList<Figure> RunMaintenance(const QString& programFolder, int repeat)
{
    TglossdeskDMForm dm;
    dm.OpenDatabase(programFolder);
    const QString live = DatabasePath(programFolder);
    const QString backupFolder = DefaultBackupFolder(programFolder);
    const QString backup = QDir(backupFolder).filePath(kBackupFileName);
    const QString floorCopy = backupFolder + QStringLiteral("/floor.wbk");
    // The floor copies into this folder as well, and QFile::copy creates no folders.
    QDir().mkpath(backupFolder);
    // Integer division drops the fraction: 5767168 bytes, which is 5.5 times 1048576, show as 5
    // MB.
    const QString size = QStringLiteral("%1 MB file").arg(QFileInfo(live).size() / (1 << 20));
    QList<Figure> figures;

    figures << Compare(
        QStringLiteral("backup (copy, sync, read back, rename)"), [&] { Require(BackupNow(dm, backupFolder)); },
        [&] { CopyFile(live, floorCopy); }, repeat);
    figures.last().note = size + QStringLiteral(", floor: byte copy");

    // What leaving the program waits for; the connection stays idle meanwhile, as if closed.
    const QString exitFolder = backupFolder + QStringLiteral("/qlbak");
    figures << Compare(
        QStringLiteral("automatic backup at exit (copy, sync, read back, rename)"),
        [&] { Require(WriteDatedBackup(programFolder, exitFolder, QDate(2026, 12, 15))); },
        [&] { CopyFile(live, floorCopy); }, repeat);
    figures.last().note = QStringLiteral("floor: byte copy");

    figures << Compare(
        QStringLiteral("restore (copy in, check, rename, reconnect)"),
        [&] { Require(RestoreNow(dm, backup)); },
        [&] {
            CopyFile(backup, floorCopy + QStringLiteral(".in"));
            QFile::remove(floorCopy + QStringLiteral(".in"));
        },
        repeat);
    figures.last().note = QStringLiteral("floor: byte copy of the backup");

    // The floor's export goes to a file of its own beside the live one.
    const QString floorExport = QFileInfo(live).absolutePath() + QStringLiteral("/floor-export.wbd");
    figures << Compare(
        QStringLiteral("compaction (export, check, rename, reconnect)"), [&] { Require(CompactDataFile(dm)); },
        [&] {
            QFile::remove(floorExport);
            // The temporary QFile creates an empty file and closes it again, and SQLite accepts an
            // empty file as a new database to attach.
            QFile(floorExport).open(QIODevice::WriteOnly);
            FloorConnection floor(live, kBenchKey);
            floor.Step(QStringLiteral("ATTACH :file AS [导出] KEY :key"),
                       {{QStringLiteral("file"), floorExport}, {QStringLiteral("key"), kBenchKey}});
            floor.Step(QStringLiteral("BEGIN"));
            floor.Step(QStringLiteral("select sqlcipher_export('导出')"));
            floor.Step(QStringLiteral("COMMIT"));
            // Only after COMMIT, since a database still taking part in a transaction cannot be
            // detached.
            floor.Step(QStringLiteral("DETACH [导出]"));
        },
        repeat);
    figures.last().note = QStringLiteral("floor: sqlcipher_export alone");

    figures << Compare(
        QStringLiteral("integrity check of the file (part of each)"),
        [&] {
            if (CheckDatabaseFile(backup, kBenchKey).verdict != FileVerdict::Sound)
                throw std::runtime_error("the backup does not check");
        },
        [&] { OpenAndClose(backup, kBenchKey); }, repeat);
    figures.last().note = QStringLiteral("floor: opening it with the key");

    // What the runs leave beside the database goes: the next run finds the folder as it was.
    QFile::remove(floorExport);
    // The floor's byte copy and the exit backups lie under this folder, so one recursive removal
    // takes them too.
    QDir(backupFolder).removeRecursively();
    for (const QString& kept : QFileInfo(live).dir().entryList({QStringLiteral("washbay.wbd.before-restore-*")}))
        QFile::remove(QFileInfo(live).dir().filePath(kept));
    return figures;
}
