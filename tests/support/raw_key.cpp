/*
 * Derives a database's raw key from its passphrase and the salt at the start of its file. The
 * result is empty when the file cannot be opened, holds fewer than 16 bytes, or the derivation
 * fails.
 */
#include "raw_key.h"

#include <QFile>

#include <openssl/evp.h>

QString RawDatabaseKey(const QString& databasePath, const QString& passphrase)
{
    constexpr int kSaltBytes = 16;
    constexpr int kKeyBytes = 32;
    constexpr int kIterations = 64000; // the engine's default for a new database
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltBytes);
    const QByteArray pass = passphrase.toUtf8();
    unsigned char key[kKeyBytes];
    if (salt.size() != kSaltBytes
        || PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()),
               reinterpret_cast<const unsigned char*>(salt.constData()), kSaltBytes, kIterations, kKeyBytes, key)
            != 1)
        return {};
    // 32 bytes become 64 hex digits, 67 characters with the x and quotes.
    return QStringLiteral("x'%1'").arg(
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), kKeyBytes).toHex()));
}
