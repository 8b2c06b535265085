#include "maintenance/backup_on_exit.h"

#include "maintenance/TysgcForm.h"
#include "maintenance/auto_backup.h"
#include "store/data_module.h"
#include "ui/window_registry.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

const QString kCaption = QStringLiteral("自动备份");
const QString kCopying = QStringLiteral("正在备份数据，请稍候......");
const QString kChecking = QStringLiteral("正在写入磁盘并检查备份文件，请稍候......");

// How often the window follows the copy.
constexpr int kRefreshMs = 50;

} // namespace

Outcome AutoBackupShowingProgress(TglossdeskDMForm& dm, const QString& folder, const QDate& today)
{
    const QString programFolder = dm.ProgramFolder();
    if (!DisconnectForAutoBackup(dm))
        return Outcome::done();
    TysgcForm& window = Window<TysgcForm>();
    window.ShowProgress(kCaption, kCopying);
    window.ShowBar(0, 0);

    std::atomic<qint64> copied = 0;
    std::atomic<qint64> total = 0;
    QEventLoop loop;
    Outcome outcome;
    std::thread copy([&] {
        outcome = WriteDatedBackup(programFolder, folder, today, [&](qint64 done, qint64 size) {
            total = size;
            copied = done;
        });
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer follow;
    follow.setInterval(kRefreshMs);
    bool checking = false;
    QObject::connect(&follow, &QTimer::timeout, &window, [&] {
        const qint64 size = total;
        if (!checking && size > 0 && copied == size) {
            checking = true;
            window.ShowProgress(kCaption, kChecking);
        }
        // The sync and the check have no measure of their own: the bar shows work under way.
        window.ShowBar(checking ? 0 : copied.load(), checking ? 0 : size);
    });
    follow.start();
    // The operator cannot act meanwhile: the main window is gone, and this one takes no input.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    copy.join();
    window.hide();
    return outcome;
}
