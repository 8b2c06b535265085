#include "ui/draw_list_cell.h"

#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The lowest row of ink of the digits "12" at the start of a cell, counted
// from the cell's top: the same for every cell when all sit on one baseline.
int DigitsBottom(const QImage& picture, const QRect& cell, QColor background, int digitsWidth)
{
    // Stays -1 when no ink is found.
    int bottom = -1;
    // QRect::bottom() is the last row inside, so the scan leaves out the two lowest rows: in a
    // cell 20 high from 0 it reads 0 to 17.
    for (int y = cell.top(); y < cell.bottom() - 1; ++y)
        for (int x = cell.left(); x < cell.left() + digitsWidth + 4; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int difference = std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green())
                                   + std::abs(pixel.blue() - background.blue());
            // The sum runs from 0 to 765. Black gives 765 on white and 355 on the selection green,
            // while faint smoothing of the glyph edges stays below the limit.
            if (difference > 200)
                bottom = y - cell.top();
        }
    return bottom;
}

} // namespace

TEST(DrawListCell, ChineseAndDigitCellsSitOnOneBaselineSelectedOrNot)
{
    QTableWidget grid(2, 2);
    // A view does not own its delegate, so the grid is made its parent.
    grid.setItemDelegate(new DrawListCell(&grid));
    grid.setShowGrid(false);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
    for (int row = 0; row < 2; ++row) {
        grid.setItem(row, 0, new QTableWidgetItem(QStringLiteral("12")));
        grid.setItem(row, 1, new QTableWidgetItem(QStringLiteral("12精洗")));
    }
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.selectRow(1);
    grid.clearFocus();
    // The viewport is grabbed, not the grid, because visualRect() counts from the viewport's
    // corner.
    const QImage picture = grid.viewport()->grab().toImage();
    const int digitsWidth = grid.fontMetrics().horizontalAdvance(QStringLiteral("12"));

    const int plain = DigitsBottom(picture, grid.visualRect(grid.model()->index(0, 0)), Qt::white, digitsWidth);
    // Two cells without ink would both give -1 and agree.
    ASSERT_GT(plain, 0);
    EXPECT_EQ(DigitsBottom(picture, grid.visualRect(grid.model()->index(0, 1)), Qt::white, digitsWidth), plain);
    const QColor selected(50, 255, 50);
    EXPECT_EQ(DigitsBottom(picture, grid.visualRect(grid.model()->index(1, 0)), selected, digitsWidth), plain)
        << "selecting a row moves its text";
    EXPECT_EQ(DigitsBottom(picture, grid.visualRect(grid.model()->index(1, 1)), selected, digitsWidth), plain)
        << "a cell with Chinese text sits lower";
}

// A cell too narrow for its text shows the whole text as its tip; one that
// shows its text whole has none.
TEST(DrawListCell, ACellTooNarrowForItsTextShowsItWholeAsItsTip)
{
    QTableWidget table(1, 2);
    table.setItemDelegate(new DrawListCell(&table));
    const QString address = QStringLiteral("深圳市南山区科技园南区高新南七道");
    table.setItem(0, 0, new QTableWidgetItem(address));
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("王五")));
    table.setColumnWidth(0, 60);
    table.setColumnWidth(1, 120);
    table.resize(400, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // The cell that fits first: a tip once shown takes a while to fade.
    for (const auto& [column, tip] : {std::pair{1, QString()}, std::pair{0, address}}) {
        const QPoint at = table.visualRect(table.model()->index(0, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(table.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), tip) << column;
    }
}
