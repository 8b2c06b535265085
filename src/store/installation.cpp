#include "store/installation.h"

#include "store/database.h"
#include "store/durable_files.h"
#include "store/environment_secrets.h"
#include "store/password_hash.h"
#include "store/schema.h"
#include "store/server_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace {

QString NewDatabaseKey()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    if (sodium_init() < 0)
        throw DatabaseError(QStringLiteral("无法初始化密码库。"));
    QString key;
    for (int i = 0; i < 12; ++i)
        key += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return key;
}

// A file of this installation is made complete under a name beside its own
// and renamed into place, so it is never seen half written. The rename never
// replaces a file that appeared meanwhile.
QString PendingPath(const QString& path)
{
    return path + QStringLiteral(".new");
}

// Removes what an interrupted earlier run left of a pending database.
void RemovePendingDatabase(const QString& pending)
{
    QFile::remove(pending);
    QFile::remove(pending + QStringLiteral("-journal"));
}

bool WriteKeyFile(const QString& path, const QString& key)
{
    const QString pending = PendingPath(path);
    QFile::remove(pending);
    QFile file(pending);
    // Owner-only from the first byte: the file is created with these rights.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written = file.write(key.toUtf8() + '\n') > 0 && file.flush();
    file.close();
    if (written && MoveIntoPlace(pending, path))
        return true;
    QFile::remove(pending);
    return false;
}

// The schema made on the server in one transaction (the server's schema
// changes are transactional too), so an interrupted setup leaves none of it.
Outcome InstallServerDatabase(const ServerConnection& server)
{
    try {
        Database db;
        db.OpenServer(server, Database::OpenMode::Create);
        if (db.HasTable(QStringLiteral("数据库版本")))
            return Outcome::refused(
                QStringLiteral("数据库服务器上的数据库“%1”已经有本系统的数据，没有改动。").arg(server.Describe()));
        CreateSchema(db, PasswordHash(InitialSuperUserPassword()));
    } catch (const DatabaseError& error) {
        return Outcome::refused(error.message() + QStringLiteral("\n没有建立数据库。"));
    }
    Outcome done = Outcome::done();
    done.message = QStringLiteral("已在数据库服务器上建立数据库 %1").arg(server.Describe());
    return done;
}

} // namespace

QString DatabasePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/washbay.wbd"));
}

QString KeyFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("washbay.key"));
}

QString ReadDatabaseKey(const QString& programFolder)
{
    if (const std::optional<QByteArray> key = EnvironmentSecret(kDatabaseKeyVariable)) {
        if (key->isEmpty())
            throw DatabaseError(
                QStringLiteral("环境变量 %1 中的数据库密钥为空。").arg(QString::fromLatin1(kDatabaseKeyVariable)));
        return QString::fromUtf8(*key);
    }
    QFile file(KeyFilePath(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("无法读取数据库密钥文件“%1”：%2")
                                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    const QString key = QString::fromUtf8(file.readAll()).trimmed();
    if (key.isEmpty())
        throw DatabaseError(
            QStringLiteral("数据库密钥文件“%1”是空的。").arg(QDir::toNativeSeparators(file.fileName())));
    return key;
}

QString InitialSuperUserPassword()
{
    return QStringLiteral(WASHBAY_INITIAL_PASSWORD);
}

Outcome InstallDatabase(const QString& programFolder)
{
    try {
        if (const std::optional<ServerConnection> server = ReadServerConnection(programFolder))
            return InstallServerDatabase(*server);
    } catch (const DatabaseError& error) {
        return Outcome::refused(error.message() + QStringLiteral("\n没有建立数据库。"));
    }
    const QString path = DatabasePath(programFolder);
    if (QFileInfo::exists(path))
        return Outcome::refused(QStringLiteral("数据库“%1”已经存在，没有改动。").arg(QDir::toNativeSeparators(path)));
    const QString keyPath = KeyFilePath(programFolder);
    const bool keyFromEnvironment = EnvironmentSecret(kDatabaseKeyVariable).has_value();
    // An existing key file is never replaced: the backups of the database it
    // belonged to open with it alone.
    const bool keyFileKept = !keyFromEnvironment && QFileInfo::exists(keyPath);
    QString key;
    try {
        key = keyFromEnvironment || keyFileKept ? ReadDatabaseKey(programFolder) : NewDatabaseKey();
    } catch (const DatabaseError& error) {
        return Outcome::refused(error.message() + QStringLiteral("\n没有建立数据库。"));
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Outcome::refused(QStringLiteral("无法建立文件夹“%1”。").arg(QDir::toNativeSeparators(folder)));
    // The key is on disk before any database needs it.
    if (!keyFromEnvironment && !keyFileKept && !WriteKeyFile(keyPath, key))
        return Outcome::refused(QStringLiteral("无法写入密钥文件“%1”。").arg(QDir::toNativeSeparators(keyPath)));

    const QString pending = PendingPath(path);
    RemovePendingDatabase(pending);
    try {
        Database db;
        db.Open(pending, key, Database::OpenMode::Create);
        CreateSchema(db, PasswordHash(InitialSuperUserPassword()));
        db.Close();
    } catch (const DatabaseError& error) {
        RemovePendingDatabase(pending);
        return Outcome::refused(error.message());
    }
    if (!MoveIntoPlace(pending, path)) {
        RemovePendingDatabase(pending);
        return Outcome::refused(QStringLiteral("无法把新数据库放到“%1”。").arg(QDir::toNativeSeparators(path)));
    }
    Outcome done = Outcome::done();
    done.message = QStringLiteral("已建立数据库 %1").arg(QDir::toNativeSeparators(path));
    if (keyFromEnvironment)
        done.message += QStringLiteral("\n数据库密钥取自环境变量 %1。").arg(QString::fromLatin1(kDatabaseKeyVariable));
    else if (keyFileKept)
        done.message += QStringLiteral("\n使用已有的密钥文件 %1，没有改动它。").arg(QDir::toNativeSeparators(keyPath));
    else
        done.message += QStringLiteral("\n已把数据库密钥写入密钥文件 %1。").arg(QDir::toNativeSeparators(keyPath));
    // The one thing the operator must do after a setup: without the key no
    // backup opens, and a lost disk takes the key file with the database.
    done.message += QStringLiteral("\n没有这个密钥，数据库和它的每个备份都打不开：请把密钥和备份放在一起保管。");
    return done;
}
