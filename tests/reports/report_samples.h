#pragma once

#include "reports/report_document.h"

#include <QString>

// Writes the report's PDF to <build>/report-samples/<layout name>.pdf, where
// the samples are looked at page by page; returns the path.
QString WriteReportSample(const ReportDocument& doc);

// Page size of a PDF's first page in millimetres, read back from the file.
QSizeF PdfPageSizeMm(const QString& path);
