#include "program_folder.h"
#include "statistics_fixture.h"
#include "timing_guards.h"
#include "typing.h"

#include "statistics/list_export.h"
#include "statistics/statistics_lists.h"
#include "store/data_module.h"
#include "store/values.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A part of a workbook, read back with the system's unzip.
QString WorkbookPart(const QString& path, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The XML of the sheet's cell at that reference ("A1").
QString CellXml(const QString& sheet, const QString& reference)
{
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference));
    return cell.match(sheet).captured(0);
}

// The number format of the sheet's cell at that reference, from the workbook's styles.
QString CellFormat(const QString& path, const QString& reference)
{
    const QString cell = CellXml(WorkbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml")), reference);
    const int style = QRegularExpression(QStringLiteral(" s=\"(\\d+)\"")).match(cell).captured(1).toInt();
    const QString styles = WorkbookPart(path, QStringLiteral("xl/styles.xml"));
    const QString cellStyles = QRegularExpression(QStringLiteral("<cellXfs.*?</cellXfs>")).match(styles).captured(0);
    QRegularExpressionMatchIterator xf = QRegularExpression(QStringLiteral("<xf [^>]*numFmtId=\"(\\d+)\"")).globalMatch(cellStyles);
    QString formatId;
    for (int i = 0; i <= style && xf.hasNext(); ++i)
        formatId = xf.next().captured(1);
    return QRegularExpression(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(formatId))
        .match(styles)
        .captured(1);
}

class ListExport : public ::testing::Test {
protected:
    ListExport()
    {
        SeedStatisticsRecords(folder.db());
        // A name that a spreadsheet would take for a formula, one with a comma and a quote.
        folder.db().ExecStatement(QStringLiteral("update [会员消费] set [会员姓名]='=1+2' where [消费编号]='B1'"));
        folder.db().ExecStatement(QStringLiteral("update [会员消费] set [会员姓名]='张,\"小\"明' where [消费编号]='B3'"));
        list.setHiddenColumns({QStringLiteral("消费编号")});
        EXPECT_TRUE(RunStatisticsQuery(list, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-20"), {}));
    }
    ExportTable Table()
    {
        return ExportTableOf(list, StatisticsLayout::ThyxfhzreportForm, QStringLiteral("会员消费统计 - 会员消费汇总"),
                             {QStringLiteral("消费日期：2026-12-20 至 2026-12-20  会员类型：所有类型"), QStringLiteral("记录数：3")});
    }

    ProgramFolder folder;
    View& list = folder.dm().ADOQ_hyxfhz;
    QTemporaryDir out;
};

} // namespace

// The workbook holds the heading, the shown columns' titles and the rows:
// amounts as numbers with two decimals, dates as dates, texts as texts
// (never formulas), Chinese intact; the hidden consumption number stays out.
TEST_F(ListExport, AWorkbookHoldsNumbersDatesAndTextsAsTheirKinds)
{
    // Kept beside the gallery, to be opened in a spreadsheet.
    const QString path = QFileInfo(GalleryFile("export")).path() + QStringLiteral("/会员消费汇总.xlsx");
    ASSERT_TRUE(ExportXlsx(Table(), path));
    const QString sheet = WorkbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(CellXml(sheet, QStringLiteral("A1")).contains(QStringLiteral("会员消费统计 - 会员消费汇总")));
    EXPECT_TRUE(CellXml(sheet, QStringLiteral("A2")).contains(QStringLiteral("会员类型：所有类型")));
    // Row 4: the titles; the first shown column is 会员卡号.
    EXPECT_TRUE(CellXml(sheet, QStringLiteral("A4")).contains(QStringLiteral("会员卡号")));
    EXPECT_FALSE(sheet.contains(QStringLiteral(">B1<")));
    // Row 7: B3 of 2026-12-20 23:59:59 (column D), 100.25 (column E).
    const QString amount = CellXml(sheet, QStringLiteral("E7"));
    EXPECT_TRUE(amount.contains(QStringLiteral("<v>100.25</v>"))) << amount.toStdString();
    EXPECT_FALSE(amount.contains(QStringLiteral("t=\""))) << "a number cell has no text type";
    const QString when = CellXml(sheet, QStringLiteral("D7"));
    const double serial = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 20)) + (86399.0 / 86400);
    EXPECT_TRUE(when.contains(QStringLiteral("<v>%1").arg(QString::number(std::floor(serial * 1e5) / 1e5, 'f', 5)))) << when.toStdString();
    const QString formula = CellXml(sheet, QStringLiteral("B5"));
    EXPECT_TRUE(formula.contains(QStringLiteral("=1+2"))) << formula.toStdString();
    EXPECT_FALSE(formula.contains(QStringLiteral("<f>")));
    // Row 8: the totals of the rows shown, as numbers under the columns they sum.
    EXPECT_TRUE(CellXml(sheet, QStringLiteral("A8")).contains(QStringLiteral("合计：")));
    for (const auto& [reference, value] : {std::pair{"E8", "210.75"}, {"F8", "21"}, {"K8", "210.75"}, {"N8", "3"}}) {
        const QString total = CellXml(sheet, QString::fromLatin1(reference));
        EXPECT_TRUE(total.contains(QStringLiteral("<v>%1</v>").arg(QString::fromLatin1(value)))) << total.toStdString();
        EXPECT_FALSE(total.contains(QStringLiteral("t=\""))) << reference << " is a number";
    }
    EXPECT_EQ(CellXml(sheet, QStringLiteral("B8")), QString());
    const QString styles = WorkbookPart(path, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"yyyy-mm-dd hh:mm:ss\"")));
}

// CSV: UTF-8 with a byte-order mark, lines ending in CR LF, amounts with two
// decimals, fields with commas or quotes quoted, a formula-like text defused.
TEST_F(ListExport, ACsvFileIsUtf8WithAByteOrderMarkAndQuotesWhatNeedsIt)
{
    const QString path = QFileInfo(GalleryFile("export")).path() + QStringLiteral("/会员消费汇总.csv");
    ASSERT_TRUE(ExportTableToFile(Table(), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9); // title, two headings, titles, three rows, totals, and the end of the last line
    EXPECT_EQ(lines[0], QStringLiteral("会员消费统计 - 会员消费汇总"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("会员卡号,会员姓名,会员卡等级,消费日期,消费金额,所得积分")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("0012,'=1+2,普通会员,2026-12-20 00:00:00,80.00,8,"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("1203,\"张,\"\"小\"\"明\",金卡,2026-12-20 23:59:59,100.25,"))) << lines[6].toStdString();
    EXPECT_EQ(lines[7], QStringLiteral("合计：,,,,210.75,21,,,,,210.75,0.00,0.00,3"));
    EXPECT_TRUE(lines[8].isEmpty());
}

// A list exported without a report layout has no totals on the screen, and none in the file.
TEST_F(ListExport, AListWithoutTotalsExportsNoTotalsRow)
{
    EXPECT_FALSE(Table().totals.isEmpty());
    EXPECT_TRUE(ExportTableOf(list, std::nullopt, QStringLiteral("会员消费"), {}).totals.isEmpty());
}

// A column shows all its values in one form, the form of the column: a
// column of moments shows a bill at midnight with its time, like the others,
// and a column of days shows the date alone. The screen, the printed report
// and both exports agree.
TEST_F(ListExport, AColumnShowsEveryValueInTheFormOfTheColumnOnScreenOnPaperAndInTheFiles)
{
    struct Case {
        View* list;
        StatisticsLayout layout;
        const char* column;
        int row;
        const char* shown;
        const char* xlsxFormat;
    };
    View& exchanges = folder.dm().ADOQ_dhsptj;
    ASSERT_TRUE(RunStatisticsQuery(exchanges, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-21"), {}));
    const Case cases[] = {
        // B1 at 00:00:00 and B3 at 23:59:59 in one column of moments.
        {&list, StatisticsLayout::ThyxfhzreportForm, "消费日期", 0, "2026-12-20 00:00:00", "yyyy-mm-dd hh:mm:ss"},
        {&list, StatisticsLayout::ThyxfhzreportForm, "消费日期", 2, "2026-12-20 23:59:59", "yyyy-mm-dd hh:mm:ss"},
        {&exchanges, StatisticsLayout::TdhsptjreportForm, "兑换日期", 0, "2026-12-20", "yyyy-mm-dd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const int column = c.list->column(QString::fromUtf8(c.column));
        ASSERT_GE(column, 0);
        EXPECT_EQ(c.list->data(c.list->index(c.row, column)).toString(), QString::fromUtf8(c.shown));
        const std::optional<ReportValueKind> printed = StatisticsColumnKind(c.layout, QString::fromUtf8(c.column));
        ASSERT_TRUE(printed);
        EXPECT_EQ(FormatReportValue(c.list->value(c.row, column), *printed), QString::fromUtf8(c.shown));

        const ExportTable table = ExportTableOf(*c.list, c.layout, QStringLiteral("表"), {});
        int exported = 0;
        while (exported < table.columns.size() && table.columns.at(exported).title != QString::fromUtf8(c.column))
            ++exported;
        ASSERT_LT(exported, table.columns.size());
        const QString csv = out.filePath(QStringLiteral("form.csv"));
        ASSERT_TRUE(ExportCsv(table, csv));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        // The title, then the column titles, then the rows.
        EXPECT_TRUE(lines.at(2 + c.row).contains(u',' + QString::fromUtf8(c.shown) + u',')) << lines.at(2 + c.row).toStdString();
        const QString xlsx = out.filePath(QStringLiteral("form.xlsx"));
        ASSERT_TRUE(ExportXlsx(table, xlsx));
        const QString reference = QChar(u'A' + exported) + QString::number(3 + c.row);
        EXPECT_EQ(CellFormat(xlsx, reference), QString::fromUtf8(c.xlsxFormat)) << reference.toStdString();
    }
}

// Every report layout prints a date column in the form the lists show it.
TEST(ReportDateForms, EveryLayoutPrintsADateColumnInTheFormOfTheColumn)
{
    for (StatisticsLayout layout : AllStatisticsLayouts()) {
        for (const auto& field : {"加入日期", "消费日期", "挂帐时间", "交费日期", "兑换日期", "提醒时间", "日期"}) {
            const QString name = QString::fromUtf8(field);
            const std::optional<ReportValueKind> printed = StatisticsColumnKind(layout, name);
            if (printed)
                EXPECT_EQ(*printed, HoldsDays(name) ? ReportValueKind::Date : ReportValueKind::DateTime) << field;
        }
    }
}

// A file that cannot be written is told with its path, in either format, and nothing is left behind.
TEST_F(ListExport, AFileThatCannotBeWrittenIsTold)
{
    for (const char* name : {"no-such-folder/汇总.xlsx", "no-such-folder/汇总.csv"}) {
        const QString path = out.filePath(QString::fromUtf8(name));
        const Outcome outcome = ExportTableToFile(Table(), path);
        EXPECT_FALSE(outcome) << name;
        EXPECT_EQ(outcome.message, CannotWriteMessage(path));
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A hundred thousand recharges go to a workbook, telling their progress on
// the way. About a second here; the guard catches only a gross slowdown, on
// a machine that is busy with other work too. The benchmark times the
// export against the five seconds an operator may wait.
TEST_F(ListExport, AHundredThousandRowsExportWithProgress)
{
    if (!kTimingGuardsApply)
        GTEST_SKIP() << kTimingGuardsSkipped;
    Database& db = folder.db();
    {
        Transaction transaction(db);
        for (int i = 0; i < 100000; ++i)
            db.ExecStatement(QStringLiteral("insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[交费金额],"
                                            "[优惠金额],[操作员]) values(:hykh,'张三','金卡',:jfrq,:jfje,0,'超级用户')"),
                             {{QStringLiteral("hykh"), QString::number(100000 + i)},
                              {QStringLiteral("jfrq"), QStringLiteral("2026-11-%1 10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                              {QStringLiteral("jfje"), 100.5 + i % 7}});
        transaction.Commit();
    }
    View& recharges = folder.dm().ADOQ_hycz;
    ASSERT_TRUE(RunStatisticsQuery(recharges, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"), {}));
    ASSERT_EQ(recharges.rowCount(), 100000);
    QList<int> told;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(ExportXlsx(ExportTableOf(recharges, StatisticsLayout::ThycztjreportForm, QStringLiteral("会员充值统计"), {}),
                           out.filePath(QStringLiteral("充值.xlsx")), [&told](int written, int) { told << written; }));
    const qint64 ms = timer.elapsed();
    EXPECT_LT(ms, 15000);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), 100000);
    EXPECT_GE(told.size(), 100);
    RecordProperty("xlsx_100k_ms", int(ms));
    std::printf("100,000 rows to .xlsx: %lld ms\n", ms);
}
