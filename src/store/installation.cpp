#include "store/installation.h"

#include "store/database.h"
#include "store/password_hash.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace {

const char kKeyVariable[] = "WASHBAY_DB_KEY";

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

bool WriteKeyFile(const QString& path, const QString& key)
{
    QFile file(path);
    // Owner-only from the first byte: the file is created with these rights.
    QFile::remove(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    return file.write(key.toUtf8() + '\n') > 0 && file.flush();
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
    if (qEnvironmentVariableIsSet(kKeyVariable)) {
        const QString key = qEnvironmentVariable(kKeyVariable);
        if (key.isEmpty())
            throw DatabaseError(QStringLiteral("环境变量 %1 中的数据库密钥为空。").arg(QString::fromLatin1(kKeyVariable)));
        return key;
    }
    QFile file(KeyFilePath(programFolder));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("无法读取数据库密钥文件“%1”：%2")
                                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    const QString key = QString::fromUtf8(file.readAll()).trimmed();
    if (key.isEmpty())
        throw DatabaseError(QStringLiteral("数据库密钥文件“%1”是空的。").arg(QDir::toNativeSeparators(file.fileName())));
    return key;
}

QString InitialSuperUserPassword()
{
    return QStringLiteral(WASHBAY_INITIAL_PASSWORD);
}

Outcome InstallDatabase(const QString& programFolder)
{
    const QString path = DatabasePath(programFolder);
    if (QFileInfo::exists(path))
        return Outcome::refused(QStringLiteral("数据库“%1”已经存在，没有改动。").arg(QDir::toNativeSeparators(path)));
    const bool keyFromEnvironment = qEnvironmentVariableIsSet(kKeyVariable);
    const QString key = keyFromEnvironment ? qEnvironmentVariable(kKeyVariable) : NewDatabaseKey();
    // An empty key would leave the file unencrypted.
    if (key.isEmpty())
        return Outcome::refused(QStringLiteral("环境变量 %1 中的数据库密钥为空，没有建立数据库。").arg(QString::fromLatin1(kKeyVariable)));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Outcome::refused(QStringLiteral("无法建立文件夹“%1”。").arg(QFileInfo(path).absolutePath()));

    try {
        Database db;
        db.Open(path, key, Database::OpenMode::Create);
        CreateSchema(db, PasswordHash(InitialSuperUserPassword()));
        db.Close();
    } catch (const DatabaseError& error) {
        QFile::remove(path);
        return Outcome::refused(error.message());
    }
    if (!keyFromEnvironment && !WriteKeyFile(KeyFilePath(programFolder), key)) {
        QFile::remove(path);
        return Outcome::refused(QStringLiteral("无法写入密钥文件“%1”。").arg(KeyFilePath(programFolder)));
    }
    return Outcome::done();
}
