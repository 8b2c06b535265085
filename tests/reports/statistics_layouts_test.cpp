/*
 * Runs the statistics layouts over small hand-made records and compares the printed titles,
 * headers, first row and summary with a table of expected texts. Further tests cover the printing
 * time, empty lists and a list of 3000 rows spread over many pages. Records reach StatisticsReport
 * as field names mapped to QVariants, and the document it returns is then given to ReportRenderer
 * for the checks on paging, paper and ink.
 */
#include "report_samples.h"
#include "reports/statistics_layouts.h"
#include "store/money.h"
#include "ui/report_renderer.h"

#include <gtest/gtest.h>

namespace {

// Shared by the tests that need headings. A layout prints just the parts it has a line for: the
// stock list shows none of them, while the reminder list shows the printing time and no day range.
const StatisticsHeadings kHeadings{QStringLiteral("所有类型"), DayRangeText("2024-03-01", "2024-03-31"),
                                   QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10))};
// The text expected from DayRangeText for the two days in kHeadings, written out so that the
// wording of the range is checked as well.
const QString kRange = QStringLiteral("2024-03-01 至 2024-03-31");

// Builds one record from pairs of field name and value. The names are Chinese literals and so are
// read as UTF-8. A field that is left out is simply absent from the record, which many of the
// second rows below make use of.
ReportRecord Record(std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    ReportRecord record;
    for (const auto& [field, value] : fields)
        record.insert(QString::fromUtf8(field), value);
    return record;
}

// Wraps a Money in a QVariant, so that the cases can mix amounts of that type with plain doubles.
// The text has to parse, since the result is unwrapped without a check.
QVariant Yuan(const char* text)
{
    return QVariant::fromValue(Money::fromText(QString::fromLatin1(text)).value());
}

// Flattens a band to one string per item, with cells joined by '|' so that empty cells keep their
// place in the comparison.
QStringList Texts(const QList<ReportBandItem>& band)
{
    QStringList texts;
    for (const auto& item : band)
        texts << (item.kind == ReportBandItem::Kind::Cells ? item.cells.join(QLatin1Char('|')) : item.text);
    return texts;
}

// Collects the column titles in printing order, so a swapped pair of columns fails the comparison.
QStringList Headers(const ReportDocument& doc)
{
    QStringList titles;
    for (const auto& column : doc.columns)
        titles << column.title;
    return titles;
}

// One layout with its input and everything it is expected to print. The title, headers and summary
// are compared in full, but of the rows just the first has its cells compared; the others are
// there for the totals and the record count.
struct LayoutCase {
    StatisticsLayout layout;
    QStringList title;
    QString headers; // joined by ','
    QList<ReportRecord> rows;
    QString firstRow; // printed cells joined by '|'
    // One entry per summary item. A totals row starts with 合计： and has one '|' between columns, so
    // 合计：|||5.5|165.00 has its sums in the fourth and fifth columns.
    QStringList summary;
};

// These lists print the full time, 2024-03-05 12:30:45, where the receipts shorten the year and
// drop the seconds.
const QDateTime kSale(QDate(2024, 3, 5), QTime(12, 30, 45));

QList<LayoutCase> Cases()
{
    using L = StatisticsLayout;
    const QString card = QStringLiteral("会员卡号");
    // The first record of a case fills the printed columns; the second is often sparse and shows
    // that missing fields add nothing to a total. In the consumption summary 127.75 - 30 = 97.75,
    // the points are 12 - 3 = 9, and the cash stays 27.75 because the second record has none.
    // Values come in mixed types on purpose of coverage: amounts as Money or double, dates as
    // QDate, QDateTime or text. Columns that show a day drop the time, so 2023-05-01 00:00:00
    // prints as 2023-05-01.
    return {
        {L::ThyqktjreportForm,
         {"会员情况统计表"},
         "会员卡号,加入日期,会员姓名,车牌号码,会员等级,卡内余额,累计消费,会员积分,剩余次数,联系电话",
         {Record({{"会员卡号", "0012"}, {"加入日期", "2023-05-01 00:00:00"}, {"会员姓名", "张三"},
                  {"车牌号码", "浙A12345"}, {"会员卡等级", "普通会员"}, {"卡内余额", 250.5},
                  {"累计消费", Yuan("1200")}, {"会员积分", 120}, {"剩余次数", 3}, {"联系电话", "13800000000"}}),
          Record({{"会员卡号", "0013"}, {"会员姓名", "李四"}, {"卡内余额", 0.0}})},
         "0012|2023-05-01|张三|浙A12345|普通会员|250.50|1200.00|120|3|13800000000",
         {"记录数：2"}},
        {L::ThyxfhzreportForm,
         {"会员消费汇总表", "会员类型：所有类型", "消费日期：" + kRange},
         "会员卡号,会员姓名,会员等级,消费时间,消费金额,消费次数,所得积分,储值卡,现金,信用卡",
         {Record({{"会员卡号", "0012"}, {"会员姓名", "张三"}, {"会员卡等级", "普通会员"}, {"消费日期", kSale},
                  {"消费金额", Yuan("127.75")}, {"消费次数", 0}, {"所得积分", 12}, {"储值卡", Yuan("100")},
                  {"现金", Yuan("27.75")}, {"信用卡", Yuan("0")}}),
          // a return: negative amounts and points
          Record({{"会员卡号", "0013"}, {"会员姓名", "李四"}, {"消费日期", "2024-03-06 09:00:00"},
                  {"消费金额", -30.0}, {"消费次数", 2}, {"所得积分", -3}, {"储值卡", -30.0}})},
         "0012|张三|普通会员|2024-03-05 12:30:45|127.75|0|12|100.00|27.75|0.00",
         {"合计：||||97.75|2|9|70.00|27.75|0.00", "记录数：2"}},
        {L::ThyxfmxreportForm,
         {"会员消费明细表", "会员类型：所有类型", "消费日期：" + kRange},
         "会员卡号,会员姓名,消费日期,商品编号,商品名称,单价,数量,折扣率,折后金额",
         {Record({{"会员卡号", "0012"}, {"会员姓名", "张三"}, {"消费日期", kSale}, {"商品编号", "001"},
                  {"商品名称", "精致洗车"}, {"单价", Yuan("30")}, {"数量", 1.5}, {"折扣率", 0.9},
                  {"折后金额", Yuan("40.5")}}),
          Record({{"数量", -1.0}, {"折后金额", Yuan("-85.5")}})},
         "0012|张三|2024-03-05 12:30:45|001|精致洗车|30.00|1.5|0.9|40.50",
         {"合计：||||||0.5||-45.00", "记录数：2"}},
        {L::ThyxfphreportForm,
         {"会员消费排行表", "会员类型：所有类型", "消费日期：" + kRange},
         "会员卡号,会员姓名,加入日期,优惠方式,会员卡等级,会员积分,消费次数,消费总额",
         {Record({{"会员卡号", "0012"}, {"会员姓名", "张三"}, {"加入日期", QDate(2023, 5, 1)}, {"优惠方式", "不优惠"},
                  {"会员卡等级", "普通会员"}, {"会员积分", 120}, {"消费次数", 3}, {"消费总额", Yuan("300")}}),
          Record({{"消费次数", 2}, {"消费总额", Yuan("150.25")}})},
         "0012|张三|2023-05-01|不优惠|普通会员|120|3|300.00",
         {"合计：||||||5|450.25", "记录数：2"}},
        {L::ThygzcxreportForm,
         {"会员挂帐统计表", "消费日期：" + kRange},
         "挂帐单号,挂帐时间,挂帐金额,会员卡号,会员姓名,联系电话,联系地址",
         {Record({{"挂帐单号", "20240305001"}, {"挂帐时间", kSale}, {"挂帐金额", 88.8}, {"会员卡号", "0012"},
                  {"会员姓名", "张三"}, {"联系电话", "13800000000"}, {"联系地址", "文三路 88 号"}}),
          Record({{"挂帐金额", 11.2}})},
         "20240305001|2024-03-05 12:30:45|88.80|0012|张三|13800000000|文三路 88 号",
         {"金额合计：100.00", "记录数：2"}},
        {L::ThycztjreportForm,
         {"会员充值统计表", "充值时间：" + kRange},
         "会员卡号,会员姓名,会员等级,交费日期,交费金额,优惠金额,操作员",
         {Record({{"会员卡号", "0012"}, {"会员姓名", "张三"}, {"会员卡等级", "普通会员"}, {"交费日期", kSale},
                  {"交费金额", Yuan("100")}, {"优惠金额", Yuan("20")}, {"操作员", "超级用户"}}),
          Record({{"交费金额", Yuan("200")}, {"优惠金额", Yuan("-10")}})},
         "0012|张三|普通会员|2024-03-05 12:30:45|100.00|20.00|超级用户",
         {"合计：||||300.00|10.00|", "记录数：2"}},
        {L::TdhsptjreportForm,
         {"兑换商品统计表", "兑换时间：" + kRange},
         "会员卡号,会员姓名,兑换日期,商品编号,商品名称,兑换数量,兑换分数",
         {Record({{"会员卡号", "0012"}, {"会员姓名", "张三"}, {"兑换日期", "2024-03-05"}, {"商品编号", "L01"},
                  {"商品名称", "雨伞"}, {"兑换数量", 2}, {"兑换分数", 200}}),
          Record({{"兑换数量", 1}, {"兑换分数", 150}})},
         "0012|张三|2024-03-05|L01|雨伞|2|200",
         {"数量合计：3", "记录数：2"}},
        {L::TspkcreportForm,
         {"商品库存情况表"},
         "商品编号,商品名称,预售单价,进货单价,数量,库存总价,最低折扣,所属类别",
         {Record({{"商品编号", "001"}, {"商品名称", "玻璃水"}, {"预售单价", Yuan("25")}, {"进货单价", Yuan("20")},
                  {"数量", 10.0}, {"库存总价", 200.0}, {"最低折扣", 0.8}, {"所属类别", "用品类"}}),
          Record({{"数量", -2.0}, {"库存总价", -40.0}})}, // stock may go negative
         "001|玻璃水|25.00|20.00|10|200.00|0.8|用品类",
         {"合计：||||8|160.00||", "记录数：2"}},
        {L::TspjthreportForm,
         {"商品进退货情况表", "统计时间：" + kRange},
         "商品编号,商品名称,进价,售价,进货数量,进货总价,所属类别,操作员",
         {Record({{"商品编号", "001"}, {"商品名称", "玻璃水"}, {"进价", Yuan("20")}, {"售价", Yuan("25")},
                  {"进货数量", 10.0}, {"进货总价", 200.0}, {"所属类别", "用品类"}, {"操作员", "小王"}}),
          Record({{"进货数量", -2.0}, {"进货总价", -40.0}})}, // a return to the supplier nets against goods in
         "001|玻璃水|20.00|25.00|10|200.00|用品类|小王",
         {"合计：||||8|160.00||", "记录数：2"}},
        {L::TspxfhzreportForm,
         {"商品消费汇总表", "统计时间：" + kRange},
         "商品编号,商品名称,所属类别,消费数量,合计金额",
         {Record({{"商品编号", "001"}, {"商品名称", "精致洗车"}, {"所属类别", "服务类"}, {"消费数量", 3.0},
                  {"合计金额", 90.0}}),
          Record({{"消费数量", 2.5}, {"合计金额", 75.0}})},
         "001|精致洗车|服务类|3|90.00",
         {"合计：|||5.5|165.00", "记录数：2"}},
        {L::TspxfmxreportForm,
         {"商品消费明细表", "统计时间：" + kRange},
         "消费日期,商品编号,商品名称,单价,数量,折扣率,折后金额,操作员",
         {Record({{"消费日期", kSale}, {"商品编号", "001"}, {"商品名称", "精致洗车"}, {"单价", Yuan("30")},
                  {"数量", 0.1}, {"折扣率", 1.0}, {"折后金额", Yuan("3")}, {"操作员", "小王"}}),
          Record({{"数量", 0.2}, {"折后金额", Yuan("6")}})}, // 0.1 + 0.2 adds to exactly 0.3
         "2024-03-05 12:30:45|001|精致洗车|30.00|0.1|1|3.00|小王",
         {"合计：||||0.3||9.00|", "记录数：2"}},
        {L::TygtctjreportForm,
         {"员工提成统计表", "统计时间：" + kRange},
         "员工姓名,服务总额,提成金额",
         {Record({{"员工姓名", "小王"}, {"服务总额", Yuan("160")}, {"提成金额", Yuan("16")}}),
          Record({{"员工姓名", "小李"}, {"服务总额", Yuan("90")}, {"提成金额", Yuan("15")}})},
         "小王|160.00|16.00",
         {"合计：|250.00|31.00", "记录数：2"}},
        {L::TdqtxreportForm,
         {"到期提醒统计", "打印时间：2024-03-05 08:09:10"},
         "会员卡号,会员姓名,提醒名称,提醒时间,联系电话,联系地址,提醒备注",
         {Record({{"会员卡号", "0012"}, {"会员姓名", "张三"}, {"提醒名称", "保险到期"},
                  {"提醒时间", "2024-03-06 00:00:00"}, {"联系电话", "13800000000"}, {"联系地址", "文三路 88 号"},
                  {"提醒备注", "提前一周联系"}}),
          Record({{"会员卡号", "0013"}})},
         "0012|张三|保险到期|2024-03-06|13800000000|文三路 88 号|提前一周联系",
         {"记录数：2"}},
    };
}

} // namespace

TEST(StatisticsLayouts, PrintTheirTitlesColumnsAndTotals)
{
    const auto cases = Cases();
    // A layout added to AllStatisticsLayouts without a case here fails at this point.
    ASSERT_EQ(cases.size(), AllStatisticsLayouts().size());
    for (const auto& c : cases) {
        const ReportDocument doc = StatisticsReport(c.layout, kHeadings, c.rows);
        // Names the layout in any failure below, as the loop runs the same checks for each one.
        SCOPED_TRACE(doc.name.toStdString());
        EXPECT_EQ(Texts(doc.title), c.title);
        EXPECT_EQ(Headers(doc).join(QLatin1Char(',')), c.headers);
        // Stops before at(0) could read from a document with no rows.
        ASSERT_EQ(doc.rows.size(), c.rows.size());
        // Compares the cells as formatted text: in the detail list a price of 30 prints as 30.00,
        // a quantity of 1.5 as 1.5 and a discount of 0.9 as 0.9.
        EXPECT_EQ(doc.rows.at(0).join(QLatin1Char('|')), c.firstRow);
        EXPECT_EQ(Texts(doc.summary), c.summary);

        const ReportRenderer renderer(doc);
        EXPECT_EQ(renderer.pages().size(), 1);
        // The statistics print on upright A4, unlike the receipts with their roll.
        EXPECT_EQ(renderer.pageLayout().fullRect(QPageLayout::Millimeter).size(), QSizeF(210, 297));
        // Columns may be narrower than the printable width but must not exceed it, or the last one
        // would run into the margin.
        EXPECT_LE(doc.columnsWidthMm(), doc.paper.printableWidthMm());
        const QString pdf = WriteReportSample(doc);
        // A4 is 595.3 pt wide. Rounded to 595 pt it reads back as 209.9 mm, so the tolerance
        // covers the rounding.
        EXPECT_NEAR(PdfPageSizeMm(pdf).width(), 210, 0.2);
    }
}

TEST(StatisticsLayouts, AnUnsetPrintingTimeIsTheTimeOfPrinting)
{
    // The printed time has no fraction of a second: a report made at 08:09:10.7 prints :10, which
    // lies before a start taken at 10.6. Moving the start back a second allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Default headings leave the printing time unset, so the layout has to fill in the current
    // time. This layout is used because its second title line prints it.
    const ReportDocument doc = StatisticsReport(StatisticsLayout::TdqtxreportForm, {}, {});
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QString text = doc.title.at(1).text;
    ASSERT_TRUE(text.startsWith(QStringLiteral("打印时间："))) << text.toStdString();
    // The label 打印时间： is five characters long, its full-width colon included, so mid(5) leaves
    // just the time. A text that did not parse would give an invalid QDateTime.
    const QDateTime printedAt = QDateTime::fromString(text.mid(5), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    EXPECT_GE(printedAt, before) << text.toStdString();
    EXPECT_LE(printedAt, after) << text.toStdString();
}

TEST(StatisticsLayouts, EmptyListPrintsTitleHeadersAndZeroTotals)
{
    // Goes through the whole list of layouts, so a new one is checked with no rows without any
    // change here.
    for (StatisticsLayout layout : AllStatisticsLayouts()) {
        const ReportDocument doc = StatisticsReport(layout, kHeadings, {});
        SCOPED_TRACE(doc.name.toStdString());
        const ReportRenderer renderer(doc);
        ASSERT_EQ(renderer.pages().size(), 1);
        const auto& page = renderer.pages().at(0);
        // With no rows to print, the title and the summary still have to appear, both on the
        // single page.
        EXPECT_TRUE(page.title && page.summary);
        EXPECT_EQ(page.rowCount, 0);
        EXPECT_FALSE(doc.columns.isEmpty());
        // The record count closes the summary in each layout, and it prints 0 rather than being
        // left out.
        EXPECT_EQ(Texts(doc.summary).last(), "记录数：0");
        // A total over no rows must print as a zero: 0 for counts and quantities, 0.00 for money.
        // Cells under columns without a total stay empty.
        for (const auto& item : doc.summary)
            for (const auto& cell : item.cells)
                EXPECT_TRUE(QStringList({"", "合计：", "0", "0.00"}).contains(cell)) << cell.toStdString();
        // The ink of the title, the headers and the summary stays inside the margins.
        const QRectF ink = InkBoundsMm(RasterisePage(renderer, 0));
        EXPECT_FALSE(ink.isEmpty());
        // The rectangle is A4 less margins of 10 mm at the sides and 12 mm at top and bottom, so
        // it reaches from 10 to 200 mm across and from 12 to 285 mm down. The slack of 0.1 mm is
        // one dot of the raster.
        EXPECT_TRUE(QRectF(10, 12, 190, 273).adjusted(-0.1, -0.1, 0.1, 0.1).contains(ink));
    }
}

TEST(StatisticsLayouts, ThousandsOfRowsPageWithHeadersOnEveryPage)
{
    // Each row has a quantity of 1 and an amount of 30, so the totals are easy to foresee: 3000
    // and 3000 × 30 = 90000.00.
    QList<ReportRecord> rows;
    for (int i = 0; i < 3000; ++i)
        rows << Record({{"消费日期", kSale}, {"商品编号", QString::number(i)}, {"商品名称", "精致洗车"},
                        {"单价", Yuan("30")}, {"数量", 1.0}, {"折后金额", Yuan("30")}});
    // One name long enough to wrap makes its row taller, and is cut after three lines.
    rows[1500].insert(QStringLiteral("商品名称"), QStringLiteral("超级豪华全车精洗打蜡镀晶套餐").repeated(20));
    const ReportDocument doc = StatisticsReport(StatisticsLayout::TspxfmxreportForm, kHeadings, rows);
    // Cells 4 and 6 stand under 数量 and 折后金额, counted from 0. The totals cover the whole list and
    // not the rows of one page.
    EXPECT_EQ(doc.summary.at(0).cells.at(4), "3000");
    EXPECT_EQ(doc.summary.at(0).cells.at(6), "90000.00");

    const ReportRenderer renderer(doc);
    const auto& pages = renderer.pages();
    // The checks below read page 1 and compare the pages in the middle, so too few pages must end
    // the test here.
    ASSERT_GT(pages.size(), 40);
    // The row the next page has to begin with. Matching it against firstRow on each page shows
    // that no row is lost or printed twice at a page break.
    int next = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages.at(i).firstRow, next) << i;
        // The title belongs to the first page and the summary to the last, so neither may turn up
        // on a page between them.
        EXPECT_EQ(pages.at(i).title, i == 0) << i;
        EXPECT_EQ(pages.at(i).summary, i == pages.size() - 1) << i;
        next += pages.at(i).rowCount;
    }
    // Together with the check on firstRow, this shows that the pages cover the list to its end.
    EXPECT_EQ(next, 3000);
    // Full pages in the middle hold the same number of rows; the one with the long name one or two fewer.
    const int perPage = pages.at(1).rowCount;
    // Leaves out the first page, which gives room to the title, and the last, which holds the
    // remaining rows and the summary. Their row counts may differ from the rest.
    for (qsizetype i = 1; i + 1 < pages.size(); ++i) {
        // A page holds the rows from firstRow up to but not including firstRow + rowCount. One
        // that starts at 1480 with 45 rows ends at 1524 and so holds row 1500.
        const bool holdsLongName = pages.at(i).firstRow <= 1500 && 1500 < pages.at(i).firstRow + pages.at(i).rowCount;
        if (holdsLongName)
            EXPECT_LT(pages.at(i).rowCount, perPage);
        else
            EXPECT_EQ(pages.at(i).rowCount, perPage) << i;
    }
    // Writes 120 rows instead of 3000 to keep the sample short. The slice starts at row 1440, so
    // the long name is its row 60 and the taller row can be seen in the PDF.
    WriteReportSample(StatisticsReport(StatisticsLayout::TspxfmxreportForm, kHeadings, rows.mid(1440, 120)),
                      QStringLiteral("TspxfmxreportForm-paged"));
}
