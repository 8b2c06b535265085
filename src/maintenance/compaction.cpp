/*
 * Shrinks the database by exporting it to a second file and swapping that in for the live one. The
 * live connection stays open through the export and the check, so a failure there only has to
 * delete the copy. The swap is left to ReplaceLiveDatabase, which closes and reopens the
 * connection. A server compacts in place and skips the check and the swap.
 */
#include "maintenance/compaction.h"

#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/durable_files.h"
#include "store/installation.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The journal goes with its file: left behind, it could be taken for the journal of the next copy
// written under the same name.
void RemoveCompacted(const QString& path)
{
    RemoveFile(path);
    RemoveFile(path + QStringLiteral("-journal"));
}

} // namespace

QString CompactionExplanation(const Database& db)
{
    if (db.IsServer())
        return QStringLiteral("数据库在服务器“%1”上。删除的数据所占的空间由服务器整理（VACUUM）后重新使用，服务器的"
                              "查询统计同时更新（ANALYZE），使查询和统计更快。\n\n压缩时其它柜台可以照常使用。")
            .arg(db.Path());
    return QStringLiteral("数据文件随着数据的增加而变大，删除的数据所占的空间也不会自动释放。压缩数据文件可以释放"
                          "这些空间，使查询和统计更快。\n\n压缩前请关闭除主窗口以外的所有窗口，并退出其它使用本数据库"
                          "的程序。");
}

QString CompactedPath(const QString& programFolder)
{
    // Placed beside the live file because the swap is a rename, which needs both names on one file
    // system.
    return QDir(QFileInfo(DatabasePath(programFolder)).absolutePath()).filePath(QStringLiteral("washbay1.wbd"));
}

Outcome CompactDataFile(TglossdeskDMForm& dm, bool* reconnected)
{
    const QString programFolder = dm.ProgramFolder();
    const QString compacted = CompactedPath(programFolder);
    const auto failed = [](const QString& what) {
        return Outcome::refused(kCompactionFailedWith + what, MessageIcon::Warning);
    };
    // Clears what an interrupted run may have left under this name.
    RemoveCompacted(compacted);
    QString liveRows;
    QString key;
    try {
        if (!dm.mainADOC.Compact(compacted))
            return Outcome::done(); // compacted in place, the program connected throughout
        liveRows = TableRowCounts(dm.mainADOC);
        key = ReadDatabaseKey(programFolder);
    } catch (const DatabaseError& error) {
        RemoveCompacted(compacted);
        // The file's export waits in vain while another program holds the
        // file; a disk that fails, and a server, say themselves what failed.
        if (error.kind() == DatabaseError::Kind::Busy && !dm.mainADOC.IsServer())
            return Outcome::refused(kCompactionFailed, MessageIcon::Warning);
        return failed(error.message() + QStringLiteral("\n当前数据没有改动。"));
    }
    const FileCheck check = CheckDatabaseFile(compacted, key);
    // The counts are compared as text, one "name=count" line per table, so a single missing row or
    // table rejects the copy.
    if (check.verdict != FileVerdict::Sound || check.rowCounts != liveRows) {
        RemoveCompacted(compacted);
        return failed(QStringLiteral("压缩后的文件“%1”读回检查没有通过，请检查磁盘。\n当前数据没有改动。")
                          .arg(QDir::toNativeSeparators(compacted)));
    }
    // Set before the swap, since ReplaceLiveDatabase closes the database even when it then
    // refuses.
    if (reconnected)
        *reconnected = true;
    const Outcome replaced
        = ReplaceLiveDatabase(dm, compacted, DatabasePath(programFolder) + QStringLiteral(".before-compaction"), false);
    if (!replaced)
        return failed(replaced.message);
    return replaced;
}
