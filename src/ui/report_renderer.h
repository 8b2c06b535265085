#pragma once

#include "reports/report_document.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// Lays a report document out on pages and paints them. One renderer serves
// the printer, the PDF and the preview: the layout is measured in hundredths
// of a millimetre with fonts sized in those units, so every device breaks the
// pages at the same rows.
class ReportRenderer {
public:
    struct Page {
        int firstRow = 0;
        int rowCount = 0;
        bool title = false;   // the title band heads the first page only
        bool summary = false; // the summary band follows the last row
    };

    explicit ReportRenderer(ReportDocument document);

    const ReportDocument& document() const { return doc_; }
    // The paper and margins to set on the device; a receipt roll is lengthened
    // here when its content needs more than its nominal length.
    QPageLayout pageLayout() const;
    const QList<Page>& pages() const { return pages_; }

    // Paints every page; the device must already have pageLayout().
    bool paint(QPagedPaintDevice& device) const;
    // Paints one page with the painter's origin at the top-left margin corner.
    void paintPage(QPainter& painter, int page, qreal dotsPerMm) const;

    // The lines a row or total value prints as under a column, in that style.
    // A number never wraps: it prints on one line, in a smaller font when its
    // column cannot be made wide enough.
    QStringList valueLines(const QString& text, int column, const ReportTextStyle& style) const;

private:
    struct Text {
        QFont font;
        QFontMetricsF metrics;
    };
    // What one cell prints: its lines in their font.
    struct CellText {
        QStringList lines;
        Text type;
    };
    // Column titles wrap and are centred, over numbers right-aligned; values follow their column's alignment.
    enum class CellRole { Title, Value };
    // Where a band's text line is laid out, across the printable width.
    struct Span {
        qreal left = 0;
        qreal width = 0;
    };

    Text textFor(const ReportTextStyle& style) const;
    void widenNumberColumns();
    CellText cellText(const QString& text, int column, const Text& type, CellRole role, int maxLines) const;
    qreal cellsHeight(const QStringList& cells, const Text& type, CellRole role, int maxLines) const;
    Span bandTextSpan(ReportAlign align) const;
    qreal bandItemHeight(const ReportBandItem& item) const;
    qreal bandHeight(const QList<ReportBandItem>& band) const;
    qreal titleBandHeight() const;
    qreal bodyHeight() const; // the printable height less the page number's foot
    qreal headerHeight() const;
    qreal rowHeight(const QStringList& row) const;
    void paginate();

    void paintContent(QPainter& painter, int page) const;
    qreal paintBand(QPainter& painter, const QList<ReportBandItem>& band, qreal y) const;
    // Paints one text per column and returns the y under them.
    qreal paintCells(QPainter& painter, const QStringList& cells, const Text& type, qreal y, qreal minHeight,
                     int maxLines, CellRole role) const;
    void paintFooter(QPainter& painter, int page) const;
    void paintRule(QPainter& painter, qreal y, Qt::PenStyle style, qreal widthMm) const;

    ReportDocument doc_;
    Text body_;
    Text header_;
    qreal printableWidth_ = 0; // in layout units
    qreal columnsLeft_ = 0;    // the columns are centred in the printable width
    qreal contentHeight_ = 0;  // everything on the last page, for lengthening a receipt roll
    QList<Page> pages_;
};
