/*
 * Kills the program at each measured point of each booking operation and checks what a restart
 * finds. The clean runs supply the number of points and the effect rows before and after; from
 * these a flat list of kill points is built, and each one gets a child process and a database
 * folder of its own. Inside that child a second child runs the operation and dies, so the first
 * survives to open the folder again and report. The parent gathers the reports and counts the
 * failures per operation.
 */
#include "child_processes.h"
#include "clean_runs.h"
#include "file_faults.h"
#include "store/data_module.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

// Where a case's process is killed: at a statement point or before a file change.
struct KillPoint {
    int operation;
    bool atFileChange;
    int step; // 1-based
};

QString Describe(const BookingOperation& operation, const KillPoint& point)
{
    // Both texts go in through one arg call, so a percent sign and digit inside the operation's
    // name cannot be taken for the second place.
    return QStringLiteral("%1, killed %2 %3")
        .arg(operation.name,
            point.atFileChange ? QStringLiteral("before file change") : QStringLiteral("at statement point"))
        .arg(point.step);
}

} // namespace

// Every writing operation, killed before and after each of its statements and
// before each of its file changes, leaves none or all of its effects and a
// sound database.
TEST(CrashHarness, EveryKillLeavesNoneOrAllOfAnOperation)
{
    const BaseDatabase base;
    const QList<BookingOperation>& operations = BookingOperations();
    const QList<CleanRun> clean = MeasureCleanRuns(base);
    QList<KillPoint> points;
    for (int i = 0; i < operations.size(); ++i) {
        // The counts of a run that failed cover only part of the operation. If before and after
        // were equal, each end state would look right, so both are ruled out first.
        ASSERT_TRUE(clean[i].failure.isEmpty())
            << operations[i].name.toStdString() << ": " << clean[i].failure.toStdString();
        ASSERT_TRUE(clean[i].none != clean[i].all) << operations[i].name.toStdString() << " shows no effect";
        // With 4 statement points and 2 file changes an operation adds 6 cases, numbered 1 to 4
        // and 1 to 2.
        for (int k = 1; k <= clean[i].statementPoints; ++k)
            points.append({ i, false, k });
        for (int k = 1; k <= clean[i].fileChanges; ++k)
            points.append({ i, true, k });
    }

    const QList<ChildReport> reports = RunInChildren(int(points.size()), [&](int c) {
        const KillPoint& point = points[c];
        const BookingOperation& operation = operations[point.operation];
        const QString folder = base.CaseFolder(QStringLiteral("kill-%1").arg(c));
        base.CopyTo(folder);
        // The kill is armed only once the database is open, so opening it is not what gets killed.
        const int signal = SignalEndingChild([&] {
            CaseRun run(base, folder);
            if (point.atFileChange)
                FileFaults::Arm(FileFaults::Fault::Kill, point.step);
            else
                StatementKills::Watch(run.db(), point.step);
            RunOperation(operation, run.dm());
        });
        // Opened after the inner process has ended, as a restarted program would open the files it
        // finds.
        CaseRun after(base, folder);
        QString found;
        // A run that never met its kill point would finish and show the state "all", which would
        // pass; the signal shows that the process really was killed.
        if (signal != SIGKILL)
            found += QStringLiteral("the kill point was not reached; ");
        const QString state
            = EffectState(after.db(), operation, clean[point.operation].none, clean[point.operation].all);
        if (state != QStringLiteral("none") && state != QStringLiteral("all"))
            found += state + QStringLiteral("; ");
        if (const QString integrity = IntegrityCheck(after.db()); integrity != QStringLiteral("ok"))
            found += QStringLiteral("integrity: ") + integrity;
        return found.toUtf8();
    });

    QList<int> halfStates(operations.size(), 0);
    for (int c = 0; c < points.size(); ++c) {
        const QString found = QString::fromUtf8(reports[c].text);
        // This signal belongs to the outer child, which is not meant to die. Its report would be
        // empty, so the text alone would look like success.
        if (!found.isEmpty() || reports[c].signal != 0) {
            // Counts each case with a finding, an unreached kill point or a failed integrity check
            // included.
            ++halfStates[points[c].operation];
            ADD_FAILURE() << Describe(operations[points[c].operation], points[c]).toStdString() << ": "
                          << (reports[c].signal ? "the check itself ended by a signal" : found.toStdString());
        }
    }
    for (int i = 0; i < operations.size(); ++i)
        std::cout << operations[i].name.toStdString() << ": " << clean[i].statementPoints << " statement and "
                  << clean[i].fileChanges << " file kill points, " << halfStates[i] << " half states\n";
    std::cout << points.size() << " kill points in all\n";
}
