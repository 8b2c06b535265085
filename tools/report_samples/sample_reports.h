#pragma once

#include "reports/report_document.h"
#include "reports/statistics_layouts.h"

#include <QList>

// Every report layout filled as a small club fills it: Chinese names, a few
// rows, a return line where the layout has one, and an overlong goods name on
// the consumption receipt. The sample tool shows them in the preview; tests
// take them wherever any realistic report will do.

// The three till receipts, then the statistics reports in the order of
// AllStatisticsLayouts().
QList<ReportDocument> SampleReports();

ReportDocument SampleStatisticsReport(StatisticsLayout layout);
