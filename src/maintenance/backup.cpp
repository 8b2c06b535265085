#include "maintenance/backup.h"

#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>

QString DefaultBackupFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("backup"));
}

Outcome BackupNow(TglossdeskDMForm& dm, const QString& folderText)
{
    const QString folder = QDir::fromNativeSeparators(folderText.trimmed());
    if (folder.isEmpty())
        return Outcome::refused(QStringLiteral("备份路径不能为空！"), MessageIcon::Error, kBackupPathField);
    if (!QDir().mkpath(folder))
        return Outcome::refused(QStringLiteral("备份失败：无法建立备份文件夹“%1”。").arg(QDir::toNativeSeparators(folder)),
                                MessageIcon::Error, kBackupPathField);
    const QString programFolder = dm.ProgramFolder();
    return WriteCheckedCopy(&dm.mainADOC, DatabasePath(programFolder), QDir(folder).filePath(kBackupFileName),
                            ReadDatabaseKey(programFolder));
}
