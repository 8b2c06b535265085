#pragma once

#include "store/outcome.h"

#include <QString>

class Database;
class TglossdeskDMForm;

inline const QString kCompactionDone = QStringLiteral("恭喜，您已经压缩数据成功！");
// When another program holds the file.
inline const QString kCompactionFailed
    = QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");
// Followed by what failed: the disk's or the server's reason, the check of the copy.
inline const QString kCompactionFailedWith = QStringLiteral("压缩失败：");

// What the compaction window says it does, on the file or on a server.
QString CompactionExplanation(const Database& db);

// The compacted copy's name in the data folder.
QString CompactedPath(const QString& programFolder);

// Compacts the live database. On a server: in place (Database::Compact),
// the program connected throughout; a failure says the server's reason.
// The file: rewrites it into "washbay1.wbd" with the same key (the engine's
// export), checks the copy (it opens, passes the integrity check and holds
// every row of every table) and only then renames it over the live file and
// connects to it. A failure leaves the live file untouched and the program
// connected; the outcome says what failed (kCompactionFailed only when
// another program holds the file). reconnected tells
// whether the connection was closed and opened again (the copy passed its
// check): the caller then re-opens the lists, whatever the outcome.
Outcome CompactDataFile(TglossdeskDMForm& dm, bool* reconnected = nullptr);
