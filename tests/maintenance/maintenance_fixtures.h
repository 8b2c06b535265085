#pragma once

#include "rows_text.h"

#include <QByteArray>
#include <QString>

class Database;

// A member row with a balance and points, the rest null.
void AddMember(Database& db, const QString& card, const QString& name, double balance = 0, qint64 points = 0);
// A file's bytes (empty when it cannot be read).
QByteArray FileBytes(const QString& path);
// The first bytes of every plain SQLite file: an encrypted one never starts so.
inline const QByteArray kPlainHeader = QByteArrayLiteral("SQLite format 3");
