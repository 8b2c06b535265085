#include "report_samples.h"

#include "ui/report_output.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

QString WriteReportSample(const ReportDocument& doc)
{
    const QString buildDir = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath());
    const QString dir = buildDir + QStringLiteral("/report-samples");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + doc.name + QStringLiteral(".pdf");
    EXPECT_TRUE(SaveReportPdf(doc, path)) << path.toStdString();
    return path;
}

QSizeF PdfPageSizeMm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto match = mediaBox.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return {};
    constexpr double mmPerPoint = 25.4 / 72;
    return {match.captured(1).toDouble() * mmPerPoint, match.captured(2).toDouble() * mmPerPoint};
}
