/*
 * Opens the run's database and refuses one the program cannot work with. Server settings in the
 * program folder decide the route; without them the file is used, and its rights and size are
 * checked before the engine touches it. Either way the version table is looked up once the
 * connection stands.
 */
#include "store/database_access.h"

#include "store/database.h"
#include "store/installation.h"
#include "store/server_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Why this process may not use the path that way (access(2) also sees a
// read-only file system), or nothing when it may.
QString AccessDenied(const QString& path, int mode)
{
    // access(2) judges by the real user of the process, and errno is read at once, before another
    // call can change it.
    if (::access(QFile::encodeName(path).constData(), mode) == 0)
        return {};
    switch (errno) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EROFS:
        return QStringLiteral("所在的文件系统是只读的");
    default:
        return QString::fromLocal8Bit(std::strerror(errno));
    }
}

} // namespace

void CheckDatabaseAccess(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    if (!file.exists())
        return;
    if (const QString why = AccessDenied(databasePath, R_OK | W_OK); !why.isEmpty())
        throw DatabaseError(
            QStringLiteral("本系统不能读写数据库文件“%1”（%2）。\n请让管理员给运行本系统的用户这个文件的读写权限。")
                .arg(QDir::toNativeSeparators(databasePath), why));
    const QString folder = file.absolutePath();
    // Making a file in a folder takes both write and search permission on it, so write permission
    // alone is not enough.
    if (const QString why = AccessDenied(folder, W_OK | X_OK); !why.isEmpty())
        throw DatabaseError(QStringLiteral("本系统不能在数据库所在的文件夹“%1”中建立文件（%2），保存数据时要用到它。\n"
                                           "请让管理员给运行本系统的用户这个文件夹的写入权限。")
                                .arg(QDir::toNativeSeparators(folder), why));
    // SQLite takes a file of zero bytes for a new, empty database and would raise no error over
    // it, so it is caught here.
    if (file.size() == 0)
        throw DatabaseError(QStringLiteral("数据库文件“%1”是空的（0 字节），不是本系统的数据库。")
                                .arg(QDir::toNativeSeparators(databasePath)));
}

void CheckProgramDatabase(Database& db)
{
    // The table is looked for first because the select would fail without it. One row is enough;
    // the version number itself is not compared.
    if (!db.HasTable(QStringLiteral("数据库版本"))
        || db.QueryRows(QStringLiteral("select [版本] from [数据库版本]")).isEmpty())
        throw DatabaseError(QStringLiteral("数据库文件“%1”不是本系统的数据库（其中没有数据库版本记录）。")
                                .arg(QDir::toNativeSeparators(db.Path())));
}

void OpenProgramDatabase(Database& db, const QString& programFolder)
{
    if (const std::optional<ServerConnection> server = ReadServerConnection(programFolder)) {
        db.OpenServer(*server);
    } else {
        const QString path = DatabasePath(programFolder);
        CheckDatabaseAccess(path);
        db.Open(path, ReadDatabaseKey(programFolder));
    }
    // A database that fails the check is closed again, so the caller is not left connected to it;
    // the bare throw passes the same error on.
    try {
        CheckProgramDatabase(db);
    } catch (...) {
        db.Close();
        throw;
    }
}
