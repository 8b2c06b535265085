#pragma once

#include "store/outcome.h"

#include <QString>

class Database;
class TglossdeskDMForm;

inline const QString kBackupFileName = QStringLiteral("washbay.wbk");
inline const QString kBackupPathField = QStringLiteral("备份路径");
inline const QString kBackupDone = QStringLiteral("恭喜，您已经备份数据成功！");

// The folder "backup" of the program folder: where backups go and restores look first.
QString DefaultBackupFolder(const QString& programFolder);

// What the backup and restore windows say when the database is on a server:
// its administrator keeps the backups with the server's own tools, and this
// computer writes or reads no backup file. Empty on the file.
QString ServerBackupNotice(const Database& db);

// Copies the live database, consistent and checked, to "washbay.wbk" in the
// folder (made when missing), replacing the previous backup there only once
// the new one reads back whole. A path too long is refused before anything
// is made, and a backup that fails removes the folders it made. The program stays connected. On a server it
// writes nothing and refuses with the server's notice.
Outcome BackupNow(TglossdeskDMForm& dm, const QString& folderText);
