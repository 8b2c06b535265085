/*
 * Compacts the live database in place on a server, or through a second file that replaces the live
 * one. The file path exports, compares the copy with the live rows, and swaps only when both
 * agree. Failures before the swap delete the copy.
 */
#include "maintenance/compaction.h"

#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "store/durable_files.h"
#include "store/installation.h"

#include <QDir>
#include <QFileInfo>

namespace {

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
    // Same folder as the live file, as ReplaceLiveDatabase requires of a staged file.
    return QDir(QFileInfo(DatabasePath(programFolder)).absolutePath()).filePath(QStringLiteral("washbay1.wbd"));
}

Outcome CompactDataFile(TglossdeskDMForm& dm, bool* reconnected)
{
    const QString programFolder = dm.ProgramFolder();
    const QString compacted = CompactedPath(programFolder);
    const Outcome failed = Outcome::refused(kCompactionFailed, MessageIcon::Warning);
    // Clears what an interrupted earlier run may have left under this name.
    RemoveCompacted(compacted);
    QString liveRows;
    QString key;
    try {
        if (!dm.mainADOC.Compact(compacted))
            return Outcome::done(); // compacted in place, the program connected throughout
        // Kept as "name=count" lines, so comparing two strings compares every table: "A=120"
        // against "A=119" rejects the copy.
        liveRows = TableRowCounts(dm.mainADOC);
        key = ReadDatabaseKey(programFolder);
    } catch (const DatabaseError& error) {
        RemoveCompacted(compacted);
        // The file's export fails when another program holds the file; the
        // server says itself why it did not vacuum (a lost connection, mostly).
        return dm.mainADOC.IsServer()
            ? Outcome::refused(kServerCompactionFailed + error.message(), MessageIcon::Warning)
            : failed;
    }
    const FileCheck check = CheckDatabaseFile(compacted, key);
    if (check.verdict != FileVerdict::Sound || check.rowCounts != liveRows) {
        RemoveCompacted(compacted);
        return failed;
    }
    // Set before the swap, because ReplaceLiveDatabase closes the database even when it then
    // refuses.
    if (reconnected)
        *reconnected = true;
    // The old file keeps this second name only until the new one is connected; false has it
    // removed afterwards.
    const Outcome replaced
        = ReplaceLiveDatabase(dm, compacted, DatabasePath(programFolder) + QStringLiteral(".before-compaction"), false);
    if (!replaced)
        return Outcome::refused(kCompactionFailed + QStringLiteral("\n") + replaced.message, MessageIcon::Warning);
    return replaced;
}
