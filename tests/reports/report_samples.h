#pragma once

#include "reports/report_document.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <ostream>

class ReportRenderer;

// Writes the report's PDF to <build>/report-samples/<file name>.pdf (the
// layout's name unless told), where the samples are looked at page by page;
// returns the path.
QString WriteReportSample(const ReportDocument& doc, const QString& fileName = {});

// Page size of a PDF's first page in millimetres, read back from the file.
QSizeF PdfPageSizeMm(const QString& path);

// A page as the printer would put ink on it, at 10 dots per millimetre.
QImage RasterisePage(const ReportRenderer& renderer, int page);

// The box around every inked dot, in millimetres from the paper's top-left corner.
QRectF InkBoundsMm(const QImage& page);

// Lets test failures show texts as text.
void PrintTo(const QString& text, std::ostream* out);
