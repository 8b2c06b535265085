#include "program_folder.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "ui/window_registry.h"

#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

// The main window opens maximised; restored, it still fits the screen it is
// on (the test platform's screen is 800 by 600, smaller than a counter's).
TEST(MainWindow, OpensMaximisedAndItsRestoredSizeFitsTheScreen)
{
    ProgramFolder folder;
    CreateAllWindows();
    TmainForm& main = Window<TmainForm>();
    main.OpenMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_TRUE(main.isMaximized());
    const QRect screen = main.screen()->availableGeometry();
    main.showNormal();
    QTest::qWait(20);
    EXPECT_TRUE(screen.contains(main.frameGeometry()))
        << main.frameGeometry().width() << "x" << main.frameGeometry().height() << " on " << screen.width() << "x"
        << screen.height() << ", smallest " << main.minimumSizeHint().width() << "x" << main.minimumSizeHint().height();
    main.hide();
}
