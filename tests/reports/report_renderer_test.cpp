#include "report_samples.h"
#include "ui/report_renderer.h"

#include <gtest/gtest.h>

namespace {

// Glyphs keep a little room beside their advance.
constexpr double kGlyphRoomMm = 0.5;

// On A4 with 10 mm margins a table of 70 mm stands centred, from 70 to 140 mm.
constexpr double kTableLeftMm = 70;
constexpr double kTableRightMm = 140;
constexpr double kMarginMm = 10;
constexpr double kPaperWidthMm = 210;

ReportDocument NarrowTable(const QStringList& titles, const QList<QStringList>& rows)
{
    ReportDocument doc;
    doc.columns = {{titles.at(0), 40, ReportAlign::Left}, {titles.at(1), 30, ReportAlign::Right}};
    doc.rows = rows;
    return doc;
}

QRectF Ink(const ReportDocument& doc)
{
    return InkBoundsMm(RasterisePage(ReportRenderer(doc), 0));
}

} // namespace

TEST(ReportRenderer, ColumnTitlesOverNumbersEndWhereTheNumbersEnd)
{
    const QRectF titles = Ink(NarrowTable({QStringLiteral("商品名称"), QStringLiteral("金额")}, {}));
    const QRectF values = Ink(NarrowTable({{}, {}}, {{{}, QStringLiteral("30.00")}}));
    ASSERT_FALSE(values.isEmpty());
    EXPECT_NEAR(titles.right(), values.right(), kGlyphRoomMm);
    EXPECT_NEAR(values.right(), kTableRightMm - 1, kGlyphRoomMm);
}

// The lines above and below a table narrower than the paper stand in line
// with it; without a table they keep to the margins.
TEST(ReportRenderer, BandLinesStandInLineWithANarrowTable)
{
    struct Case {
        const char* what;
        ReportAlign align;
        bool table;
        double left;  // where the ink starts, or -1
        double right; // where it ends, or -1
    };
    for (const Case& c : {Case{"heading over a table", ReportAlign::Left, true, kTableLeftMm, -1},
                          Case{"right line over a table", ReportAlign::Right, true, -1, kTableRightMm},
                          Case{"heading alone", ReportAlign::Left, false, kMarginMm, -1},
                          Case{"right line alone", ReportAlign::Right, false, -1, kPaperWidthMm - kMarginMm}}) {
        SCOPED_TRACE(c.what);
        ReportDocument doc = c.table ? NarrowTable({{}, {}}, {}) : ReportDocument{};
        doc.title << ReportBandItem::line(QStringLiteral("消费日期：2024-03-01 至 2024-03-31"), c.align);
        const QRectF ink = Ink(doc);
        ASSERT_FALSE(ink.isEmpty());
        if (c.left >= 0) {
            EXPECT_NEAR(ink.left(), c.left, kGlyphRoomMm);
        }
        if (c.right >= 0) {
            EXPECT_NEAR(ink.right(), c.right, kGlyphRoomMm);
        }
    }
}
