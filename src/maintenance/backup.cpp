/*
 * Makes a backup on demand while the program stays connected, and supplies the default folder and
 * server notice that the restore window uses too. BackupNow goes from checks that touch nothing,
 * through making the folder, to the checked copy. Before making anything it lists the missing
 * folders, so that a refusal later on can take back just those.
 */
#include "maintenance/backup.h"

#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folders that making folder would make, deepest first.
QStringList MissingFolders(const QString& folder)
{
    QStringList missing;
    // The walk goes up to the first folder that exists: with /a present, /a/b/c gives /a/b/c, then
    // /a/b.
    for (QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(path);
         path = QFileInfo(path).path())
        missing << path;
    return missing;
}

} // namespace

QString DefaultBackupFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("backup"));
}

QString ServerBackupNotice(const Database& db)
{
    if (!db.IsServer())
        return {};
    return QStringLiteral("数据库在服务器“%1”上，它的备份由服务器的管理员用服务器自己的工具（pg_dump/pg_restore）"
                          "保存和恢复。\n本机不写备份文件，也不从备份文件恢复数据。")
        .arg(db.Path());
}

Outcome BackupNow(TglossdeskDMForm& dm, const QString& folderText)
{
    if (const QString notice = ServerBackupNotice(dm.mainADOC); !notice.isEmpty())
        return Outcome::refused(notice, MessageIcon::Information);
    const QString folder = QDir::fromNativeSeparators(folderText.trimmed());
    if (folder.isEmpty())
        return Outcome::refused(QStringLiteral("备份路径不能为空！"), MessageIcon::Error, kBackupPathField);
    const QString target = QDir(folder).filePath(kBackupFileName);
    if (const QString problem = CopyPathProblem(target); !problem.isEmpty())
        return Outcome::refused(QStringLiteral("备份失败：") + problem, MessageIcon::Error, kBackupPathField);
    // A backup that fails leaves no folder it made behind.
    const QStringList made = MissingFolders(folder);
    // rmdir removes only empty folders, hence the deepest-first order; a folder that has gained
    // other content stays.
    const auto removeMade = [&made] {
        for (const QString& path : made)
            QDir().rmdir(path);
    };
    if (!QDir().mkpath(folder)) {
        // mkpath may have made some of the upper folders before it failed.
        removeMade();
        return Outcome::refused(
            QStringLiteral("备份失败：无法建立备份文件夹“%1”。").arg(QDir::toNativeSeparators(folder)),
            MessageIcon::Error, kBackupPathField);
    }
    const QString programFolder = dm.ProgramFolder();
    // The open connection is passed along, since the database is in use during this copy.
    Outcome copied = WriteCheckedCopy(&dm.mainADOC, DatabasePath(programFolder), target, ReadDatabaseKey(programFolder));
    if (!copied)
        removeMade();
    return copied;
}
