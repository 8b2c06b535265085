/*
 * Follows a statistics report from the database to the printed page. The test adds 150 bills to
 * the seeded records, narrows the consumption summary to one card level, builds a report document
 * from the rows then shown and saves it as a PDF. The external programs pdftotext and pdftoppm
 * read that PDF back, so the expectations concern what is printed and not the document in memory.
 */
#include "program_folder.h"
#include "statistics_fixture.h"
#include "typing.h"

#include "reports/statistics_layouts.h"
#include "statistics/statistics_lists.h"
#include "store/data_module.h"
#include "ui/report_output.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Waits at most 60 seconds and returns only what the program wrote to standard output. A program
// that cannot be started gives an empty string, so the expectations on the text fail.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// A summary of several pages as it prints: the PDF's text holds the title,
// the headings, the count and the totals of exactly the rows shown, and its
// pages are drawn to PNG in the gallery to be looked at.
TEST(StatisticsReportPages, ANarrowedSummaryPrintsItsRowsOverSeveralPagesWithTheirTotals)
{
    ProgramFolder folder;
    Database& db = folder.db();
    SeedStatisticsRecords(db);
    // Odd i gives 金卡, so exactly 75 of the 150 bills pass the level filter below. The minute is i
    // % 60 padded to two digits, 09:00 to 09:59, which keeps them all inside 2026-12-20.
    for (int i = 0; i < 150; ++i)
        InsertRow(db, QStringLiteral("会员消费"),
                  {{QStringLiteral("消费编号"), QStringLiteral("P%1").arg(i)},
                   {QStringLiteral("会员卡号"), QStringLiteral("%1").arg(2000 + i)},
                   {QStringLiteral("会员姓名"), QStringLiteral("王二%1").arg(i)},
                   {QStringLiteral("会员卡等级"), i % 2 ? QStringLiteral("金卡") : QStringLiteral("普通会员")},
                   {QStringLiteral("消费日期"), QStringLiteral("2026-12-20 09:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))},
                   {QStringLiteral("消费金额"), 10.05},
                   {QStringLiteral("现金"), 10.05},
                   {QStringLiteral("消费次数"), 1},
                   {QStringLiteral("结帐状态"), QStringLiteral("已结帐")}});
    View& list = folder.dm().ADOQ_hyxfhz;
    ASSERT_TRUE(RunStatisticsQuery(list, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"),
                                   {EntryFilter(QStringLiteral("会员卡等级"), QStringLiteral("金卡"))}));
    ASSERT_EQ(list.rowCount(), 76); // 75 of the new bills and B3
    StatisticsHeadings headings;
    headings.memberType = QStringLiteral("金卡");
    headings.range = DayRangeText(QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"));
    const ReportDocument doc = StatisticsReport(StatisticsLayout::ThyxfhzreportForm, headings, ShownRecords(list));

    const QString gallery = QFileInfo(GalleryFile("ThyxfhzreportForm")).path();
    const QString pdf = gallery + QStringLiteral("/ThyxfhzreportForm.pdf");
    ASSERT_TRUE(SaveReportPdf(doc, pdf));
    // The last argument "-" sends the text to standard output, where RunTool reads it.
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const auto shows = [&text](const QString& wanted) { return text.contains(wanted); };
    EXPECT_TRUE(shows(QStringLiteral("会员消费汇总表")));
    EXPECT_TRUE(shows(QStringLiteral("会员类型：金卡")));
    EXPECT_TRUE(shows(QStringLiteral("记录数：76")));
    // 75 × 10.05 + 100.25 = 854.00; 75 × 10.05 in cash = 753.75.
    EXPECT_TRUE(shows(QStringLiteral("854.00"))) << text.right(600).toStdString();
    EXPECT_TRUE(shows(QStringLiteral("753.75")));
    // Pages left by an earlier run would count towards the two expected below, so they go first.
    for (const QString& old : QDir(gallery).entryList({QStringLiteral("ThyxfhzreportForm_page-*.png")}))
        QFile::remove(gallery + u'/' + old);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), pdf,
                                         gallery + QStringLiteral("/ThyxfhzreportForm_page")});
    EXPECT_GE(QDir(gallery).entryList({QStringLiteral("ThyxfhzreportForm_page-*.png")}).size(), 2);
}
