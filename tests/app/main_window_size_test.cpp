#include "program_folder.h"
#include "typing.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "ui/window_registry.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

// The main window opens maximised; restored, it still fits the screen it is
// on: the tests' screen is a counter's 1024 by 768.
TEST(MainWindow, OpensMaximisedAndItsRestoredSizeFitsTheScreen)
{
    ProgramFolder folder;
    CreateAllWindows();
    TmainForm& main = Window<TmainForm>();
    main.OpenMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(main.isMaximized());
    const QRect screen = main.screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    main.showNormal();
    // The restored size comes back from the window system.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(main.frameGeometry()); }, kWindowWaitMs))
        << main.frameGeometry().width() << "x" << main.frameGeometry().height() << " on " << screen.width() << "x"
        << screen.height() << ", smallest " << main.minimumSizeHint().width() << "x" << main.minimumSizeHint().height();
    main.hide();
}
