#include "program_folder.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "reports/statistics_layouts.h"
#include "ui/TVelaPreview.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

// Renders every window of the program, and each page of the main window,
// to build/gallery/<class>.png, so that all of them can be looked at at once.
TEST(Gallery, RendersEveryWindow)
{
    ProgramFolder folder;
    CreateAllWindows();
    const QString out = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/gallery");
    QDir().mkpath(out);

    // The preview shows an empty report: title, headers and zero totals.
    Window<TVelaPreview>().reset(StatisticsReport(StatisticsLayout::ThyxfhzreportForm, {}, {}));

    const QList<QWidget*>& windows = WindowRegistry::instance().all();
    ASSERT_FALSE(windows.isEmpty());
    for (QWidget* window : windows) {
        EXPECT_FALSE(window->objectName().isEmpty());
        window->ensurePolished();
        // Windows that open maximised are shown at a screen's size.
        if (window->objectName() == QStringLiteral("TmainForm") || window->objectName() == QStringLiteral("TVelaPreview"))
            window->resize(1280, 800);
        else
            window->adjustSize();
        EXPECT_TRUE(window->grab().save(out + QLatin1Char('/') + window->objectName() + QStringLiteral(".png")))
            << window->objectName().toStdString();
    }
    TmainForm& main = Window<TmainForm>();
    main.resize(1280, 800);
    for (int page = 0; page < 9; ++page) {
        main.showPage(page);
        main.grab().save(out + QStringLiteral("/TmainForm_page%1.png").arg(page));
    }
    // The member page on the smallest screen the shop uses.
    main.resize(1024, 768);
    main.showPage(1);
    main.grab().save(out + QStringLiteral("/TmainForm_page1_1024.png"));
}
