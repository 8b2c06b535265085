#pragma once

#include "store/outcome.h"

#include <QDateTime>
#include <QString>

class TglossdeskDMForm;

inline const QString kRestoreFileField = QStringLiteral("恢复文件");
inline const QString kRestoreDone = QStringLiteral("恭喜，您已经恢复数据成功！");

// Replaces the live database with the named backup and connects to it. The
// file is first copied beside the live one and checked there (it opens with
// the installation's key, passes the integrity check, holds this program's
// schema); a file that fails is refused and the live database stays exactly as
// it was. The replaced file stays beside the live one as
// "washbay.wbd.before-restore-" + date and time, the one copy that undoes the
// last restore: the copies of earlier restores go once this one is connected.
// The done outcome's message says where the copy is. A restored file that
// cannot be connected is swapped back. reconnected tells whether the connection was
// closed and opened again (the file passed its check): the caller then
// re-opens the lists, whatever the outcome. On a server it changes nothing
// and refuses with the server's notice.
Outcome RestoreNow(TglossdeskDMForm& dm, const QString& fileText, bool* reconnected = nullptr);

// Where the replaced live file is kept at that moment.
QString BeforeRestorePath(const QString& livePath, const QDateTime& now);
// The copy kept by the last restore, empty when there is none.
QString LastBeforeRestoreCopy(const QString& livePath);
// What the restore window and its done message say about that copy.
QString BeforeRestoreNote(const QString& keptCopy);
