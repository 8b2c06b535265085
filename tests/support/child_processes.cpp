/*
 * Runs test jobs in forked children, so that one may crash or be killed without ending the test
 * program. A child writes its report to a file named after its job number; the parent waits for it
 * to end, then reads the file and notes the signal.
 */
#include "child_processes.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int Workers()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

int EndingSignal(int status)
{
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

QList<ChildReport> RunInChildren(int count, const std::function<QByteArray(int)>& job)
{
    QTemporaryDir reports;
    auto reportPath = [&reports](int i) { return reports.filePath(QString::number(i)); };
    QList<ChildReport> results(count);
    QHash<pid_t, int> running;
    int next = 0;
    while (next < count || !running.isEmpty()) {
        while (next < count && running.size() < Workers()) {
            const pid_t child = fork();
            if (child == 0) {
                QFile file(reportPath(next));
                if (file.open(QIODevice::WriteOnly))
                    file.write(job(next));
                file.close();
                // _exit skips destructors, so a child does not remove the temporary folder that
                // the parent and the other children still use.
                _exit(0);
            }
            running.insert(child, next++);
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended <= 0 || !running.contains(ended))
            continue;
        const int i = running.take(ended);
        results[i].signal = EndingSignal(status);
        QFile file(reportPath(i));
        // A child killed before it opened its file leaves none, and its text stays empty.
        if (file.open(QIODevice::ReadOnly))
            results[i].text = file.readAll();
    }
    return results;
}

int SignalEndingChild(const std::function<void()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return EndingSignal(status);
}
