#include "maintenance/restore.h"

#include "maintenance/backup.h"
#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/durable_files.h"
#include "store/installation.h"
#include "store/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Names the file the operator chose, not the staged copy that was checked. Sound yields an empty
// text, so the caller asks only after another verdict.
QString RefusalOf(FileVerdict verdict, const QString& file)
{
    const QString name = QDir::toNativeSeparators(file);
    switch (verdict) {
    case FileVerdict::NotOpenable:
        // The engine tells a foreign file, a damaged first page and another key apart by no code.
        return QStringLiteral(
            "文件“%1”不是本系统可用的数据备份（它不是本系统的数据库、已经损坏，或者是用另一个密钥加密的），"
            "不能恢复。")
            .arg(name);
    case FileVerdict::Damaged:
        return QStringLiteral("文件“%1”已经损坏（数据检查没有通过），不能恢复。").arg(name);
    case FileVerdict::NotOurSchema:
        return QStringLiteral("文件“%1”不是本系统的数据库（其中没有数据库版本记录），不能恢复。").arg(name);
    case FileVerdict::NewerSchema:
        return QStringLiteral("文件“%1”是较新版本的本系统所建，本版本不能恢复它。").arg(name);
    case FileVerdict::Sound:
        break;
    }
    return {};
}

// Promises that the current data is unchanged, so it fits only before ReplaceLiveDatabase has been
// called.
Outcome Refused(const QString& why)
{
    return Outcome::refused(why + QStringLiteral("\n当前数据没有改动。"), MessageIcon::Error, kRestoreFileField);
}

} // namespace

// 5 March 2024, 14:07:09 gives the ending ".before-restore-20240305-140709"; the fixed widths make
// the names sort by time.
QString BeforeRestorePath(const QString& livePath, const QDateTime& now)
{
    return livePath + QStringLiteral(".before-restore-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

namespace {

// Every kept copy beside the live file, oldest first (the names carry the time).
QStringList BeforeRestoreCopies(const QString& livePath)
{
    const QFileInfo live(livePath);
    QStringList copies;
    for (const QString& name : live.dir().entryList({ live.fileName() + QStringLiteral(".before-restore-*") },
             QDir::Files | QDir::Hidden, QDir::Name))
        copies << live.dir().filePath(name);
    return copies;
}

} // namespace

QString LastBeforeRestoreCopy(const QString& livePath)
{
    const QStringList copies = BeforeRestoreCopies(livePath);
    return copies.isEmpty() ? QString() : copies.last();
}

QString BeforeRestoreNote(const QString& keptCopy)
{
    return QStringLiteral("上一次恢复前的数据保存在“%1”：要撤销那次恢复，就从这个文件恢复。")
        .arg(QDir::toNativeSeparators(keptCopy));
}

Outcome RestoreNow(TglossdeskDMForm& dm, const QString& fileText, bool* reconnected)
{
    if (const QString notice = ServerBackupNotice(dm.mainADOC); !notice.isEmpty())
        return Outcome::refused(notice, MessageIcon::Information);
    const QString file = QDir::fromNativeSeparators(fileText.trimmed());
    if (file.isEmpty())
        return Outcome::refused(QStringLiteral("恢复文件名称不能为空！"), MessageIcon::Error, kRestoreFileField);
    const QString programFolder = dm.ProgramFolder();
    const QString live = DatabasePath(programFolder);
    const QFileInfo chosen(file);
    if (!chosen.isFile())
        return Refused(QStringLiteral("恢复文件“%1”不存在。").arg(QDir::toNativeSeparators(file)));

    // What is checked is what goes in place: a copy in the live file's folder,
    // so that the final step is one rename on the same disk.
    const QString staged = live + QStringLiteral(".restoring");
    QFile source(file);
    QString error;
    if (!source.open(QIODevice::ReadOnly) || !CopyIntoNewFile(source, staged, &error)) {
        QFile::remove(staged);
        return Refused(QStringLiteral("无法读取恢复文件“%1”（%2）。")
                           .arg(QDir::toNativeSeparators(file), error.isEmpty() ? source.errorString() : error));
    }
    source.close();
    const FileVerdict verdict = CheckDatabaseFile(staged, ReadDatabaseKey(programFolder)).verdict;
    if (verdict != FileVerdict::Sound) {
        QFile::remove(staged);
        return Refused(RefusalOf(verdict, file));
    }
    if (reconnected)
        *reconnected = true;
    // Two restores within a second keep both replaced files.
    const QString dated = BeforeRestorePath(live, CurrentSession().now());
    QString kept = dated;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = dated + QStringLiteral("-%1").arg(n);
    Outcome replaced = ReplaceLiveDatabase(dm, staged, kept, true);
    replaced.focus = kRestoreFileField;
    if (!replaced)
        return replaced;
    // One copy undoes the last restore; the earlier ones would only fill the disk.
    for (const QString& earlier : BeforeRestoreCopies(live))
        if (earlier != kept)
            RemoveFile(earlier);
    const QString unsynced = replaced.message;
    replaced.message = BeforeRestoreNote(kept);
    if (!unsynced.isEmpty())
        replaced.message += QStringLiteral("\n") + unsynced;
    return replaced;
}
