/*
 * Drives the statistics windows as an operator would, through focus, keys, clicks and the tabs of
 * their pages, and checks the rights, lists, printing, export and chart behind them. A test first
 * registers with WhenOpen what to do in a window and then opens it; the callback works on the open
 * window and leaves its findings in local variables, which the test checks once the opening call
 * has returned. The toolbar test is the exception for the hub, which it has to wait for. The
 * seeded records supply the expected counts and sums.
 */
#include "program_folder.h"
#include "scripted_prompter.h"
#include "statistics_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "app/operators.h"
#include "app/permissions.h"
#include "app/statistics_windows.h"
#include "statistics/CardRangeStatisticsForm.h"
#include "statistics/StatisticsPage.h"
#include "statistics/ThyqktjForm.h"
#include "statistics/ThyxftjForm.h"
#include "statistics/TkcsptjForm.h"
#include "statistics/TspxftjForm.h"
#include "statistics/TtjbbForm.h"
#include "statistics/TygtctjForm.h"
#include "statistics/TzhtjForm.h"
#include "store/session.h"
#include "ui/TVelaPreview.h"
#include "ui/data_grid.h"
#include "ui/save_file_dialog.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own seeded program folder and prompter, while the session is shared by the
// whole process.
class StatisticsWindows : public ::testing::Test {
protected:
    StatisticsWindows() { SeedStatisticsRecords(folder.db()); }
    // Some tests switch the operator to one without rights. The session outlives the fixture, so
    // the super user is put back here, even after a failed assertion; otherwise later tests would
    // be refused their windows.
    ~StatisticsWindows() override { CurrentSession().CurrentOperator = QStringLiteral("超级用户"); }

    ProgramFolder folder;
    // Collects the messages the windows raise, so a test can compare their text and icon, and an
    // empty list shows that nothing was told.
    ScriptedPrompter prompter;
};

// Every window the hub opens, by its function name, with what the test does while it is open.
struct HubWindow {
    QString name;
    // Registers the callback for the next opening of this window; call it before
    // OpenStatisticsWindow.
    std::function<void(std::function<void(QWidget&)>)> whenOpen;
};

// Hides the window's class behind a callback on QWidget, so that one loop can go through windows
// of different types. T must derive from QWidget.
template <class T> HubWindow Hub(const char* name)
{
    return {QString::fromUtf8(name), [](std::function<void(QWidget&)> look) {
                WhenOpen<T>([look](T& window) { look(window); });
            }};
}

// The order counts: the rights test compares these names with TtjbbForm::FunctionNames() as a
// list, so a window added to the hub must be added here at the same place.
QList<HubWindow> HubWindows()
{
    return {Hub<ThyqktjForm>("会员情况统计"), Hub<ThyxftjForm>("会员消费统计"), Hub<ThycztjForm>("会员充值统计"),
            Hub<TdhsptjForm>("兑换商品统计"), Hub<TkcsptjForm>("库存商品统计"), Hub<TspxftjForm>("商品消费统计"),
            Hub<TzhtjForm>("综合统计"),       Hub<TygtctjForm>("员工提成统计")};
}

// The page shown by a statistics window.
StatisticsPage* PageOf(QWidget& window)
{
    // The cast is unchecked, so the window passed in must be a StatisticsWindow. The result can be
    // null for a tab without a StatisticsPage, which the Tab test skips.
    return static_cast<StatisticsWindow&>(window).currentPage();
}

} // namespace

// An operator without the rights is refused each window with its own
// message and nothing opens; the super user, who needs no right, opens each.
TEST_F(StatisticsWindows, TheHubRefusesEachWindowWithoutItsRightAndOpensItWithIt)
{
    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("收银员"), QStringLiteral("1"), QStringLiteral("1")));
    // Makes sure the loops below cover exactly the windows the hub offers.
    ASSERT_EQ(TtjbbForm::FunctionNames(), [] {
        QStringList names;
        for (const HubWindow& window : HubWindows())
            names << window.name;
        return names;
    }());
    CurrentSession().CurrentOperator = QStringLiteral("收银员");
    for (const HubWindow& window : HubWindows()) {
        // Emptied for each window, so the comparison below also proves that there was one message
        // and no more.
        prompter.messages.clear();
        OpenStatisticsWindow(window.name);
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("对不起，您无权进行%1操作！").arg(window.name)});
        // value(0) gives a default message when the list is empty, so a missing refusal fails the
        // test without an access out of range.
        EXPECT_EQ(prompter.messages.value(0).icon, MessageIcon::Error);
    }
    CurrentSession().CurrentOperator = QStringLiteral("超级用户");
    prompter.messages.clear();
    for (const HubWindow& window : HubWindows()) {
        bool opened = false;
        window.whenOpen([&opened](QWidget& shown) {
            opened = true;
            QTest::qWait(20);
            // Every page fits a counter screen of 1024 × 768.
            auto* pages = shown.findChild<QTabWidget*>(QStringLiteral("pages"));
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                EXPECT_LE(shown.minimumSizeHint().width(), 1024) << pages->tabText(page).toStdString();
                EXPECT_LE(shown.minimumSizeHint().height(), 740) << pages->tabText(page).toStdString();
            }
            // Back to the first page, so that the picture shows the same page of each window.
            pages->setCurrentIndex(0);
            shown.resize(1024, 768);
            shown.grab().save(GalleryFile((shown.objectName() + QStringLiteral("_1024x768")).toUtf8().constData()));
        });
        OpenStatisticsWindow(window.name);
        // The callback has run by the time the opening call returns; a window that never appeared
        // leaves the flag false.
        EXPECT_TRUE(opened) << window.name.toStdString();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join(u'/').toStdString();
    }
}

// In every list of every statistics window, once it shows rows, Tab and
// Shift+Tab leave the list at once, and Tab from the list reaches the page's
// "打印" within a few presses.
TEST_F(StatisticsWindows, TabAndShiftTabLeaveEveryListOfEveryWindow)
{
    int listsWithRows = 0;
    for (const HubWindow& window : HubWindows()) {
        window.whenOpen([&listsWithRows](QWidget& shown) {
            auto* tabs = shown.findChild<QTabWidget*>(QStringLiteral("pages"));
            for (int index = 0; index < tabs->count(); ++index) {
                tabs->setCurrentIndex(index);
                StatisticsPage* page = PageOf(shown);
                if (!page)
                    continue;
                // Fills the lists first: a grid without rows has no cells for Tab to move through
                // and would prove nothing.
                page->runQuery();
                for (DataGrid* grid : {page->grid(), page->detailGrid()}) {
                    // A page may have no detail grid, and a hidden or empty grid is passed over.
                    if (!grid || !grid->isVisible() || grid->model()->rowCount() == 0)
                        continue;
                    ++listsWithRows;
                    const std::string where = (page->title() + u'/' + grid->accessibleName()).toStdString();
                    grid->setFocus();
                    PressKey(Qt::Key_Tab);
                    EXPECT_NE(Focused(), grid) << where;
                    grid->setFocus();
                    // Qt reports Shift+Tab as Key_Backtab, so that is the key sent.
                    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
                    EXPECT_NE(Focused(), grid) << where;
                    const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
                    const auto print = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* button) {
                        return button->accessibleName() == QStringLiteral("打印");
                    });
                    if (print == buttons.end())
                        continue;
                    grid->setFocus();
                    // The limit of 20 presses ends the loop when focus circles without reaching
                    // the button; the expectation below then fails.
                    for (int i = 0; i < 20 && Focused() != *print; ++i)
                        PressKey(Qt::Key_Tab);
                    EXPECT_EQ(Focused(), *print) << where;
                }
            }
        });
        OpenStatisticsWindow(window.name);
    }
    // Guards against the skips above: if the queries returned nothing, the test would otherwise
    // pass without having tried a single list.
    EXPECT_GE(listsWithRows, 8);
}

// The hub with the keyboard alone: Tab to a button, Enter opens its window.
TEST_F(StatisticsWindows, TheHubAndAPageWorkWithTheKeyboardAlone)
{
    bool queried = false;
    WhenOpen<TtjbbForm>([&queried](TtjbbForm& hub) {
        hub.grab().save(GalleryFile("TtjbbForm"));
        ButtonNamed(&hub, "会员充值统计")->setFocus();
        // Registered before Return is pressed, because that key press opens the window.
        WhenOpen<ThycztjForm>([&queried](ThycztjForm& window) {
            // From the card field: type, Tab to "查询", Enter.
            QLineEdit* card = FieldNamed(&window, "会员卡号：");
            card->setFocus();
            QTest::keyClicks(card, QStringLiteral("1203"));
            QPushButton* query = ButtonNamed(&window, "查询");
            for (int i = 0; i < 5 && Focused() != query; ++i)
                PressKey(Qt::Key_Tab);
            // A failed assertion leaves only this callback; queried then stays false and the check
            // after the hub has closed fails as well.
            ASSERT_EQ(Focused(), query);
            PressKey(Qt::Key_Return);
            // Card 1203 has a single recharge among the seeded records, the one of 500.
            EXPECT_EQ(PageOf(window)->list().rowCount(), 1);
            queried = true;
            PressKey(Qt::Key_Escape);
        });
        PressKey(Qt::Key_Return);
    });
    OpenStatisticsHub();
    EXPECT_TRUE(queried);
    EXPECT_FALSE(DM().ADOQ_hycz.isOpen()) << "leaving the window closes its list";
}

// Printing after narrowing prints the rows the list shows and counts only
// them; the detail grid follows the summary row chosen.
TEST_F(StatisticsWindows, PrintingAfterNarrowingPrintsOnlyTheRowsShown)
{
    // Starts at -1, so a preview that never opened cannot pass for an empty report.
    int printedRows = -1;
    QStringList summaryLines;
    WhenOpen<ThyxftjForm>([&](ThyxftjForm& window) {
        StatisticsPage* summary = PageOf(window);
        // B1, B2 and B3; B4 and B5 lie just outside the day.
        EXPECT_EQ(summary->list().rowCount(), 3);
        EXPECT_EQ(summary->detailGrid()->view()->rowCount(), 1) << "the goods of the first bill";
        auto* state = FindNamed<QComboBox>(&window, QStringLiteral("结帐状态："));
        state->setCurrentText(QStringLiteral("已结帐"));
        Click(summary, "查询");
        // B2 is 挂单 and drops out, leaving B1 and B3: 80.00 + 100.25 = 180.25.
        EXPECT_EQ(summary->list().rowCount(), 2);
        const QString totals = summary->findChild<QLabel*>(QStringLiteral("totals"))->text();
        EXPECT_TRUE(totals.startsWith(QStringLiteral("记录数：2"))) << totals.toStdString();
        EXPECT_TRUE(totals.contains(QStringLiteral("消费金额合计：180.25"))) << totals.toStdString();
        // Row 1 is now B3, whose two lines replace the single line of B1 in the detail grid.
        summary->grid()->setCurrentIndex(summary->list().index(1, 1));
        EXPECT_EQ(summary->detailGrid()->view()->rowCount(), 2) << "the goods of B3";
        WhenOpen<TVelaPreview>([&](TVelaPreview& preview) {
            printedRows = int(preview.document().rows.size());
            // A summary item holds either one text or a row of cells. Cells are joined with "|",
            // so empty ones remain visible: in the total row expected below, 180.25 is the fifth
            // cell.
            for (const ReportBandItem& item : preview.document().summary)
                summaryLines << (item.text.isEmpty() ? item.cells.join(u'|') : item.text);
            preview.grab().save(GalleryFile("TVelaPreview_ThyxfhzreportForm"));
        });
        Click(summary, "打印");
    });
    Window<ThyxftjForm>().Open();
    EXPECT_EQ(printedRows, 2);
    EXPECT_TRUE(summaryLines.contains(QStringLiteral("记录数：2")));
    EXPECT_TRUE(summaryLines.contains(QStringLiteral("合计：||||180.25|2|18|180.25|0.00|0.00"))) << summaryLines.join(u'\n').toStdString();
}

// "导出" writes the shown list where the operator chose; a folder that is
// not there is told.
TEST_F(StatisticsWindows, ExportWritesTheShownListAndTellsAFileItCannotWrite)
{
    QTemporaryDir out;
    const QString good = out.filePath(QStringLiteral("库存.csv"));
    // The folder 没有 is never created in the temporary directory, so writing there has to fail.
    const QString bad = out.filePath(QStringLiteral("没有/库存.xlsx"));
    WhenOpen<TkcsptjForm>([&](TkcsptjForm& window) {
        // Each answer serves one dialog and must be set before the click that opens it.
        AnswerNextSaveDialog(good);
        Click(PageOf(window), "导出");
        AnswerNextSaveDialog(bad);
        Click(PageOf(window), "导出");
    });
    Window<TkcsptjForm>().Open();
    ASSERT_TRUE(QFile::exists(good));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("0001,洗车液,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("商品类别：所有类别")));
    // Stops here unless both exports reported, since the next lines index the messages in the
    // order of the clicks.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("导出成功，共 1 条记录")));
    EXPECT_EQ(prompter.messages[1].text.left(6), QStringLiteral("不能写入文件"));
    EXPECT_EQ(prompter.messages[1].icon, MessageIcon::Error);
}

// The chart by birth year: one bar per year and one for no birth date, each
// its own colour, with its count shown.
TEST_F(StatisticsWindows, TheChartShowsABarOfItsOwnColourPerYear)
{
    QStringList bars;
    QSet<QRgb> colours;
    WhenOpen<ThyqktjForm>([&](ThyqktjForm& window) {
        window.findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(1);
        FindNamed<QComboBox>(&window, QStringLiteral("显示内容："))->setCurrentText(QStringLiteral("按出生日期"));
        Click(&window, "统计");
        for (QAbstractSeries* series : window.chart()->series())
            for (QBarSet* set : static_cast<QBarSeries*>(series)->barSets()) {
                // Each bar is a set of its own, with its label and count in the set; the colours
                // are gathered in a QSet, where equal ones would merge and make it smaller than
                // two.
                bars << QStringLiteral("%1=%2").arg(set->label()).arg(set->at(0));
                colours << set->color().rgb();
            }
        EXPECT_EQ(window.chart()->title(), QStringLiteral("按出生日期"));
        window.resize(1024, 768);
        QTest::qWait(50);
        window.grab().save(GalleryFile("ThyqktjForm_chart"));
    });
    Window<ThyqktjForm>().Open();
    // 0012, 1203 and 5555 were all born in 1980; the walk-in card 0000 has no birth date and makes
    // the 未填 bar.
    EXPECT_EQ(bars, (QStringList{"1980=3", "未填=1"}));
    EXPECT_EQ(colours.size(), 2);
    EXPECT_TRUE(Window<ThyqktjForm>().chart()->series().isEmpty()) << "leaving discards the series";
}

// The toolbar button "统计报表" opens the hub; the consumption mode's
// "会员统计" opens the member situation without asking for a right.
TEST_F(StatisticsWindows, TheToolbarOpensTheHubAndTheMemberButtonTheMemberSituation)
{
    TmainForm& main = Window<TmainForm>();
    QAction* statistics = nullptr;
    for (QAction* action : main.findChild<QToolBar*>(QStringLiteral("toolBar"))->actions())
        if (action->iconText() == QStringLiteral("统计报表"))
            statistics = action;
    // Ends the test before a null action could be triggered.
    ASSERT_TRUE(statistics);
    bool hub = false;
    statistics->trigger();
    WhenOpen<TtjbbForm>([&hub](TtjbbForm&) { hub = true; });
    // The hub appears only after trigger() has returned, so the event loop must run until the
    // callback has been called or the time is up.
    EXPECT_TRUE(QTest::qWaitFor([&hub] { return hub; }, kWindowWaitMs));

    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("收银员"), QStringLiteral("1"), QStringLiteral("1")));
    // This operator has been granted no right, so a window that opens without a message shows that
    // none was asked for.
    CurrentSession().CurrentOperator = QStringLiteral("收银员");
    bool members = false;
    // All four seeded members are listed, the walk-in card included.
    WhenOpen<ThyqktjForm>([&members](ThyqktjForm& window) { members = window.pages().first()->list().rowCount() == 4; });
    main.findChild<QPushButton*>(QStringLiteral("leftButton2"))->click();
    EXPECT_TRUE(members);
    EXPECT_TRUE(prompter.messages.isEmpty());
}
