/*
 * Presses each button of the sample window and checks what the preview then shows. The click does
 * not return while the preview is open, so the checks inside the preview run from a timer that is
 * set beforehand and closes it again.
 */
#include "report_samples.h"
#include "report_samples/report_samples_window.h"
#include "report_samples/sample_reports.h"
#include "ui/TVelaPreview.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The preview comes from the shared window registry and would outlive the test, so TearDown
// destroys the registry's windows.
class SamplesWindow : public ::testing::Test {
protected:
    void TearDown() override { WindowRegistry::instance().destroyAll(); }
};

} // namespace

// Each button, named by its sample's caption, opens that sample in the run's
// preview, at 66 % or a receipt as tall as the window, and returns when the preview closes.
TEST_F(SamplesWindow, EachButtonOpensItsSampleInThePreview)
{
    ReportSamplesWindow window;
    EXPECT_EQ(window.objectName(), "ReportSamplesWindow");
    EXPECT_EQ(window.windowTitle(), "报表样例");
    const QList<ReportDocument> samples = SampleReports();
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    // Buttons and samples are paired by index below, so a differing count has to stop the test
    // here.
    ASSERT_EQ(buttons.size(), samples.size());
    for (qsizetype i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples.at(i).caption.toStdString());
        QPushButton* button = buttons.at(i);
        EXPECT_EQ(button->text(), samples.at(i).caption);
        EXPECT_EQ(button->accessibleName(), samples.at(i).caption);

        // These starting values match no sample, so a preview that never became visible fails the
        // checks below.
        QString shown;
        int zoom = 0;
        // Has to be queued before the click. The preview's own event loop then runs it, and
        // accept() ends that loop so that click() can return.
        QTimer::singleShot(0, [&] {
            TVelaPreview& preview = Window<TVelaPreview>();
            if (preview.isVisible())
                shown = preview.document().name;
            zoom = preview.zoomPercent();
            preview.accept();
        });
        button->click();
        EXPECT_EQ(shown, samples.at(i).name);
        // Receipts are on continuous paper and get fitted to the window, so their zoom has no
        // fixed value and is only known to be above 66.
        if (samples.at(i).paper.continuous)
            EXPECT_GT(zoom, 66);
        else
            EXPECT_EQ(zoom, 66);
    }
}
