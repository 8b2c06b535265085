#include "program_folder.h"

#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "reports/statistics_layouts.h"
#include "ui/TVelaPreview.h"
#include "ui/data_grid.h"
#include "ui/draw_list_cell.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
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
    // The pages as the operator meets them on a counter screen: shown, so
    // that each opens its lists.
    TmainForm& main = Window<TmainForm>();
    main.resize(1024, 768);
    main.show();
    for (int page = 0; page < 9; ++page) {
        main.showPage(page);
        main.grab().save(out + QStringLiteral("/TmainForm_page%1.png").arg(page));
    }
    main.hide();
}

namespace {

// What a counter's lists hold at their longest: a full address, an amount
// of five figures, a bill at midnight beside one later that day.
void SeedLongValues(Database& db)
{
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[加入日期],[会员姓名],[车牌号码],[优惠方式],"
                                    "[会员卡等级],[联系地址],[联系电话],[卡内余额],[累计消费],[会员积分],[当前状态]) "
                                    "values(:hykh,:jrrq,:hyxm,:cphm,:yhfs,:hykdj,:lxdz,:lxdh,:knye,:ljxf,:hyjf,:dqzt)"),
                     {{QStringLiteral("hykh"), QStringLiteral("88886666555544443333")},
                      {QStringLiteral("jrrq"), QDate(2026, 12, 1)},
                      {QStringLiteral("hyxm"), QStringLiteral("欧阳晓明")},
                      {QStringLiteral("cphm"), QStringLiteral("粤B·D12345")},
                      {QStringLiteral("yhfs"), QStringLiteral("不优惠")},
                      {QStringLiteral("hykdj"), QStringLiteral("普通会员")},
                      {QStringLiteral("lxdz"), QStringLiteral("深圳市南山区科技园南区高新南七道")},
                      {QStringLiteral("lxdh"), QStringLiteral("13800138000")},
                      {QStringLiteral("knye"), 98765.43},
                      {QStringLiteral("ljxf"), 123456.78},
                      {QStringLiteral("hyjf"), 123456},
                      {QStringLiteral("dqzt"), QStringLiteral("可用")}});
    for (const QDateTime& at : {QDateTime(QDate(2026, 12, 20), QTime(0, 0)), QDateTime(QDate(2026, 12, 20), QTime(0, 2))})
        db.ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],"
                                        "[消费金额],[所得积分],[操作员]) values(:xfbh,:hykh,:hyxm,:hykdj,:xfrq,:xfje,:sdjf,:czy)"),
                         {{QStringLiteral("xfbh"), at.toString(QStringLiteral("yyyyMMddHHmm"))},
                          {QStringLiteral("hykh"), QStringLiteral("88886666555544443333")},
                          {QStringLiteral("hyxm"), QStringLiteral("欧阳晓明")},
                          {QStringLiteral("hykdj"), QStringLiteral("普通会员")},
                          {QStringLiteral("xfrq"), at},
                          {QStringLiteral("xfje"), 12345.67},
                          {QStringLiteral("sdjf"), 12345},
                          {QStringLiteral("czy"), QStringLiteral("超级用户")}});
}

// The shown columns of a grid that cut their title or the text of a row in
// view, with what they cut; and whether the columns that do not fit can be
// scrolled to.
QStringList ClippedColumns(const DataGrid& grid)
{
    QStringList clipped;
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return clipped;
    const int firstRow = std::max(grid.rowAt(0), 0);
    const int lastRow = grid.rowAt(grid.viewport()->height() - 1) >= 0 ? grid.rowAt(grid.viewport()->height() - 1)
                                                                       : model->rowCount() - 1;
    int columnsWidth = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        columnsWidth += grid.columnWidth(c);
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (grid.horizontalHeader()->sectionSizeHint(c) > grid.columnWidth(c))
            clipped << title;
        for (int row = firstRow; row <= lastRow; ++row) {
            const QString text = model->index(row, c).data().toString();
            if (DrawListCell::clips(grid.fontMetrics(), text, grid.columnWidth(c)))
                clipped << title + QStringLiteral(": ") + text;
        }
    }
    if (columnsWidth > grid.viewport()->width() && grid.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        clipped << QStringLiteral("(the columns go past the grid and it does not scroll)");
    return clipped;
}

// Where the windows as they stand at 1024×768 are kept, to be looked at.
QString GalleryFolder()
{
    return qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/gallery");
}

QStringList ClippedColumnsIn(const QWidget& window)
{
    QStringList clipped;
    for (const DataGrid* grid : window.findChildren<DataGrid*>())
        if (grid->isVisible())
            for (const QString& column : ClippedColumns(*grid))
                clipped << grid->objectName() + QStringLiteral(" ") + column;
    return clipped;
}

} // namespace

// On a counter screen of 1024×768 every list shows the title and the rows in
// view of each of its columns whole, with the longest values a shop keeps.
TEST(Gallery, EveryListShowsItsColumnsWholeAt1024By768)
{
    ProgramFolder folder;
    SeedLongValues(folder.db());
    CreateAllWindows();
    QDir().mkpath(GalleryFolder() + QStringLiteral("/1024"));
    const QSize screen(1024, 768);
    for (QWidget* window : WindowRegistry::instance().all()) {
        if (window->objectName() == QStringLiteral("TmainForm"))
            continue;
        window->ensurePolished();
        window->resize(window->sizeHint().boundedTo(screen).expandedTo(window->minimumSize()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
        EXPECT_EQ(ClippedColumnsIn(*window), QStringList()) << window->objectName().toStdString();
        window->grab().save(GalleryFolder() + QStringLiteral("/1024/") + window->objectName() + QStringLiteral(".png"));
        window->hide();
    }
    TmainForm& main = Window<TmainForm>();
    main.resize(screen);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (int page = 0; page < 9; ++page) {
        main.showPage(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(ClippedColumnsIn(main), QStringList()) << "page " << page;
        main.grab().save(GalleryFolder() + QStringLiteral("/1024/TmainForm_page%1.png").arg(page));
    }
    main.hide();
}
