#pragma once

#include <QString>

// The key the engine derives from a database's passphrase (PBKDF2, the
// engine's default settings, the salt in the file's first 16 bytes), in the
// engine's raw-key form x'…'. Opening with it skips the derivation, about 60 ms
// per open: for tests that open many byte copies of one database.
QString RawDatabaseKey(const QString& databasePath, const QString& passphrase);
