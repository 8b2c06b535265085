/*
 * Validates an operator's backup request and hands the copying to WriteCheckedCopy. The server
 * check comes first, so no folder is created when the database is on a server.
 */
#include "maintenance/backup.h"

#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>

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
    // Trimmed before the empty test, so a path of blanks is refused as empty instead of reaching
    // mkpath.
    const QString folder = QDir::fromNativeSeparators(folderText.trimmed());
    if (folder.isEmpty())
        return Outcome::refused(QStringLiteral("备份路径不能为空！"), MessageIcon::Error, kBackupPathField);
    if (!QDir().mkpath(folder))
        return Outcome::refused(
            QStringLiteral("备份失败：无法建立备份文件夹“%1”。").arg(QDir::toNativeSeparators(folder)),
            MessageIcon::Error, kBackupPathField);
    const QString programFolder = dm.ProgramFolder();
    // Passing the live connection lets the copy run inside its write transaction, which holds
    // other writers off.
    return WriteCheckedCopy(&dm.mainADOC, DatabasePath(programFolder), QDir(folder).filePath(kBackupFileName),
        ReadDatabaseKey(programFolder));
}
