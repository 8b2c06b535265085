/*
 * Builds receipts from fixed sample data, turns them into report documents with the three receipt
 * layouts, and checks the result at two levels. Texts, column titles, rows and totals are compared
 * in the document itself. Paper size, margins and ink position are measured after the document has
 * gone through ReportRenderer, and in one test read back from the written PDF. The layouts print
 * on a roll 58 mm wide whose length follows the content, so many expected heights are a base plus
 * 6 mm for each goods line.
 */
#include "report_samples.h"
#include "reports/receipt_layouts.h"
#include "ui/report_renderer.h"

#include <gtest/gtest.h>

namespace {

const ShopInfo kShop{QStringLiteral("晴岚汽车俱乐部"), QStringLiteral("0571-88886666"),
                     QStringLiteral("杭州市西湖区文三路 88 号")};
// Half a PDF point in millimetres, about 0.176, which is the largest error that rounding a length
// to whole points can bring.
constexpr double kHalfPointMm = 25.4 / 72 / 2;
// The seconds are not zero on purpose of the comparison: the receipts print this time as 24-03-05
// 12:30, so seconds that were printed or rounded up would show.
const QDateTime kNoon(QDate(2024, 3, 5), QTime(12, 30, 45));

// Repeats the three menu entries in order until the receipt has the wanted number of lines, so the
// fourth line is 精致洗车 again. With 0 the receipt has its heading data but no goods, which lets a
// test put in lines of its own.
ConsumptionReceipt Consumption(int lines)
{
    ConsumptionReceipt receipt{kShop, QStringLiteral("张三"), QStringLiteral("0012"), kNoon, {}, 1};
    const QList<ConsumptionReceiptLine> menu{{QStringLiteral("精致洗车"), 1, Money::fromText("30").value()},
                                             {QStringLiteral("打蜡"), 2, Money::fromText("85.5").value()},
                                             {QStringLiteral("玻璃水"), 1.5, Money::fromText("12.25").value()}};
    for (int i = 0; i < lines; ++i)
        receipt.lines << menu.at(i % menu.size());
    return receipt;
}

// Flattens a band into one string per item. The cells of a totals row are joined by '|', so an
// empty cell still shows as two bars side by side and a value under the wrong column fails the
// comparison.
QStringList Texts(const QList<ReportBandItem>& band)
{
    QStringList texts;
    for (const auto& item : band)
        texts << (item.kind == ReportBandItem::Kind::Cells ? item.cells.join(QLatin1Char('|')) : item.text);
    return texts;
}

// Gives the full paper size, margins included, so that it can be compared with the size of the
// roll.
QSizeF PaperMm(const ReportRenderer& renderer)
{
    return renderer.pageLayout().fullRect(QPageLayout::Millimeter).size();
}

} // namespace

TEST(ConsumptionReceipt, IsFiftyEightMillimetresWideAndGrowsSixPerLine)
{
    struct Case {
        int lines;
        double lengthMm;
    };
    // The lengths follow 64 + 6 × lines: 3 lines give 82 mm and 10 give 124 mm. The empty receipt
    // pins the base length.
    for (const Case& c : {Case{0, 64}, Case{1, 70}, Case{3, 82}, Case{10, 124}}) {
        const ReportRenderer renderer(TxfdreportForm(Consumption(c.lines)));
        // A longer receipt lengthens the roll and must not start a second page.
        EXPECT_EQ(renderer.pages().size(), 1) << c.lines;
        EXPECT_NEAR(PaperMm(renderer).width(), 58, 0.01) << c.lines;
        EXPECT_NEAR(PaperMm(renderer).height(), c.lengthMm, 0.01) << c.lines;
        // QMarginsF takes left, top, right, bottom, so the wider 5 mm margins are at the left and
        // the bottom.
        EXPECT_EQ(renderer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(5, 3, 3, 5));
    }
}

TEST(ConsumptionReceipt, PrintsItsTextsAndTotalsUnderTheColumns)
{
    ConsumptionReceipt receipt = Consumption(3);
    receipt.copies = 2;
    const ReportDocument doc = TxfdreportForm(receipt);

    EXPECT_EQ(Texts(doc.title), (QStringList{"晴岚汽车俱乐部", "销 售 单", "会员姓名：张三(0012)",
                                             "销售时间：24-03-05 12:30", ""}));
    EXPECT_EQ(doc.columns.at(0).title, "消费项目");
    EXPECT_EQ(doc.columns.at(1).title, "数量");
    EXPECT_EQ(doc.columns.at(2).title, "金额");
    // Quantities print without trailing zeros (1, 1.5), while amounts keep two decimals (30.00).
    EXPECT_EQ(doc.rows, (QList<QStringList>{{"精致洗车", "1", "30.00"}, {"打蜡", "2", "85.50"},
                                            {"玻璃水", "1.5", "12.25"}}));
    // The totals are 1 + 2 + 1.5 = 4.5 and 30 + 85.50 + 12.25 = 127.75. The empty text before them
    // is an item of its own, which puts the totals row at index 1 of the summary.
    EXPECT_EQ(Texts(doc.summary), (QStringList{"", "合计：|4.5|127.75", "谢谢光临，欢迎再次惠顾！",
                                               "电话：0571-88886666", "地址：杭州市西湖区文三路 88 号"}));
    EXPECT_EQ(doc.copies, 2);
    // A PDF gives its page in whole points: 58 mm is 164.4 pt and is written as 164.
    const QString pdf = WriteReportSample(doc);
    // Three goods lines make 82 mm, or 232.4 pt. Written as 232 pt this reads back as 81.84 mm,
    // still within half a point.
    EXPECT_NEAR(PdfPageSizeMm(pdf).width(), 58, kHalfPointMm);
    EXPECT_NEAR(PdfPageSizeMm(pdf).height(), 82, kHalfPointMm);
}

TEST(ConsumptionReceipt, ReturnPrintsNegativeQuantitiesAndAmounts)
{
    ConsumptionReceipt receipt = Consumption(0);
    // Mixes a returned item with a sold one, so the totals have to net: -2 + 1 = -1 and -85.50 +
    // 30.00 = -55.50.
    receipt.lines = {{QStringLiteral("打蜡"), -2, -Money::fromText("85.5").value()},
                     {QStringLiteral("精致洗车"), 1, Money::fromText("30").value()}};
    const ReportDocument doc = TxfdreportForm(receipt);
    EXPECT_EQ(doc.rows.at(0), (QStringList{"打蜡", "-2", "-85.50"}));
    EXPECT_EQ(doc.summary.at(1).cells, (QStringList{"合计：", "-1", "-55.50"}));
}

TEST(ConsumptionReceipt, LongTextsStayInsideThePaperWidth)
{
    ConsumptionReceipt receipt = Consumption(2);
    receipt.memberName = QStringLiteral("欧阳").repeated(30);
    receipt.lines[0].goodsName = QStringLiteral("超级无敌豪华全车精洗打蜡镀晶套餐").repeated(12);
    receipt.lines[1].goodsName = QStringLiteral("W").repeated(200); // no break opportunity at all
    receipt.lines[1].amount = Money::fromText("123456789.99").value();
    receipt.shop.address = QStringLiteral("浙江省杭州市西湖区文三路").repeated(10);
    const ReportRenderer renderer(TxfdreportForm(receipt));
    WriteReportSample(renderer.document(), QStringLiteral("TxfdreportForm-long-texts"));

    // The width stays fixed whatever the texts are. Two lines that did not wrap would give 64 + 2
    // × 6 = 76 mm, so the height has to come out above that.
    EXPECT_NEAR(PaperMm(renderer).width(), 58, 0.01);
    // The wrapped texts lengthen the roll rather than run off its end.
    EXPECT_GT(PaperMm(renderer).height(), 76);
    // Measures the drawn dots, since text can run past its box without changing the page size. The
    // allowed range is 5 to 55 mm, and the 0.05 mm of slack is half a dot of the raster.
    const QRectF ink = InkBoundsMm(RasterisePage(renderer, 0));
    EXPECT_GE(ink.left(), 5 - 0.05);
    EXPECT_LE(ink.right(), 58 - 3 + 0.05);
}

// The count and amount columns are narrow on 58 mm paper: a value wider than
// its column still prints on one line, and nothing runs off the paper.
TEST(ConsumptionReceipt, NumbersPrintOnOneLineInsideThePaper)
{
    struct Case {
        double quantity;
        const char* amount;
        int lines;
    };
    // The cases with several lines make the total wider than the single values: ten times
    // 12345678.99 adds up to 123456789.90, and ten times 119.0375 to 1190.375.
    for (const Case& c : {Case{-10.25, "-307.50", 1}, Case{100.25, "3007.50", 1}, Case{1000.5, "30015.00", 1},
                          Case{119.0375, "12345678.99", 10}, Case{100.25, "9999999999.99", 3}}) {
        ConsumptionReceipt receipt = Consumption(0);
        for (int i = 0; i < c.lines; ++i)
            receipt.lines << ConsumptionReceiptLine{QStringLiteral("精致洗车"), c.quantity,
                                                    Money::fromText(QString::fromLatin1(c.amount)).value()};
        const ReportRenderer renderer(TxfdreportForm(receipt));
        const ReportDocument& doc = renderer.document();
        const QString name = QStringLiteral("%1 × %2").arg(c.quantity).arg(c.lines);
        QList<std::pair<QStringList, ReportTextStyle>> values;
        // Goods rows use the body style and the totals row carries its own, so each value is
        // measured in the style it belongs to.
        for (const auto& row : doc.rows)
            values << std::pair{row, doc.bodyStyle};
        values << std::pair{doc.summary.at(1).cells, doc.summary.at(1).style};
        for (const auto& [cells, style] : values)
            for (int column : {1, 2})
                EXPECT_EQ(renderer.valueLines(cells.at(column), column, style), QStringList{cells.at(column)})
                    << name.toStdString();
        // The columns fill the printable width exactly, so room given to one column must come out
        // of another.
        EXPECT_NEAR(doc.columnsWidthMm(), doc.paper.printableWidthMm(), 0.01);
        // The exact height shows that no row grew taller, however wide its numbers are.
        EXPECT_NEAR(PaperMm(renderer).height(), 64 + 6 * c.lines, 0.01) << name.toStdString();
        const QRectF ink = InkBoundsMm(RasterisePage(renderer, 0));
        EXPECT_GE(ink.left(), 5 - 0.05) << name.toStdString();
        EXPECT_LE(ink.right(), 58 - 3 + 0.05) << name.toStdString();
        // The amount differs in each case, so it gives each sample a file of its own.
        WriteReportSample(doc, QStringLiteral("TxfdreportForm-numbers-%1").arg(c.amount));
    }
}

TEST(RechargeReceipt, PrintsEveryLineOfTheReceipt)
{
    const RechargeReceipt receipt{kShop,
                                  QStringLiteral("0012"),
                                  QStringLiteral("张三"),
                                  QStringLiteral("普通会员"),
                                  Money::fromText("100").value(),
                                  Money::fromText("90").value(),
                                  Money::fromText("250.5").value(),
                                  kNoon,
                                  QStringLiteral("超级用户")};
    const ReportDocument doc = ThyczdjreportForm(receipt);
    // The printed 优惠金额 is the second amount less the first, 90 - 100 = -10.00, so it turns
    // negative when the second is smaller. The minus sign stands after the currency sign.
    EXPECT_EQ(Texts(doc.title),
              (QStringList{"晴岚汽车俱乐部", "会员卡号：0012", "会员姓名：张三", "会员级别：普通会员",
                           "交费金额：￥100.00", "优惠金额：￥-10.00", "卡内余额：￥250.50",
                           "续费时间：24-03-05 12:30", "收 款 人：超级用户", "地址：杭州市西湖区文三路 88 号",
                           "电话：0571-88886666"}));
    const ReportRenderer renderer(doc);
    EXPECT_NEAR(PaperMm(renderer).width(), 58, 0.01);
    EXPECT_NEAR(PaperMm(renderer).height(), 70, 0.01);
    WriteReportSample(doc);
}

TEST(CountedRechargeReceipt, ListsTheServicesAndGrowsSixPerLine)
{
    CountedRechargeReceipt receipt{kShop, QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("金卡"),
                                   kNoon, QStringLiteral("小王"), {}};
    // The second service has a count of 0 and a default Money. It must still get its row, printed
    // as 0 and 0.00.
    receipt.lines = {{QStringLiteral("精致洗车"), 10, Money::fromText("250").value()},
                     {QStringLiteral("打蜡"), 0, Money()}};
    const ReportDocument doc = ThyjcdjreportForm(receipt);
    EXPECT_EQ(Texts(doc.title), (QStringList{"晴岚汽车俱乐部", "会员卡号：0012", "会员姓名：张三", "会员级别：金卡",
                                             "续费时间：24-03-05 12:30", "收 款 人：小王", ""}));
    EXPECT_EQ(doc.columns.at(0).title, "服务名称");
    EXPECT_EQ(doc.columns.at(1).title, "次数");
    EXPECT_EQ(doc.rows, (QList<QStringList>{{"精致洗车", "10", "250.00"}, {"打蜡", "0", "0.00"}}));
    EXPECT_EQ(Texts(doc.summary), (QStringList{"", "谢谢光临，欢迎再次惠顾！", "地址：杭州市西湖区文三路 88 号",
                                               "电话：0571-88886666"}));
    const ReportRenderer renderer(doc);
    // Two services give 76 mm, in keeping with 6 mm a line on a base of 64 mm.
    EXPECT_NEAR(PaperMm(renderer).height(), 76, 0.01);
    // Unlike the consumption receipt, this layout has the same 3 mm margin on all four sides.
    EXPECT_EQ(renderer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(3, 3, 3, 3));
    WriteReportSample(doc);
}
