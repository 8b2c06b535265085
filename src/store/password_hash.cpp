/*
 * Hashes passwords with libsodium and checks typed ones against the stored text, whose prefix
 * decides between verifying a hash and comparing plain text. Both hashing paths call InitSodium
 * first.
 */
#include "store/password_hash.h"

#include "store/database_error.h"

#include <sodium.h>

namespace {

void InitSodium()
{
    // The static runs sodium_init once; a failure is remembered, and each later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DatabaseError(QStringLiteral("无法初始化密码库。"));
}

} // namespace

QString PasswordHash(const QString& password)
{
    InitSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DatabaseError(QStringLiteral("内存不足，无法计算密码。"));
    // The string carries its own salt and cost settings, so verifying needs nothing else stored.
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    if (!IsPasswordHash(stored))
        return stored == typed;
    InitSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}
