/*
 * Builds its column of buttons once, on construction, from the list SampleReports() returns. A
 * click passes that button's report to PreviewReport.
 */
#include "report_samples/report_samples_window.h"

#include "report_samples/sample_reports.h"
#include "ui/TVelaPreview.h"

#include <QPushButton>
#include <QVBoxLayout>

ReportSamplesWindow::ReportSamplesWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportSamplesWindow"));
    setWindowTitle(QStringLiteral("报表样例"));
    setMinimumWidth(240); // wide enough for its caption in the title bar
    auto* layout = new QVBoxLayout(this);
    for (const ReportDocument& doc : SampleReports()) {
        auto* button = new QPushButton(doc.caption);
        button->setObjectName(doc.name);
        button->setAccessibleName(doc.caption);
        // Captured by value: doc refers into a temporary list that is gone after the loop.
        connect(button, &QPushButton::clicked, this, [doc] { PreviewReport(doc); });
        layout->addWidget(button);
    }
}
