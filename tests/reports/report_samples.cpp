/*
 * Produces sample reports and reads them back in two forms: a PDF on disk and a page painted into
 * an image. WriteReportSample returns the path that PdfPageSizeMm and ExpectPdfTextHolds take;
 * RasterisePage makes the image that InkBoundsMm measures, both converting with kDotsPerMm. A
 * failed save or text check is recorded as a failure of the running test.
 */
#include "report_samples.h"

#include "reports/receipt_layouts.h"
#include "ui/report_output.h"
#include "ui/report_renderer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kDotsPerMm = 10;

} // namespace

QString WriteReportSample(const ReportDocument& doc, const QString& fileName)
{
    const QString buildDir = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath());
    const QString dir = buildDir + QStringLiteral("/report-samples");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + (fileName.isEmpty() ? doc.name : fileName) + QStringLiteral(".pdf");
    // ASSERT does not compile in a function that returns a value, so a failed save is recorded and
    // the path still goes back.
    EXPECT_TRUE(SaveReportPdf(doc, path)) << path.toStdString();
    return path;
}

ReportDocument SampleReceipt(const QString& goods)
{
    return TxfdreportForm({{QStringLiteral("晴岚汽车俱乐部"), QStringLiteral("0571-88886666"), {}},
                           QStringLiteral("张三"),
                           QStringLiteral("0012"),
                           QDateTime(QDate(2024, 3, 5), QTime(12, 30)),
                           {{goods, 1, Money::fromText("30").value()}},
                           1});
}

QSizeF PdfPageSizeMm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 turns each byte into one character, so the PDF's binary streams cannot upset the
    // search.
    const auto match = mediaBox.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return {};
    // A PDF point is 1/72 inch: a width of 595 points gives about 209.9 mm.
    constexpr double mmPerPoint = 25.4 / 72;
    return {match.captured(1).toDouble() * mmPerPoint, match.captured(2).toDouble() * mmPerPoint};
}

void ExpectPdfTextHolds(const QString& path, const QStringList& printed)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext " << path.toStdString();
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& wanted : printed)
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
    for (const QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << std::hex << int(c.unicode());
}

QImage RasterisePage(const ReportRenderer& renderer, int page)
{
    const QPageLayout layout = renderer.pageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    QImage image(qRound(paper.width() * kDotsPerMm), qRound(paper.height() * kDotsPerMm), QImage::Format_RGB32);
    // A new QImage holds arbitrary pixels, which InkBoundsMm would take for ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The renderer gets an origin at the corner inside the margins, while the image covers the
    // whole paper.
    painter.translate(margins.left() * kDotsPerMm, margins.top() * kDotsPerMm);
    renderer.paintPage(painter, page, kDotsPerMm);
    return image;
}

QRectF InkBoundsMm(const QImage& page)
{
    // Starting values lie outside the page, so the first dark dot replaces all four; right stays
    // -1 on a blank page.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qGray(line[x]) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    }
    if (right < 0)
        return {};
    // A dot has width, hence the + 1: dots 700 to 1399 span 70 to 140 mm.
    return QRectF(QPointF(left, top) / kDotsPerMm, QPointF(right + 1, bottom + 1) / kDotsPerMm);
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
