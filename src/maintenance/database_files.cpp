#include "maintenance/database_files.h"

#include "store/data_module.h"
#include "store/database.h"
#include "store/durable_files.h"
#include "store/installation.h"
#include "store/schema.h"
#include "store/schema_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <optional>

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString PendingPath(const QString& target)
{
    return target + QStringLiteral(".new");
}

} // namespace

QString TableRowCounts(Database& db)
{
    QStringList counts;
    for (const QString& table : db.TableNames()) {
        // The names come from the database's own catalogue, never from the operator.
        const RowSet count = db.QueryRows(QStringLiteral("select count(*) from [%1]").arg(table));
        counts << table + QLatin1Char('=') + count.value(0, 0).toString();
    }
    return counts.join(QLatin1Char('\n'));
}

FileCheck CheckDatabaseFile(const QString& path, const QString& key, CheckDepth depth)
{
    Database db;
    try {
        db.Open(path, key);
    } catch (const DatabaseError&) {
        return { FileVerdict::NotOpenable, {} };
    }
    try {
        const QString found = depth == CheckDepth::Whole
            ? db.IntegrityCheck()
            : db.QueryRows(QStringLiteral("PRAGMA quick_check")).texts(0).join(QLatin1Char('\n'));
        if (found != QStringLiteral("ok"))
            return { FileVerdict::Damaged, {} };
        const int version = StoredSchemaVersion(db);
        if (version < 1)
            return { FileVerdict::NotOurSchema, {} };
        if (version > kSchemaVersion)
            return { FileVerdict::NewerSchema, {} };
        return { FileVerdict::Sound, TableRowCounts(db) };
    } catch (const DatabaseError&) {
        // A page that fails its authentication or a short read: the file is damaged.
        return { FileVerdict::Damaged, {} };
    }
}

QString CopyPathProblem(const QString& target)
{
    // The longest file the copy opens is its pending name.
    const QByteArray full = QFile::encodeName(QFileInfo(PendingPath(target)).absoluteFilePath());
    const int longest = qMin(PATH_MAX - 1, Database::LongestFilePath());
    bool nameTooLong = false;
    for (const QByteArray& name : full.split('/'))
        nameTooLong = nameTooLong || name.size() > NAME_MAX;
    if (full.size() <= longest && !nameTooLong)
        return {};
    return QStringLiteral("路径“%1”太长：文件的完整路径最长 %2 个字节，每一级文件夹或文件的名称最长 %3 个字节。"
                          "请选择一个较短的路径。")
        .arg(Native(QFileInfo(target).absolutePath()))
        .arg(longest)
        .arg(NAME_MAX);
}

QString UnsyncedNote(const QString& path)
{
    return QStringLiteral("注意：文件已经放好，但磁盘报告同步文件夹“%1”失败：如果马上断电，这一步可能丢失。请检查磁盘。")
        .arg(Native(QFileInfo(path).absolutePath()));
}

QString DoneMessage(const QString& doneText, const Outcome& outcome)
{
    return outcome.message.isEmpty() ? doneText : doneText + QLatin1Char('\n') + outcome.message;
}

Outcome WriteCheckedCopy(Database* lockHolder, const QString& source, const QString& target, const QString& key,
    const CopyProgress& progress)
{
    const QString pending = PendingPath(target);
    const auto failed = [&pending, &target](const QString& why) {
        QFile::remove(pending);
        return Outcome::refused(QStringLiteral("备份失败：%1\n备份文件“%2”没有改动，请检查备份路径和磁盘后再试。")
                                    .arg(why, Native(target)));
    };
    // Inside a transaction the file may hold pages of a write not yet committed.
    if (lockHolder && lockHolder->InTransaction())
        return failed(QStringLiteral("数据库正在写入，请在操作完成后再备份。"));
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("无法读取数据库文件（%1）。").arg(from.errorString()));
    QString error;
    try {
        // The copy is taken inside a write transaction of the live connection:
        // no writer, of this program or another, changes the file meanwhile.
        std::optional<Transaction> noWriters;
        if (lockHolder && lockHolder->IsOpen())
            noWriters.emplace(*lockHolder);
        if (!CopyIntoNewFile(from, pending, &error, progress))
            return failed(QStringLiteral("无法写入备份文件（%1）。").arg(error));
        if (noWriters)
            noWriters->Commit();
    } catch (const DatabaseError& busy) {
        return failed(busy.message());
    }
    // Closed only after the transaction: closing another descriptor of the
    // file would drop the engine's locks on it (POSIX record locks belong to
    // the process, not the descriptor).
    from.close();
    if (CheckDatabaseFile(pending, key, CheckDepth::Pages).verdict != FileVerdict::Sound)
        return failed(QStringLiteral("写入的备份文件读回检查没有通过。"));
    switch (ReplaceFile(pending, target)) {
    case Placement::NotPlaced:
        return failed(QStringLiteral("无法把备份文件放到备份路径中。"));
    case Placement::PlacedUnsynced: {
        Outcome done = Outcome::done();
        done.message = UnsyncedNote(target);
        return done;
    }
    case Placement::Placed:
        break;
    }
    return Outcome::done();
}

Outcome ReplaceLiveDatabase(TglossdeskDMForm& dm, const QString& staged, const QString& keptAs, bool keepReplaced)
{
    const QString folder = dm.ProgramFolder();
    const QString live = DatabasePath(folder);
    const auto refused = [&staged](const QString& why) {
        QFile::remove(staged);
        return Outcome::refused(why + QStringLiteral("\n当前数据没有改动。"));
    };
    dm.CloseDatabase();
    // A journal left beside the file belongs to a transaction of another
    // program: its content would be rolled back into the new file.
    if (QFileInfo::exists(live + QStringLiteral("-journal"))) {
        dm.OpenDatabase(folder);
        return refused(QStringLiteral("另一个程序正在写入数据库，请退出其它程序后再试。"));
    }
    if (!KeepUnderSecondName(live, keptAs)) {
        RemoveFile(keptAs);
        dm.OpenDatabase(folder);
        return refused(QStringLiteral("无法保留当前的数据库文件“%1”。").arg(Native(keptAs)));
    }
    const Placement placed = ReplaceFile(staged, live);
    if (placed == Placement::NotPlaced) {
        // The live file is still the one keptAs names too: the second name goes.
        RemoveFile(keptAs);
        dm.OpenDatabase(folder);
        return refused(QStringLiteral("无法替换数据库文件“%1”。").arg(Native(live)));
    }
    try {
        dm.OpenDatabase(folder);
    } catch (const DatabaseError& error) {
        // The replaced file goes back under its name, and the program works on with it.
        if (ReplaceFile(keptAs, live) == Placement::NotPlaced)
            return Outcome::refused(error.message()
                + QStringLiteral("\n原来的数据库没能换回，它保存在“%1”：请检查磁盘，然后用“数据恢复”从这个文件恢复。")
                      .arg(Native(keptAs)));
        dm.OpenDatabase(folder);
        return Outcome::refused(error.message() + QStringLiteral("\n已经换回原来的数据库，当前数据没有改动。"));
    }
    if (!keepReplaced)
        RemoveFile(keptAs);
    Outcome done = Outcome::done();
    if (placed == Placement::PlacedUnsynced)
        done.message = UnsyncedNote(live);
    return done;
}
