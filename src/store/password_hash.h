#pragma once

#include <QString>

// Salted one-way hashes of passwords (Argon2id). The stored text starts with
// "$argon2id$"; any other stored text is a plain-text password of an older
// database and is compared as it stands.
QString PasswordHash(const QString& password);
bool IsPasswordHash(const QString& stored);
bool PasswordMatches(const QString& stored, const QString& typed);
