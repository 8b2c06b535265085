#include "program_folder.h"

#include "app/all_windows.h"
#include "ui/window_registry.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList gWarnings;

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        gWarnings << message;
}

} // namespace

// Building every window of a start writes nothing to the terminal: a
// warning of Qt there is a mistake in how a window was put together.
TEST(QuietStart, BuildingEveryWindowWarnsOfNothing)
{
    ProgramFolder folder;
    WindowRegistry::instance().destroyAll();
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarnings);
    CreateAllWindows();
    qInstallMessageHandler(previous);
    EXPECT_FALSE(WindowRegistry::instance().all().isEmpty());
    EXPECT_TRUE(gWarnings.isEmpty()) << gWarnings.join(QLatin1Char('\n')).toStdString();
}
