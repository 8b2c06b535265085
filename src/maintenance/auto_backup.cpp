/*
 * Writes a dated copy of the database file and removes backups that have grown too old.
 * AutoBackupOnExit runs the two halves in order: the first closes the database and tells whether a
 * copy is due, the second copies the file and then purges. The second half gets only paths, a date
 * and a progress callback, so it needs no data module. Refusals return as an Outcome for the
 * caller to show or ignore.
 */
#include "maintenance/auto_backup.h"

#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/durable_files.h"
#include "store/installation.h"
#include "store/program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QDate FileDate(const QFileInfo& file)
{
#ifdef Q_OS_WIN
    const QDateTime created = file.birthTime();
#else
    // Off Windows a creation time, where there is one, cannot be set by a
    // copy or a tool: the modification time is the date the file carries.
    const QDateTime created = file.lastModified();
#endif
    // The day is taken in UTC, so around midnight it can differ by one from the local calendar
    // day.
    return created.toUTC().date();
}

} // namespace

QString DefaultAutoBackupFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("D:/qlbak");
#else
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("qlbak"));
#endif
}

QString DatedBackupName(const QDate& day)
{
    // 9 March 2024 gives "washbay240309.wbk"; the name holds no time, so copies of one day share
    // it.
    return QStringLiteral("washbay") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".wbk");
}

Outcome AutoBackupOnExit(TglossdeskDMForm& dm, const QString& folder, const QDate& today)
{
    const QString programFolder = dm.ProgramFolder();
    if (!DisconnectForAutoBackup(dm))
        return Outcome::done();
    return WriteDatedBackup(programFolder, folder, today);
}

bool DisconnectForAutoBackup(TglossdeskDMForm& dm)
{
    // The server's administrator keeps a server's backups.
    const bool onServer = dm.mainADOC.IsServer();
    // The database is closed on a server as well; only the answer differs.
    dm.CloseDatabase();
    return !onServer;
}

Outcome WriteDatedBackup(const QString& programFolder, const QString& folder, const QDate& today,
    const CopyProgress& progress)
{
    const QString target = QDir(folder).filePath(DatedBackupName(today));
    // QDir takes an empty path as the current directory, so without this check the copy would land
    // there.
    if (folder.isEmpty())
        return Outcome::refused(QStringLiteral("没有设定自动备份的文件夹。"));
    if (const QString problem = CopyPathProblem(target); !problem.isEmpty())
        return Outcome::refused(problem);
    if (!QDir().mkpath(folder))
        return Outcome::refused(QStringLiteral("无法建立文件夹“%1”。").arg(QDir::toNativeSeparators(folder)));
    Outcome copied = Outcome::done();
    try {
        // No connection is passed, as the database was closed beforehand; the source is given by
        // its path alone.
        copied = WriteCheckedCopy(nullptr, DatabasePath(programFolder), target, ReadDatabaseKey(programFolder), progress);
    } catch (const DatabaseError& noKey) {
        // No key: nothing to check a copy with; the program ends as it would.
        copied = Outcome::refused(noKey.message());
    }
    // Reached after a refused copy too, but not after the early returns above.
    PurgeOldBackups(folder, today);
    return copied;
}

void PurgeOldBackups(const QString& folder, const QDate& today)
{
    // With 30 days kept and today 31 March, this is 1 March: a file of that day stays, one of the
    // day before goes.
    const QDate oldestKept = today.addDays(-kAutoBackupKeepDays);
    // The filter goes by the extension alone, so a ".wbk" file of another name in this folder ages
    // out too. Subfolders are not searched.
    const QFileInfoList files
        = QDir(folder).entryInfoList({ QStringLiteral("*.wbk") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files)
        if (FileDate(file) < oldestKept)
            RemoveFile(file.absoluteFilePath());
}

QString AutoBackupFolder(const ProgramSettings& settings)
{
    // A value of blanks alone counts as empty and leads to the built-in folder.
    const QString folder = settings.ReadSetting(QStringLiteral("AutoBackupFolder"), QString()).trimmed();
    return folder.isEmpty() ? DefaultAutoBackupFolder() : QDir::fromNativeSeparators(folder);
}
