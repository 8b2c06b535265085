/*
 * Drives the print preview through its own widgets, the way an operator would, and checks what the
 * window, its labels and its files show afterwards. Each case shows a report built by a sample
 * function or by the goods-line helper, then presses buttons found by their accessible names,
 * moves the slider or sends keys. The preview belongs to the window registry, so references to it
 * hold until the fixture's teardown destroys the windows. Where a click or call blocks in a modal
 * window, the case queues a zero-delay timer first, which does its work inside that window's event
 * loop.
 */
#include "report_samples.h"
#include "report_samples/sample_reports.h"
#include "reports/receipt_layouts.h"
#include "reports/statistics_layouts.h"
#include "scripted_prompter.h"
#include "shown_preview.h"
#include "store/money.h"
#include "timing_guards.h"
#include "ui/TVelaPreview.h"
#include "ui/print_font.h"
#include "ui/report_output.h"
#include "ui/report_renderer.h"
#include "ui/save_file_dialog.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// Builds a statistics report with as many detail rows as asked for, alike except for the goods
// number, which counts from 1. The row count is how the cases choose a page count: 120 rows make
// the three pages the page-button case relies on.
ReportDocument GoodsLines(int rows)
{
    QList<ReportRecord> records;
    for (int i = 0; i < rows; ++i)
        records << ReportRecord{{QStringLiteral("消费日期"), QStringLiteral("2024-03-05 12:30:45")},
                                {QStringLiteral("商品编号"), QString::number(i + 1)},
                                {QStringLiteral("商品名称"), QStringLiteral("精致洗车")},
                                {QStringLiteral("单价"), 30.0},
                                {QStringLiteral("数量"), 1.0},
                                {QStringLiteral("折后金额"), 30.0}};
    return StatisticsReport(StatisticsLayout::TspxfmxreportForm,
                            {QStringLiteral("所有类型"), DayRangeText("2024-03-01", "2024-03-31"), {}}, records);
}

// Finds a button anywhere below the window by its accessible name, so the cases don't depend on
// object names or on which tool bar holds it. A missing button is recorded as a failure and gives
// null.
QAbstractButton* Button(const QWidget& window, const QString& caption)
{
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->accessibleName() == caption)
            return button;
    // A non-fatal failure, because GoogleTest's fatal assertions can only be used in functions
    // that return void.
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

void Click(const QWidget& window, const QString& caption)
{
    // The lookup has already recorded the failure when it gives null, so there is nothing more to
    // report here.
    if (auto* button = Button(window, caption))
        button->click();
}

QString ZoomText(const QWidget& window)
{
    return window.findChild<QLabel*>(QStringLiteral("zoomLabel"))->text();
}

class Preview : public ::testing::Test {
protected:
    // Every case starts without windows, as a run starts.
    void TearDown() override { WindowRegistry::instance().destroyAll(); }
};

} // namespace

TEST_F(Preview, OpensAtSixtySixPercentWithEveryButtonNamed)
{
    TVelaPreview& window = Shown(SampleStatisticsReport(StatisticsLayout::ThyxfmxreportForm));
    EXPECT_EQ(window.objectName(), "TVelaPreview");
    EXPECT_EQ(window.windowTitle(), "打印预览");
    EXPECT_EQ(window.zoomPercent(), 66);
    EXPECT_EQ(ZoomText(window), "66%");
    auto* trackBar = window.findChild<QSlider*>();
    ASSERT_NE(trackBar, nullptr);
    EXPECT_EQ(trackBar->accessibleName(), "任意比例调节");
    EXPECT_EQ(trackBar->minimum(), 0);
    EXPECT_EQ(trackBar->maximum(), 100);
    // The slider runs from 0 to 100 in steps of two percent of zoom, so 66 % sits at 33 and actual
    // size at 50.
    EXPECT_EQ(trackBar->value(), 33);
    for (const char* caption : {"按页面高度显示", "按页面宽度显示", "按实际大小显示", "第一页", "前一页", "后一页",
                                "最后一页", "打印机和页面设置", "打印", "保存为PDF", "关闭"})
        EXPECT_EQ(Button(window, QString::fromUtf8(caption))->text(), QString::fromUtf8(caption));

    // The picture is for people to look at: the result of saving is not checked, so a missing
    // folder does not fail the case.
    window.grab().save(qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath())
                       + QStringLiteral("/report-samples/TVelaPreview.png"));
}

// The counter screens are 1024 × 768: the window fits one with every control
// in sight, none behind a tool bar's overflow arrow, with the font of this
// machine and with a counter's font a size larger, for a receipt (its zoom
// box the widest) and for a report of many pages; Esc closes it.
TEST_F(Preview, FitsAThousandAndTwentyFourPixelScreen)
{
    const QFont shown = QApplication::font();
    QFont larger = shown;
    larger.setPointSizeF(shown.pointSizeF() + 1.5);
    for (const QFont& font : {shown, larger}) {
        for (const ReportDocument& doc : {TxfdreportForm({{QStringLiteral("晴岚汽车俱乐部"), {}, {}}, {}, {}, {}, {}, 1}),
                                          GoodsLines(1000)}) {
            TVelaPreview& window = Shown(doc);
            // Set before anything is measured, as the child widgets inherit it and the size hints
            // below follow from it.
            window.setFont(font);
            EXPECT_LE(window.minimumSizeHint().width(), 1024);
            window.resize(1024, 768);
            QApplication::processEvents();
            // A layout that needs more room would hold the window wider than the size asked for,
            // so the width is read back after the events are handled.
            EXPECT_EQ(window.width(), 1024);
            QList<QWidget*> controls{window.findChild<QSlider*>(), window.findChild<QLabel*>(QStringLiteral("pageLabel")),
                                     window.findChild<QLabel*>(QStringLiteral("zoomLabel"))};
            for (const char* caption : {"按页面高度显示", "按页面宽度显示", "按实际大小显示", "第一页", "前一页", "后一页",
                                        "最后一页", "打印机和页面设置", "打印", "保存为PDF", "关闭"})
                controls << Button(window, QString::fromUtf8(caption));
            const std::string where = std::to_string(font.pointSizeF()) + " pt, " + std::to_string(window.pageCount())
                                      + " pages";
            for (const QWidget* control : controls) {
                EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString() << ", " << where;
                // A control's own position is relative to its parent, often a tool bar; it is
                // mapped to window coordinates before it is compared with the window's rectangle.
                const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
                EXPECT_TRUE(window.rect().contains(place)) << control->objectName().toStdString() << ", " << where;
            }
            // Qt gives its overflow button this object name and shows it only when a bar's actions
            // do not fit.
            for (const QToolBar* bar : window.findChildren<QToolBar*>())
                for (const QWidget* arrow : bar->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
                    EXPECT_FALSE(arrow->isVisible()) << bar->objectName().toStdString() << ", " << where;
            // A label narrower than its size hint would show its text cut off, even though it lies
            // inside the window.
            for (const QLabel* label : window.findChildren<QLabel*>())
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString() << ", " << where;
            if (font == larger && doc.paper.continuous)
                window.grab().save(qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath())
                                   + QStringLiteral("/report-samples/TVelaPreview-1024x768.png"));
            QTest::keyClick(&window, Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible()) << "Esc closes the preview";
            // A default font has no attributes set, so the window goes back to the inherited font
            // before the next round.
            window.setFont(QFont());
        }
    }
}

// A 58 mm receipt at 66 % is a strip of about 150 pixels: it opens as tall as
// the window instead, and stays so when the window changes size.
TEST_F(Preview, AReceiptOpensAsTallAsTheWindow)
{
    TVelaPreview& window = Shown(TxfdreportForm({{QStringLiteral("晴岚汽车俱乐部"), {}, {}}, {}, {}, {}, {}, 1}));
    auto* view = window.findChild<QPrintPreviewWidget*>();
    // The preview widget draws its pages in a graphics view inside it; that view's viewport is the
    // room a page really has.
    auto* canvas = view->findChild<QGraphicsView*>();
    ASSERT_NE(canvas, nullptr);
    const double pageHeightMm = window.document().paper.sizeMm.height();
    for (const QSize& size : {QSize(800, 600), QSize(1024, 768)}) {
        window.resize(size);
        QApplication::processEvents();
        // Millimetres become inches, then screen pixels, then are scaled by the zoom. A 64 mm page
        // at factor 2 on a 96 dpi screen is 64 / 25.4 * 96 * 2, about 484 pixels.
        const double pagePixels = view->zoomFactor() * pageHeightMm / 25.4 * view->logicalDpiY();
        const int viewHeight = canvas->viewport()->height();
        EXPECT_LE(pagePixels, viewHeight) << size.height();
        // Fitting leaves a margin around the page, so a range is checked: in a viewport 500 pixels
        // high the page must take 425 to 500.
        EXPECT_GE(pagePixels, viewHeight * 0.85) << size.height();
        // The zoom box says the page is fitted, and at what percent.
        EXPECT_EQ(ZoomText(window), QStringLiteral("按页面高度 %1%").arg(window.zoomPercent()));
        // A fitted receipt can pass 200 %, which the slider cannot show: at 250 % half the zoom is
        // 125, and the slider stays at its end, 100.
        EXPECT_EQ(window.findChild<QSlider*>()->value(), qMin(100, qRound(window.zoomPercent() / 2.0)));
    }
    window.grab().save(qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath())
                       + QStringLiteral("/report-samples/TVelaPreview-receipt-1024x768.png"));
    // A report on sheets still opens at 66 %.
    window.reset(GoodsLines(3));
    EXPECT_EQ(window.zoomPercent(), 66);
}

TEST_F(Preview, ZoomFollowsTheTrackBarAndTheFitButtons)
{
    TVelaPreview& window = Shown(SampleStatisticsReport(StatisticsLayout::ThyxfmxreportForm));
    auto* trackBar = window.findChild<QSlider*>();
    trackBar->setValue(10);
    EXPECT_EQ(window.zoomPercent(), 20);
    Click(window, QStringLiteral("按实际大小显示"));
    EXPECT_EQ(window.zoomPercent(), 100);
    EXPECT_EQ(trackBar->value(), 50);
    EXPECT_EQ(ZoomText(window), QStringLiteral("100%"));
    Click(window, QStringLiteral("按页面宽度显示"));
    EXPECT_NE(window.zoomPercent(), 100);
    // The slider holds whole steps of two percent, so an odd zoom is off by one: 87 % gives 44,
    // which reads back as 88.
    EXPECT_NEAR(trackBar->value() * 2, window.zoomPercent(), 1);
    EXPECT_EQ(ZoomText(window), QStringLiteral("按页面宽度 %1%").arg(window.zoomPercent()));
    Click(window, QStringLiteral("按页面高度显示"));
    EXPECT_EQ(ZoomText(window), QStringLiteral("按页面高度 %1%").arg(window.zoomPercent()));
    // The next report opens at 66 % again.
    window.reset(SampleStatisticsReport(StatisticsLayout::TspkcreportForm));
    EXPECT_EQ(window.zoomPercent(), 66);
    EXPECT_EQ(trackBar->value(), 33);
}

TEST_F(Preview, PageButtonsStayWithinTheReport)
{
    TVelaPreview& window = Shown(GoodsLines(120));
    // Fatal, because the expected pages below only make sense for three pages.
    ASSERT_EQ(window.pageCount(), 3);
    struct Step {
        const char* caption;
        int page;
    };
    // Going back from page 1 and forward from page 3 must leave the page as it is; the other steps
    // move. The last step ends on page 2, where the key presses take over.
    for (const Step& step : {Step{"前一页", 1}, Step{"后一页", 2}, Step{"后一页", 3}, Step{"后一页", 3},
                             Step{"第一页", 1}, Step{"最后一页", 3}, Step{"前一页", 2}}) {
        Click(window, QString::fromUtf8(step.caption));
        EXPECT_EQ(window.currentPage(), step.page) << step.caption;
    }
    // The same by keys alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Only the first entry spells out its type; the braced ones after it take theirs from it.
    for (auto [key, page] : {std::pair{QKeyCombination(Qt::Key_PageDown), 3}, {QKeyCombination(Qt::Key_PageUp), 2},
                             {Qt::CTRL | Qt::Key_Home, 1}, {Qt::CTRL | Qt::Key_End, 3}}) {
        // Keys go to the focused widget, as real ones would, so a control that swallowed them
        // would be noticed. Focus exists only in an active window, hence the wait above.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key.key(),
                        key.keyboardModifiers());
        EXPECT_EQ(window.currentPage(), page) << key.toCombined();
    }
    // The window stands on page 3 here, a page the shorter report does not have.
    window.reset(GoodsLines(1));
    EXPECT_EQ(window.pageCount(), 1);
    EXPECT_EQ(window.currentPage(), 1);
}

TEST_F(Preview, SavesTheReportAsPdf)
{
    ScriptedPrompter prompter;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("消费单.pdf"));
    TVelaPreview& window = Shown(TxfdreportForm({{QStringLiteral("晴岚汽车俱乐部"), {}, {}}, {}, {}, {}, {}, 1}));
    // Read before saving, since a save moves the proposed folder to the one saved to.
    const QString proposedFolder = QFileInfo(ProposedSavePath(QStringLiteral("x.pdf"))).absolutePath();
    // The click below does not return until the file dialog closes, so the answer to the dialog
    // has to be queued first.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Proposed where the program's other files are saved, not in its working folder.
        EXPECT_EQ(dialog->directory().absolutePath(), proposedFolder);
        dialog->selectFile(path);
        // QFileDialog makes its own accept protected; called through QDialog, the virtual call
        // still reaches it.
        QMetaObject::invokeMethod(dialog, &QDialog::accept);
    });
    Click(window, QStringLiteral("保存为PDF"));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_EQ(prompter.texts(), QStringList{"PDF文件保存成功！"});
    // PDF pages are whole points of about 0.35 mm, so rounding can shift the height by up to 0.18
    // mm.
    EXPECT_NEAR(PdfPageSizeMm(path).height(), 64, 0.2);
    EXPECT_EQ(ProposedSavePath(QStringLiteral("x.pdf")), dir.filePath(QStringLiteral("x.pdf")))
        << "the next file is proposed in the folder saved to";
}

TEST_F(Preview, PreviewReportReturnsWhenTheWindowIsClosed)
{
    bool wasMaximised = false;
    // The preview call below blocks until the window closes, so the closing is queued beforehand.
    // The window state is read first, while the window is still open.
    QTimer::singleShot(0, [&] {
        TVelaPreview& window = Window<TVelaPreview>();
        wasMaximised = window.windowState().testFlag(Qt::WindowMaximized);
        Click(window, QStringLiteral("关闭"));
    });
    PreviewReport(SampleStatisticsReport(StatisticsLayout::ThycztjreportForm));
    EXPECT_TRUE(wasMaximised);
    // The preview is the registry's window, made once and kept for the next report.
    ASSERT_EQ(WindowRegistry::instance().all().size(), 1);
    EXPECT_EQ(WindowRegistry::instance().all().at(0), &Window<TVelaPreview>());
    EXPECT_FALSE(Window<TVelaPreview>().isVisible());
}

TEST_F(Preview, DrawsTheReportUnderTheWaitCursor)
{
    TVelaPreview& window = Shown(GoodsLines(1));
    QList<Qt::CursorShape> whileDrawing;
    // Connected after the first report is shown, so only the drawing caused by the reset is
    // recorded. An arrow in the list stands for no override cursor.
    QObject::connect(window.findChild<QPrintPreviewWidget*>(), &QPrintPreviewWidget::paintRequested, &window, [&] {
        whileDrawing << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    });
    window.reset(GoodsLines(100));
    // One entry also means that a reset draws the report just once.
    EXPECT_EQ(whileDrawing, QList<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A thousand rows lay out and reach the screen well inside a second; ten
// thousand still open without the window hanging.
TEST_F(Preview, LargeReportsOpenQuickly)
{
    if (!kTimingGuardsApply)
        GTEST_SKIP() << kTimingGuardsSkipped;
    for (int rows : {1000, 10000}) {
        const ReportDocument doc = GoodsLines(rows);
        // The print font's copy is made once for the user, at the first report ever: not part of a preview.
        PrintFontFamily(doc.fontFamily);
        // Started after the rows are built and the font is ready, so only opening the preview is
        // timed.
        QElapsedTimer clock;
        clock.start();
        TVelaPreview& window = Shown(doc);
        // Paints at once instead of waiting for the event loop, so the time includes the first
        // page on screen.
        window.repaint();
        const qint64 elapsed = clock.elapsed();
        QElapsedTimer layoutClock;
        layoutClock.start();
        // Lays the same report out again on its own, to show in the output how much of the time is
        // layout; no limit is set on it.
        const ReportRenderer renderer(doc);
        std::cout << "layout alone " << layoutClock.elapsed() << " ms; ";
        std::cout << rows << " rows: " << window.pageCount() << " pages, first page shown after " << elapsed
                  << " ms\n";
        RecordProperty("ms_for_" + std::to_string(rows) + "_rows", int(elapsed));
        EXPECT_EQ(window.currentPage(), 1);
        EXPECT_LT(elapsed, rows == 1000 ? 1000 : 15000);
    }
}
