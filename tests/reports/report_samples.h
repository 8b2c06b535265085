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

// A consumption receipt of one line of these goods.
ReportDocument SampleReceipt(const QString& goods = QStringLiteral("精致洗车"));

// Page size of a PDF's first page in millimetres, read back from the file.
QSizeF PdfPageSizeMm(const QString& path);

// Characters the CJK font draws with the glyph of a radical that comes
// before them in Unicode (⾦ U+2FA6 for 金, ⻋ U+2ECB for 车).
inline const QString kRadicalGlyphCharacters = QStringLiteral("金日至车页用户文人目入");

// Expects each text printed in the PDF's text as pdftotext (poppler)
// extracts it, as a search or a copy reads it, and no radical in it
// standing in for a character.
void ExpectPdfTextHolds(const QString& path, const QStringList& printed);

// A page as the printer would put ink on it, at 10 dots per millimetre.
QImage RasterisePage(const ReportRenderer& renderer, int page);

// The box around every inked dot, in millimetres from the paper's top-left corner.
QRectF InkBoundsMm(const QImage& page);

// Lets test failures show texts as text.
void PrintTo(const QString& text, std::ostream* out);
