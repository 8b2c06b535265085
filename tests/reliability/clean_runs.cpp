/*
 * Runs each booking operation once, undisturbed, in a child process on its own copy of the base
 * database, and records how many statement points and file changes it passes and what its effect
 * rows look like before and after. The kill and disk-fault tests take their step ranges and their
 * two permitted end states from these numbers. The statement counter is one per process, so a
 * process can watch one connection at a time.
 */
#include "clean_runs.h"

#include "child_processes.h"
#include "file_faults.h"
#include "store/data_module.h"

#include <QBuffer>
#include <QDataStream>

#include <csignal>

#include <unistd.h>

namespace StatementKills {
namespace {

int points = 0;
int target = 0;

void Observe(StatementPhase, const QString&)
{
    // The counter goes up before the comparison, so the first point is number 1 and a target of 0
    // matches no point.
    if (++points == target)
        kill(getpid(), SIGKILL);
}

} // namespace

void Watch(Database& db, int killAt)
{
    points = 0;
    target = killAt;
    db.SetStatementObserver(Observe);
}

int Count()
{
    return points;
}

} // namespace StatementKills

QString RunOperation(const BookingOperation& operation, TglossdeskDMForm& dm)
{
    try {
        const Outcome outcome = operation.run(dm);
        return outcome ? QString() : QStringLiteral("refused: ") + outcome.message;
    } catch (const DatabaseError& error) {
        return error.message();
    }
}

QList<CleanRun> MeasureCleanRuns(const BaseDatabase& base)
{
    FileFaults::Install();
    const QList<BookingOperation>& operations = BookingOperations();
    const QList<ChildReport> reports = RunInChildren(int(operations.size()), [&](int i) {
        const QString folder = base.CaseFolder(QStringLiteral("clean-%1").arg(i));
        base.CopyTo(folder);
        CaseRun run(base, folder);
        CleanRun clean;
        // The first effects query comes before Watch, which sets the counter to 0, so its
        // statements are not counted.
        clean.none = operations[i].effects(run.db());
        StatementKills::Watch(run.db());
        FileFaults::Arm(FileFaults::Fault::None);
        clean.failure = RunOperation(operations[i], run.dm());
        // The count is read before the second effects query, which would otherwise add points of
        // its own.
        clean.statementPoints = StatementKills::Count();
        clean.fileChanges = FileFaults::Count();
        run.db().SetStatementObserver(nullptr);
        clean.all = operations[i].effects(run.db());
        QByteArray report;
        QDataStream out(&report, QIODevice::WriteOnly);
        // The stream carries no field names: the parent reads the five values back in this same
        // order and with the same types.
        out << clean.statementPoints << clean.fileChanges << clean.none << clean.all << clean.failure;
        return report;
    });
    QList<CleanRun> runs;
    for (const ChildReport& report : reports) {
        CleanRun clean;
        QDataStream in(report.text);
        in >> clean.statementPoints >> clean.fileChanges >> clean.none >> clean.all >> clean.failure;
        // A child that died leaves no report. The reads above then yield zeros and empty strings,
        // and an empty failure would pass for a clean run.
        if (report.text.isEmpty())
            clean.failure = QStringLiteral("the clean run ended by signal %1").arg(report.signal);
        runs << clean;
    }
    return runs;
}
