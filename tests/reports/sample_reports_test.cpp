#include "report_samples.h"
#include "report_samples/sample_reports.h"
#include "ui/report_renderer.h"

#include <QSet>

#include <gtest/gtest.h>

// The sample tool and the tests that want any realistic report rely on the
// samples covering every layout once, each fitting its paper.
TEST(SampleReports, CoverEveryLayoutOnceAndStayInsideTheirPaper)
{
    QStringList expected{"TxfdreportForm", "ThyczdjreportForm", "ThyjcdjreportForm"};
    for (StatisticsLayout layout : AllStatisticsLayouts())
        expected << StatisticsReport(layout, {}, {}).name;

    QStringList names;
    QSet<QString> captions;
    for (const ReportDocument& doc : SampleReports()) {
        SCOPED_TRACE(doc.name.toStdString());
        names << doc.name;
        captions << doc.caption;
        const ReportRenderer renderer(doc);
        EXPECT_EQ(renderer.pages().size(), 1);
        const QRectF printable = renderer.pageLayout().paintRect(QPageLayout::Millimeter);
        const QRectF ink = InkBoundsMm(RasterisePage(renderer, 0));
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(printable.adjusted(-0.1, -0.1, 0.1, 0.1).contains(ink))
            << "ink " << ink.left() << ',' << ink.top() << ' ' << ink.right() << ',' << ink.bottom();
    }
    EXPECT_EQ(names, expected);
    // Every sample gets a button of its own, named by its caption.
    EXPECT_EQ(captions.size(), names.size());
}
