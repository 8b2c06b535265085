/*
 * Lets the disk fail from a chosen file change on, for each file change of each booking operation,
 * and checks that the program comes through. The clean runs give the number of changes and the
 * effect rows before and after. Each case runs in a child process: the operation meets the fault,
 * the fault is lifted, the effects are checked, the operation runs again on the same connection,
 * and finally the folder is opened anew. Problems are collected as text and judged in the parent.
 */
#include "child_processes.h"
#include "clean_runs.h"
#include "file_faults.h"
#include "store/data_module.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

// Every writing operation with the disk failing from each of its file changes
// on: the operation reports the failure, none of its effects remain, and once
// the disk works again the same connection runs it through, as does a new one.
TEST(DiskFaults, AFailingDiskLeavesNothingHalfDoneAndTheProgramGoesOn)
{
    const BaseDatabase base;
    const QList<BookingOperation>& operations = BookingOperations();
    const QList<CleanRun> clean = MeasureCleanRuns(base);
    struct FaultCase {
        int operation;
        int step;
    };
    QList<FaultCase> cases;
    for (int i = 0; i < operations.size(); ++i) {
        // Without an undisturbed run that went through, neither the number of changes nor the
        // expected rows could be relied on.
        ASSERT_TRUE(clean[i].failure.isEmpty())
            << operations[i].name.toStdString() << ": " << clean[i].failure.toStdString();
        for (int k = 1; k <= clean[i].fileChanges; ++k)
            cases.append({ i, k });
    }

    // A case hands back what went wrong (first line empty when nothing did)
    // and, on the second line, the failure the operation reported.
    const QList<ChildReport> reports = RunInChildren(int(cases.size()), [&](int c) {
        const BookingOperation& operation = operations[cases[c].operation];
        const CleanRun& expected = clean[cases[c].operation];
        const QString folder = base.CaseFolder(QStringLiteral("fault-%1").arg(c));
        base.CopyTo(folder);
        QStringList found;
        // Adds to the list and does not stop, so one case can report a wrong state at several
        // stages together with a failed integrity check.
        auto expectState = [&](Database& db, const QString& state, const char* when) {
            const QString now = EffectState(db, operation, expected.none, expected.all);
            if (now != state)
                found << QStringLiteral("%1: %2 instead of %3").arg(QString::fromUtf8(when), now, state);
            if (const QString integrity = IntegrityCheck(db); integrity != QStringLiteral("ok"))
                found << QStringLiteral("%1: integrity %2").arg(QString::fromUtf8(when), integrity);
        };
        QString failure;
        try {
            CaseRun run(base, folder);
            FileFaults::Arm(FileFaults::Fault::Fail, cases[c].step);
            failure = RunOperation(operation, run.dm());
            // Lifted before the state is read, so that the check itself does not run into the
            // failing disk.
            FileFaults::Clear();
            // An operation that went through in spite of the fault has an empty failure and is
            // noted here as well, since an empty text does not start with this message.
            if (!failure.startsWith(QStringLiteral("数据库文件读写失败。")))
                found << QStringLiteral("the failing disk was reported as: ") + failure;
            // The state must agree with what was reported: nothing remains after a failure,
            // everything is there after a success.
            expectState(
                run.db(), failure.isEmpty() ? QStringLiteral("all") : QStringLiteral("none"), "after the fault");
            // If the first run succeeded, the second meets data that is already changed and may
            // rightly be refused, so its refusal counts only after a failure.
            if (const QString again = RunOperation(operation, run.dm()); !again.isEmpty() && !failure.isEmpty())
                found << QStringLiteral("run again on the same connection: ") + again;
            expectState(run.db(), QStringLiteral("all"), "run again");
        } catch (const DatabaseError& error) {
            // Turns an engine error from opening or checking into a finding, so that the case
            // still hands back a report.
            found << QStringLiteral("the check failed: ") + error.message();
        }
        // Needed a second time because an exception may have skipped the first. The case's
        // connection has been closed by now, with the end of the try block, so the next one starts
        // from the files alone.
        FileFaults::Clear();
        CaseRun reopened(base, folder);
        expectState(reopened.db(), QStringLiteral("all"), "reopened");
        // Only the first line of the failure is kept, so the report stays at two lines. A good
        // case gives an empty line followed by the message.
        return (found.join(QStringLiteral("; ")) + u'\n' + failure.section(u'\n', 0, 0)).toUtf8();
    });

    QList<int> faults(operations.size(), 0);
    // A set, so that the closing summary prints each distinct message once however many cases
    // produced it.
    std::set<std::string> messages;
    for (int c = 0; c < cases.size(); ++c) {
        const QString found = QString::fromUtf8(reports[c].text).section(u'\n', 0, 0);
        messages.insert(QString::fromUtf8(reports[c].text).section(u'\n', 1).toStdString());
        // A finished case always sends at least the line break between its two parts, so a wholly
        // empty report means that it never got to its end.
        if (!found.isEmpty() || reports[c].signal != 0 || reports[c].text.isEmpty()) {
            ++faults[cases[c].operation];
            ADD_FAILURE() << operations[cases[c].operation].name.toStdString() << ", disk failing from change "
                          << cases[c].step << ": "
                          << (reports[c].signal ? "the case ended by signal " + std::to_string(reports[c].signal)
                                                : found.toStdString());
        }
    }
    for (int i = 0; i < operations.size(); ++i)
        std::cout << operations[i].name.toStdString() << ": " << clean[i].fileChanges << " failing changes, "
                  << faults[i] << " faults\n";
    std::cout << cases.size() << " disk faults in all; reported as:";
    for (const std::string& message : messages)
        std::cout << " \"" << message << "\"";
    std::cout << "\n";
}
