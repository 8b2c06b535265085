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

QString CompactedPath(const QString& programFolder)
{
    return QDir(QFileInfo(DatabasePath(programFolder)).absolutePath()).filePath(QStringLiteral("washbay1.wbd"));
}

Outcome CompactDataFile(TglossdeskDMForm& dm, bool* reconnected)
{
    const QString programFolder = dm.ProgramFolder();
    const QString compacted = CompactedPath(programFolder);
    const Outcome failed = Outcome::refused(kCompactionFailed, MessageIcon::Warning);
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
    if (reconnected)
        *reconnected = true;
    const Outcome replaced
        = ReplaceLiveDatabase(dm, compacted, DatabasePath(programFolder) + QStringLiteral(".before-compaction"), false);
    if (!replaced)
        return Outcome::refused(kCompactionFailed + QStringLiteral("\n") + replaced.message, MessageIcon::Warning);
    return replaced;
}
