/*
 * Fills the database with 20,000 goods and times the goods page through its own widgets: opening
 * the lists, refiltering after each text set in the name filter, scrolling, and opening the goods
 * window. The limits are asserted on medians, so a single slow step is printed but does not fail
 * the run. The row count after the last text is compared with a count made from the name
 * generator, so a fast but wrong filter fails too.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "timing_guards.h"
#include "window_driver.h"

#include "goods/GoodsPage.h"
#include "goods/TspszForm.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

// Half the goods have Latin names, so that the filter also compares without case.
QString GoodsName(int i)
{
    // Index 1 gives 洗车液1号 and index 2 gives Wax 2. The test calls this again to work out the
    // expected row count, so the name must depend on the index alone.
    return i % 2 ? QStringLiteral("洗车液%1号").arg(i) : QStringLiteral("Wax %1").arg(i);
}

void AddGoods(Database& db, int count)
{
    Transaction transaction(db);
    for (int i = 0; i < count; ++i)
        db.ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价],[进货单价],[数量],[所属类别],[提成类别]) "
                                        "values(:spbh,:spmc,:ysdj,:jhdj,:sl,:sslb,1)"),
                         {{QStringLiteral("spbh"), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                          {QStringLiteral("spmc"), GoodsName(i)},
                          {QStringLiteral("ysdj"), 10.0 + i % 50},
                          {QStringLiteral("jhdj"), 6.0},
                          {QStringLiteral("sl"), double(i % 30)},
                          {QStringLiteral("sslb"), i % 3 ? QStringLiteral("养护类") : QStringLiteral("服务类")}});
    transaction.Commit();
}

qint64 Median(QList<qint64> values)
{
    // Sorts its own copy, so the caller's list keeps its order. An even count yields the upper
    // middle value: for 12 keystrokes index 6, the seventh smallest. The list must not be empty.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// The goods page with 20,000 goods: each keystroke in the name filter refilters
// the list and repaints the grid within a frame; the grid scrolls smoothly and
// the goods window opens at once.
TEST(GoodsSpeed, TwentyThousandGoodsFilterWithinAFrame)
{
    if (!kTimingGuardsApply)
        GTEST_SKIP() << kTimingGuardsSkipped;
    ProgramFolder folder;
    ScriptedPrompter prompter;
    AddGoods(folder.db(), 20000);
    GoodsPage page;
    page.LoadStartupSettings();
    QElapsedTimer timer;
    timer.start();
    page.ReloadViews();
    const qint64 openMs = timer.elapsed();
    page.resize(1200, 760);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::processEvents();

    QLineEdit* name = FieldNamed(&page, "商品名称：");
    DataGrid* grid = page.goods()->grid();
    QList<qint64> keystrokes;
    std::cout << "20,000 goods: lists opened in " << openMs << " ms; per keystroke (filter + repaint):";
    for (const char* typed : {"洗", "洗车", "洗车液", "洗车液1", "洗车液12", "洗车液1", "洗车液", "", "w", "wa", "wax", "wax 9"}) {
        timer.restart();
        name->setText(QString::fromUtf8(typed));
        // repaint() paints at once, where update() would only queue it, so the painting falls
        // inside the measured time.
        grid->viewport()->repaint();
        QApplication::processEvents();
        keystrokes << timer.nsecsElapsed() / 1000;
        std::cout << " \"" << typed << "\" " << keystrokes.last() / 1000.0 << " ms (" << grid->model()->rowCount() << " rows);";
    }
    std::cout << "\n";
    int expected = 0;
    // The filter still holds "wax 9". Even indexes starting with 9 match: 5 of two digits, 50 of
    // three and 500 of four, 555 in all.
    for (int i = 0; i < 20000; ++i)
        expected += GoodsName(i).contains(QStringLiteral("wax 9"), Qt::CaseInsensitive);
    EXPECT_EQ(grid->model()->rowCount(), expected);

    name->clear();
    QList<qint64> scrolls;
    QScrollBar* bar = grid->verticalScrollBar();
    for (int step = 0; step < 40; ++step) {
        timer.restart();
        // Multiplying before dividing keeps the integer steps even: step 0 gives 0 and step 39 the
        // maximum.
        bar->setValue(bar->maximum() * step / 39);
        grid->viewport()->repaint();
        scrolls << timer.nsecsElapsed() / 1000;
    }

    WhenOpen<TspszForm>([&timer](TspszForm& form) {
        std::cout << "goods window open: " << timer.elapsed() << " ms\n";
        form.reject();
    });
    timer.restart();
    ButtonNamed(page.goods(), "添加商品")->click();

    std::cout << "median keystroke " << Median(keystrokes) / 1000.0 << " ms, slowest " << *std::max_element(keystrokes.begin(), keystrokes.end()) / 1000.0
              << " ms; median scroll step " << Median(scrolls) / 1000.0 << " ms, slowest "
              << *std::max_element(scrolls.begin(), scrolls.end()) / 1000.0 << " ms\n";
    // Times are kept in microseconds, so 16000 means 16 ms.
    EXPECT_LT(Median(keystrokes), 16000) << "a keystroke must refilter within a frame";
    EXPECT_LT(Median(scrolls), 16000) << "scrolling must stay smooth";
}
