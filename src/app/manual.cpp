/*
 * Opens the manual by running xdg-open as a child process and tells the operator when that fails.
 * The call returns without waiting; the outcome arrives through the process's signals, whose
 * handlers also delete the process object.
 */
#include "app/manual.h"

#include "store/prompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

void TellCannotOpen()
{
    Prompter::current().tell(QStringLiteral("无法打开操作手册：没有找到能打开网页文件（.htm）的程序！"),
                             MessageIcon::Error);
}

} // namespace

void OpenManualFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        Prompter::current().tell(QStringLiteral("操作手册不存在！"), MessageIcon::Error);
        return;
    }
    // xdg-open rather than QDesktopServices: on X11 that reports success as soon
    // as the opener starts, and says nothing when the opener finds no program.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        TellCannotOpen();
        return;
    }
    // Created on the heap under the application, because it must outlive this call for its signals
    // to arrive.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, [process](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            TellCannotOpen();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        // A program that fails to start never emits finished, so it is told and deleted here. A
        // crash emits both signals and is left to the handler above, or the operator would be told
        // twice.
        if (error == QProcess::FailedToStart) {
            TellCannotOpen();
            process->deleteLater();
        }
    });
    process->start(opener, {QFileInfo(path).absoluteFilePath()});
}
