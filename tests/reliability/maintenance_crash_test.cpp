#include "base_database.h"
#include "child_processes.h"
#include "clean_runs.h"
#include "file_faults.h"

#include "maintenance/auto_backup.h"
#include "maintenance/backup.h"
#include "maintenance/compaction.h"
#include "maintenance/database_files.h"
#include "maintenance/restore.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <optional>

#include <sys/stat.h>

// The operations that replace or copy the whole database file, killed at each
// of their statements and file steps (the engine's writes, syncs and
// deletions, and the program's own copies, renames and links) and run on a
// disk that fails from each step on. Afterwards the program connects to a
// whole database, old or new, never to none; a copy it made is absent, the
// previous one, or a sound new one. On a failing disk the operation's report
// tells the truth too: done means the new file is in place (and a restore
// kept the replaced one), not done means nothing was replaced.

namespace {

const QDate kToday(2026, 12, 20);

QString BackupFolder(const QString& folder)
{
    return folder + QStringLiteral("/backup");
}
QString DatedFolder(const QString& folder)
{
    return folder + QStringLiteral("/qlbak");
}
QString RestoreSource(const QString& folder)
{
    return folder + QStringLiteral("/restore-from.wbk");
}

// The copy an operation writes outside the data folder, if any.
using CopyOf = QString (*)(const QString& folder);

struct FileOperation {
    QString name;
    std::function<Outcome(TglossdeskDMForm&, const QString& folder)> run;
    CopyOf copy; // where its copy goes; nullptr when it replaces the live file
};

const QList<FileOperation>& FileOperations()
{
    static const QList<FileOperation> operations = {
        {QStringLiteral("数据备份"),
         [](TglossdeskDMForm& dm, const QString& folder) { return BackupNow(dm, BackupFolder(folder)); },
         [](const QString& folder) { return QDir(BackupFolder(folder)).filePath(kBackupFileName); }},
        {QStringLiteral("自动备份"),
         [](TglossdeskDMForm& dm, const QString& folder) { return AutoBackupOnExit(dm, DatedFolder(folder), kToday); },
         [](const QString& folder) { return QDir(DatedFolder(folder)).filePath(DatedBackupName(kToday)); }},
        {QStringLiteral("数据恢复"),
         [](TglossdeskDMForm& dm, const QString& folder) { return RestoreNow(dm, RestoreSource(folder)); }, nullptr},
        {QStringLiteral("数据压缩"), [](TglossdeskDMForm& dm, const QString&) { return CompactDataFile(dm); }, nullptr},
    };
    return operations;
}

// Everything the database holds, in a line per table and per member.
QString Content(Database& db)
{
    const RowSet members = db.QueryRows(QStringLiteral("select [会员卡号],[卡内余额],[会员积分] from [会员信息] order by [会员卡号]"));
    QStringList lines{TableRowCounts(db)};
    for (int r = 0; r < members.rowCount(); ++r)
        lines << members.value(r, 0).toString() + u'|' + members.value(r, 1).toString() + u'|' + members.value(r, 2).toString();
    return lines.join(u'\n');
}

// The content of the database file at path, empty when it does not open.
QString ContentOf(const QString& path, const QString& key)
{
    try {
        Database db;
        db.Open(path, key);
        return Content(db);
    } catch (const DatabaseError&) {
        return {};
    }
}

// The inode of the file under path: a replacement gives the name another one.
quint64 FileInode(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

// The outcome, handed from the process that ran the operation to the one that checks it.
QString ReportPath(const QString& folder)
{
    return folder + QStringLiteral("/reported");
}
void WriteReport(const QString& folder, const Outcome& outcome)
{
    QFile file(ReportPath(folder));
    file.open(QIODevice::WriteOnly);
    file.write((outcome.ok ? QStringLiteral("1") : QStringLiteral("0")).toUtf8() + outcome.message.toUtf8());
}
std::optional<Outcome> ReadReport(const QString& folder)
{
    QFile file(ReportPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    return Outcome{text.startsWith(u'1'), text.mid(1)};
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the operation said on a failing disk, against what it did: done, the
// new file is in place (a restore's replaced one kept beside it); not done,
// the live file and the copy are the ones that were there.
QString CheckReport(const QString& folder, const FileOperation& operation, const Outcome& outcome,
                    quint64 liveBefore, const QString& old, const QString& restored, const QByteArray& previousCopy)
{
    const QString key = ReadDatabaseKey(folder);
    const QString live = DatabasePath(folder);
    const bool replaced = FileInode(live) != liveBefore;
    QStringList found;
    if (operation.copy) {
        const bool previous = FileBytes(operation.copy(folder)) == previousCopy;
        if (outcome.ok && (previous || ContentOf(operation.copy(folder), key) != old))
            found << QStringLiteral("reported done, but the copy is not the new one");
        if (!outcome.ok && !previous)
            found << QStringLiteral("reported not done, but the copy was replaced");
    } else if (outcome.ok) {
        if (!replaced)
            found << QStringLiteral("reported done, but the live file was not replaced");
        const bool restores = operation.name == QStringLiteral("数据恢复");
        if (restores && ContentOf(live, key) != restored)
            found << QStringLiteral("reported done, but the live file is not the backup");
        if (restores && ContentOf(LastBeforeRestoreCopy(live), key) != old)
            found << QStringLiteral("reported done, but the replaced file was not kept");
    } else if (replaced) {
        found << QStringLiteral("reported not done, but the live file was replaced: ") + outcome.message;
    }
    return found.join(QStringLiteral("; "));
}

// A case's program folder: the base database, a previous backup and a
// dated copy of the day, and a backup to restore whose content differs.
void PrepareFolder(const BaseDatabase& base, const QString& folder, const QByteArray& restoreSource)
{
    base.CopyTo(folder);
    for (const QString& previous : {QDir(BackupFolder(folder)).filePath(kBackupFileName),
                                    QDir(DatedFolder(folder)).filePath(DatedBackupName(kToday)), RestoreSource(folder)}) {
        QDir().mkpath(QFileInfo(previous).absolutePath());
        QFile file(previous);
        file.open(QIODevice::WriteOnly);
        file.write(restoreSource);
    }
}

// What a case found wrong, empty when nothing: the live database connects
// and is whole, old or new; the copy is the previous one or a sound new one.
QString CheckAfter(const QString& folder, const FileOperation& operation, const QString& old,
                   const QString& restored, const QByteArray& previousCopy)
{
    QStringList found;
    try {
        TglossdeskDMForm dm;
        dm.OpenDatabase(folder);
        if (const QString integrity = IntegrityCheck(dm.mainADOC); integrity != QStringLiteral("ok"))
            found << QStringLiteral("integrity: ") + integrity;
        const QString now = Content(dm.mainADOC);
        const bool replaces = operation.copy == nullptr;
        if (now != old && !(replaces && now == restored))
            found << QStringLiteral("the live database holds neither the old nor the new data");
    } catch (const DatabaseError& error) {
        found << QStringLiteral("no database to connect to: ") + error.message();
    }
    if (operation.copy) {
        const QString copy = operation.copy(folder);
        QFile file(copy);
        const bool previous = file.open(QIODevice::ReadOnly) && file.readAll() == previousCopy;
        if (!previous && CheckDatabaseFile(copy, ReadDatabaseKey(folder)).verdict != FileVerdict::Sound)
            found << QStringLiteral("the copy is neither the previous one nor a sound new one");
    }
    return found.join(QStringLiteral("; "));
}

struct Case {
    int operation;
    FileFaults::Fault fault; // Kill or Fail
    bool atStatement;
    int step;
};

} // namespace

TEST(MaintenanceCrash, EveryKillAndFailingDiskLeavesAWholeDatabaseOldOrNew)
{
    const BaseDatabase base;
    FileFaults::Install();
    const QList<FileOperation>& operations = FileOperations();

    // The backup to restore: the base with one more member.
    const QString sourceFolder = base.CaseFolder(QStringLiteral("source"));
    base.CopyTo(sourceFolder);
    QString old, restored;
    {
        CaseRun run(base, sourceFolder);
        old = Content(run.db());
        run.db().ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[卡内余额]) values('6001','王五',66)"));
        restored = Content(run.db());
    }
    QFile sourceFile(DatabasePath(sourceFolder));
    ASSERT_TRUE(sourceFile.open(QIODevice::ReadOnly));
    const QByteArray restoreSource = sourceFile.readAll();

    // The clean runs, each in a child: how many statement points and file steps each has.
    const QList<ChildReport> clean = RunInChildren(int(operations.size()), [&](int i) {
        const QString folder = base.CaseFolder(QStringLiteral("clean-%1").arg(i));
        PrepareFolder(base, folder, restoreSource);
        TglossdeskDMForm dm;
        dm.OpenDatabase(folder);
        StatementKills::Watch(dm.mainADOC);
        FileFaults::Arm(FileFaults::Fault::None);
        const Outcome outcome = operations[i].run(dm, folder);
        const int points = StatementKills::Count();
        const int changes = FileFaults::Count();
        dm.mainADOC.SetStatementObserver(nullptr);
        return QStringLiteral("%1 %2 %3").arg(outcome.ok ? 1 : 0).arg(points).arg(changes).toUtf8();
    });
    QList<Case> cases;
    for (int i = 0; i < operations.size(); ++i) {
        const QStringList counts = QString::fromUtf8(clean[i].text).split(u' ');
        ASSERT_EQ(counts.size(), 3) << operations[i].name.toStdString() << " ended by signal " << clean[i].signal;
        ASSERT_EQ(counts[0], QStringLiteral("1")) << operations[i].name.toStdString() << " did not go through";
        for (int k = 1; k <= counts[1].toInt(); ++k)
            cases.append({i, FileFaults::Fault::Kill, true, k});
        for (int k = 1; k <= counts[2].toInt(); ++k) {
            cases.append({i, FileFaults::Fault::Kill, false, k});
            cases.append({i, FileFaults::Fault::Fail, false, k});
        }
        std::cout << operations[i].name.toStdString() << ": " << counts[1].toStdString() << " statement points, "
                  << counts[2].toStdString() << " file steps\n";
    }

    const QList<ChildReport> reports = RunInChildren(int(cases.size()), [&](int c) {
        const Case& at = cases[c];
        const FileOperation& operation = operations[at.operation];
        const QString folder = base.CaseFolder(QStringLiteral("case-%1").arg(c));
        PrepareFolder(base, folder, restoreSource);
        QString found;
        const quint64 liveBefore = FileInode(DatabasePath(folder));
        const int signal = SignalEndingChild([&] {
            TglossdeskDMForm dm;
            dm.OpenDatabase(folder);
            if (at.atStatement)
                StatementKills::Watch(dm.mainADOC, at.step);
            else
                FileFaults::Arm(at.fault, at.step);
            try {
                const Outcome outcome = operation.run(dm, folder);
                FileFaults::Clear();
                WriteReport(folder, outcome);
            } catch (const DatabaseError&) {
                // A failing disk may end the operation with the engine's error: the check below tells what stayed.
            }
            FileFaults::Clear();
        });
        if (const std::optional<Outcome> reported = ReadReport(folder))
            found += CheckReport(folder, operation, *reported, liveBefore, old, restored, restoreSource);
        if (at.fault == FileFaults::Fault::Kill && signal != SIGKILL)
            found += QStringLiteral("the kill point was not reached");
        if (at.fault == FileFaults::Fault::Fail && signal != 0)
            found += QStringLiteral("the failing disk ended the process");
        if (const QString after = CheckAfter(folder, operation, old, restored, restoreSource); !after.isEmpty())
            found += (found.isEmpty() ? QString() : QStringLiteral("; ")) + after;
        return found.toUtf8();
    });

    int faults = 0;
    for (int c = 0; c < cases.size(); ++c) {
        if (reports[c].text.isEmpty() && reports[c].signal == 0)
            continue;
        ++faults;
        ADD_FAILURE() << operations[cases[c].operation].name.toStdString()
                      << (cases[c].fault == FileFaults::Fault::Kill ? ", killed at " : ", disk failing from ")
                      << (cases[c].atStatement ? "statement point " : "file step ") << cases[c].step << ": "
                      << (reports[c].signal ? "the check ended by a signal" : reports[c].text.toStdString());
    }
    std::cout << cases.size() << " kills and disk faults in all, " << faults << " found wrong\n";
}
