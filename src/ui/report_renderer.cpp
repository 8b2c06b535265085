/*
 * Lays a report out in units of a hundredth of a millimetre and paints it page by page on a paged
 * device. The constructor does the lasting work in order: fonts, printable width, column widths,
 * table offset, then page breaks. Painting changes none of this; it measures again with the same
 * functions, so the heights counted for a page are the heights drawn on it. Continuous paper keeps
 * everything on one page that grows with the content, while sheets break between rows, repeat the
 * column titles and carry a footer.
 */
#include "ui/report_renderer.h"

#include "ui/print_font.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// Font pixel sizes are whole numbers, so the units are fine enough for rounding to hardly matter:
// 10 pt is 352.8 units and becomes 353.
constexpr qreal kUnitsPerMm = 100;
// Applied on both sides of a cell: a 20 mm column leaves 18 mm for its text.
constexpr qreal kCellPaddingMm = 1.0;
constexpr qreal kRowPaddingMm = 0.4;
constexpr qreal kRuleBandMm = 2;
constexpr qreal kTitleGapMm = 1.5;
// Sheets of a paged report carry their number at the foot of the printable area.
constexpr qreal kFooterMm = 6;
const ReportTextStyle kFooterStyle{8, false};
// Long texts wrap inside their column up to this many lines; the last line is cut.
constexpr int kMaxCellLines = 3;
constexpr int kMaxHeaderLines = 2;
constexpr int kMaxBandLines = 4;
// A text column gives up width to the numbers beside it down to this.
constexpr qreal kMinTextColumnMm = 12;

qreal Units(qreal mm)
{
    return mm * kUnitsPerMm;
}

// Gives the horizontal part only; the callers add the vertical flag.
Qt::Alignment QtAlignment(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Center:
        return Qt::AlignHCenter;
    case ReportAlign::Right:
        return Qt::AlignRight;
    case ReportAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Numbers and amounts are what a report right-aligns.
bool IsNumberColumn(const ReportColumn& column)
{
    return column.align == ReportAlign::Right;
}

// The lines of a text broken to fit a width; a text too long for maxLines
// keeps what fits and ends in an ellipsis.
QStringList WrapLines(QString text, const QFont& font, const QFontMetricsF& metrics, qreal width, int maxLines)
{
    // No lines at all for a column narrower than its padding; the height functions still count one
    // line for it.
    if (width <= 0)
        return {};
    // The text's own breaks become spaces, one for one, so that only the width and maxLines decide
    // the number of lines.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // An empty text leaves here too, as one empty line.
    if (metrics.horizontalAdvance(text) <= width)
        return {text};

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line's start and length are known only after its width is set, so this comes before
        // they are read.
        line.setLineWidth(width);
        // The last line allowed takes the whole rest of the text, which elidedText leaves
        // unchanged if it fits. With maxLines 3, two lines are wrapped and the third holds
        // everything after them.
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // The space at which a line broke would push centred and right-aligned text out of place.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

// textFor reads doc_, so doc_ has to be declared before body_ and header_ in the class.
ReportRenderer::ReportRenderer(ReportDocument document)
    : doc_(std::move(document))
    , body_(textFor(doc_.bodyStyle))
    , header_(textFor(doc_.headerStyle))
{
    printableWidth_ = Units(doc_.paper.printableWidthMm());
    // Must come before paginate(), because the column widths decide how texts wrap and so how high
    // the rows are. Width only moves between columns; their sum stays the same.
    widenNumberColumns();
    // Centres a table narrower than the paper: 190 mm printable and 170 mm of columns leave 10 mm,
    // or 1000 units, on the left. A wider table starts at the left margin.
    columnsLeft_ = qMax<qreal>(0, (printableWidth_ - Units(doc_.columnsWidthMm())) / 2);
    paginate();
}

ReportRenderer::Text ReportRenderer::textFor(const ReportTextStyle& style) const
{
    QFont font(PrintFontFamily(doc_.fontFamily));
    // Sized in layout units, not points, so measuring needs no device.
    font.setPixelSize(qMax(1, qRound(Units(style.pointSize * 25.4 / 72))));
    font.setBold(style.bold);
    // Hinting would fit glyph widths to a pixel grid; without it the measured widths hold when the
    // painter scales them to the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return Text{font, QFontMetricsF(font)};
}

// A number split over two lines reads as two numbers, so each number column
// is made as wide as its widest value, the width taken from the text columns.
void ReportRenderer::widenNumberColumns()
{
    QList<ReportColumn>& columns = doc_.columns;
    for (int i = 0; i < columns.size(); ++i) {
        if (!IsNumberColumn(columns.at(i)))
            continue;
        qreal widest = 0;
        for (const auto& row : doc_.rows)
            if (i < row.size())
                widest = qMax(widest, body_.metrics.horizontalAdvance(row.at(i)));
        // Summary cells are measured in their own style, since a larger or bold total can be wider
        // than the values above it.
        for (const auto& item : doc_.summary)
            if (item.kind == ReportBandItem::Kind::Cells && i < item.cells.size())
                widest = qMax(widest, textFor(item.style).metrics.horizontalAdvance(item.cells.at(i)));
        // Example: a widest value of 2350 units plus 200 of padding needs 25.5 mm, so a 20 mm
        // column is missing 5.5 mm.
        qreal missingMm = (widest + 2 * Units(kCellPaddingMm)) / kUnitsPerMm - columns.at(i).widthMm;
        // Each pass takes from the widest left-aligned column, at most down to the minimum. With
        // 20 mm missing and text columns of 30 and 14 mm, the first gives 18 and the second 2.
        // When no column can give more, the rest stays missing and cellText shrinks the values
        // instead.
        while (missingMm > 0) {
            ReportColumn* donor = nullptr;
            for (auto& column : columns)
                if (column.align == ReportAlign::Left && column.widthMm > kMinTextColumnMm
                    && (!donor || column.widthMm > donor->widthMm))
                    donor = &column;
            if (!donor)
                break;
            const qreal given = qMin(missingMm, donor->widthMm - kMinTextColumnMm);
            donor->widthMm -= given;
            columns[i].widthMm += given;
            missingMm -= given;
        }
    }
}

ReportRenderer::CellText ReportRenderer::cellText(const QString& text, int column, const Text& type, CellRole role,
                                                  int maxLines) const
{
    const qreal width = Units(doc_.columns.at(column).widthMm) - 2 * Units(kCellPaddingMm);
    // Titles and texts wrap in the given font. A width of zero or less goes this way too, which
    // keeps it out of the scaling below.
    if (role == CellRole::Title || !IsNumberColumn(doc_.columns.at(column)) || width <= 0)
        return {WrapLines(text, type.font, type.metrics, width, maxLines), type};
    Text fitted = type;
    // Shrinks a number until it fits on one line: at 353 pixels, 2000 units wide in a space of
    // 1800, it becomes 317. Cutting to a whole number makes each step smaller, so the loop ends,
    // at one pixel at the latest.
    for (qreal advance = fitted.metrics.horizontalAdvance(text); advance > width && fitted.font.pixelSize() > 1;
         advance = fitted.metrics.horizontalAdvance(text)) {
        fitted.font.setPixelSize(qMax(1, int(fitted.font.pixelSize() * width / advance)));
        fitted.metrics = QFontMetricsF(fitted.font);
    }
    return {{text}, fitted};
}

QStringList ReportRenderer::valueLines(const QString& text, int column, const ReportTextStyle& style) const
{
    return cellText(text, column, textFor(style), CellRole::Value, kMaxCellLines).lines;
}

qreal ReportRenderer::cellsHeight(const QStringList& cells, const Text& type, CellRole role, int maxLines) const
{
    // Starts at one so that a row of empty or missing cells keeps a line's height. Cells beyond
    // the last column are ignored, as in paintCells. Shrunk numbers count with the row's full line
    // height.
    qsizetype lines = 1;
    for (int i = 0; i < cells.size() && i < doc_.columns.size(); ++i)
        lines = qMax(lines, cellText(cells.at(i), i, type, role, maxLines).lines.size());
    return lines * type.metrics.height() + 2 * Units(kRowPaddingMm);
}

qreal ReportRenderer::bandItemHeight(const ReportBandItem& item) const
{
    switch (item.kind) {
    case ReportBandItem::Kind::Text: {
        const Text type = textFor(item.style);
        // The width and line limit have to be those paintBand wraps with, or the items below would
        // overlap or drift apart.
        const auto lines = WrapLines(item.text, type.font, type.metrics, bandTextSpan(item.align).width, kMaxBandLines);
        return qMax<qsizetype>(1, lines.size()) * type.metrics.height();
    }
    case ReportBandItem::Kind::Cells:
        return cellsHeight(item.cells, textFor(item.style), CellRole::Value, kMaxCellLines);
    case ReportBandItem::Kind::DottedRule:
    case ReportBandItem::Kind::SolidRule:
        break;
    }
    return Units(kRuleBandMm);
}

// A line that starts on the left starts where the table starts, one that
// ends on the right ends where it ends, so that over a table narrower than
// the paper the lines stand in line with it; a line may run on to the margin.
ReportRenderer::Span ReportRenderer::bandTextSpan(ReportAlign align) const
{
    // Example with 19000 units printable and a table from 1000 to 18000: a left line spans 1000 to
    // 19000, a right one 0 to 18000, a centred one the full width.
    const qreal tableLeft = doc_.columns.isEmpty() ? 0 : columnsLeft_;
    const qreal tableRight
        = doc_.columns.isEmpty() ? printableWidth_ : qMin(printableWidth_, columnsLeft_ + Units(doc_.columnsWidthMm()));
    switch (align) {
    case ReportAlign::Left:
        return {tableLeft, printableWidth_ - tableLeft};
    case ReportAlign::Right:
        return {0, tableRight};
    case ReportAlign::Center:
        break;
    }
    return {0, printableWidth_};
}

qreal ReportRenderer::bandHeight(const QList<ReportBandItem>& band) const
{
    qreal height = 0;
    for (const auto& item : band)
        height += bandItemHeight(item);
    return height;
}

qreal ReportRenderer::titleBandHeight() const
{
    // paintContent leaves the same gap under the title, and none when there is no title.
    return doc_.title.isEmpty() ? 0 : bandHeight(doc_.title) + Units(kTitleGapMm);
}

qreal ReportRenderer::bodyHeight() const
{
    const ReportPaper& paper = doc_.paper;
    const qreal printable = Units(paper.sizeMm.height() - paper.marginsMm.top() - paper.marginsMm.bottom());
    // Sheets give up the footer's height, so rows cannot run into it: 277 mm between the margins
    // leave 271 mm, or 27100 units.
    return paper.continuous ? printable : printable - Units(kFooterMm);
}

qreal ReportRenderer::headerHeight() const
{
    if (doc_.columns.isEmpty())
        return 0;
    QStringList titles;
    for (const auto& column : doc_.columns)
        titles << column.title;
    return cellsHeight(titles, header_, CellRole::Title, kMaxHeaderLines);
}

qreal ReportRenderer::rowHeight(const QStringList& row) const
{
    // paintContent passes the same minimum height to paintCells; the two have to stay equal for
    // the page breaks to hold.
    return qMax(Units(doc_.rowMinHeightMm), cellsHeight(row, body_, CellRole::Value, kMaxCellLines));
}

void ReportRenderer::paginate()
{
    const qreal titleHeight = titleBandHeight();
    const qreal header = headerHeight();
    const qreal summaryHeight = bandHeight(doc_.summary);
    const qreal pageHeight = bodyHeight();

    Page page{0, 0, true, false};
    qreal used = titleHeight + header;
    for (int row = 0; row < doc_.rows.size(); ++row) {
        const qreal height = rowHeight(doc_.rows.at(row));
        // A page breaks only once it holds a row, so a row taller than a sheet is still placed and
        // leaves no empty page before it. With 27100 units per page and 26800 used, a row of 480
        // starts the next page.
        if (!doc_.paper.continuous && page.rowCount > 0 && used + height > pageHeight) {
            pages_ << page;
            page = Page{row, 0, false, false};
            // Later pages have no title but repeat the column titles.
            used = header;
        }
        page.rowCount += 1;
        used += height;
    }
    if (!doc_.paper.continuous && page.rowCount > 0 && used + summaryHeight > pageHeight) {
        // The summary does not fit under the last rows: it goes on a page of its own, under the headers.
        pages_ << page;
        // The first row is set past the end and the count is zero, so the painting loop draws no
        // rows here.
        page = Page{int(doc_.rows.size()), 0, false, false};
        used = header;
    }
    // The last page alone carries the summary. A report without rows still gets this one page.
    page.summary = true;
    pages_ << page;
    // This is the height of the last page only; pageLayout() uses it for continuous paper, where
    // that page is the whole report.
    contentHeight_ = used + summaryHeight;
}

QPageLayout ReportRenderer::pageLayout() const
{
    QSizeF size = doc_.paper.sizeMm;
    const QMarginsF& margins = doc_.paper.marginsMm;
    if (doc_.paper.continuous) {
        // The roll is lengthened to whole millimetres, rounded up so that nothing is cut: 18340
        // units and two margins of 3 mm need 189.4 mm and get 190. Shorter content keeps the
        // paper's own length.
        const qreal needed = contentHeight_ / kUnitsPerMm + margins.top() + margins.bottom();
        if (needed > size.height())
            size.setHeight(std::ceil(needed));
    }
    // ExactMatch keeps the size as given instead of letting Qt replace it with a standard size
    // close to it.
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, doc_.caption, QPageSize::ExactMatch),
                       QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

bool ReportRenderer::paint(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < pages_.size(); ++i) {
        // begin() has already opened the first page, so a new one is asked for only between pages.
        if (i > 0 && !device.newPage())
            return false;
        // At 600 dpi this is about 23.6 dots per millimetre, which makes a layout unit about 0.236
        // dots.
        paintPage(painter, i, device.logicalDpiY() / 25.4);
    }
    return painter.end();
}

void ReportRenderer::paintPage(QPainter& painter, int page, qreal dotsPerMm) const
{
    // The scale must be undone after each page, or the next page's scale would multiply with it.
    painter.save();
    painter.scale(dotsPerMm / kUnitsPerMm, dotsPerMm / kUnitsPerMm);
    paintContent(painter, page);
    painter.restore();
}

// Draws downwards from the top margin, each part returning the y where the next begins. The parts
// and their heights have to match what paginate() added up.
void ReportRenderer::paintContent(QPainter& painter, int pageIndex) const
{
    const Page& page = pages_.at(pageIndex);
    qreal y = 0;
    if (page.title)
        y = paintBand(painter, doc_.title, y) + (doc_.title.isEmpty() ? 0 : Units(kTitleGapMm));
    if (!doc_.columns.isEmpty()) {
        QStringList titles;
        for (const auto& column : doc_.columns)
            titles << column.title;
        // The rules are drawn on the edges of the title row and take no height of their own, so
        // paginate() need not count them.
        if (doc_.tableRules)
            paintRule(painter, y, Qt::SolidLine, 0.3);
        y = paintCells(painter, titles, header_, y, 0, kMaxHeaderLines, CellRole::Title);
        if (doc_.tableRules)
            paintRule(painter, y, Qt::SolidLine, 0.3);
    }
    for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row) {
        y = paintCells(painter, doc_.rows.at(row), body_, y, Units(doc_.rowMinHeightMm), kMaxCellLines,
                       CellRole::Value);
        if (doc_.tableRules) {
            painter.save();
            painter.setPen(QPen(QColor(150, 150, 150), Units(0.1), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(columnsLeft_, y), QPointF(columnsLeft_ + Units(doc_.columnsWidthMm()), y));
            painter.restore();
        }
    }
    if (page.summary)
        paintBand(painter, doc_.summary, y);
    if (!doc_.paper.continuous)
        paintFooter(painter, pageIndex);
}

void ReportRenderer::paintFooter(QPainter& painter, int page) const
{
    const Text type = textFor(kFooterStyle);
    painter.setFont(type.font);
    // Fills the strip that bodyHeight() kept free, with the number on its bottom edge.
    const QRectF footer(0, bodyHeight(), printableWidth_, Units(kFooterMm));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                     QStringLiteral("第 %1 页，共 %2 页").arg(page + 1).arg(pages_.size()));
}

qreal ReportRenderer::paintBand(QPainter& painter, const QList<ReportBandItem>& band, qreal y) const
{
    for (const auto& item : band) {
        // y moves on by this measured height whatever the item draws, which keeps the band as high
        // as bandHeight() said.
        const qreal height = bandItemHeight(item);
        switch (item.kind) {
        case ReportBandItem::Kind::Text: {
            const Text type = textFor(item.style);
            const Span span = bandTextSpan(item.align);
            painter.setFont(type.font);
            qreal lineY = y;
            for (const auto& line : WrapLines(item.text, type.font, type.metrics, span.width, kMaxBandLines)) {
                painter.drawText(QRectF(span.left, lineY, span.width, type.metrics.height()),
                                 QtAlignment(item.align) | Qt::AlignVCenter | Qt::TextSingleLine, line);
                lineY += type.metrics.height();
            }
            break;
        }
        case ReportBandItem::Kind::Cells:
            paintCells(painter, item.cells, textFor(item.style), y, 0, kMaxCellLines, CellRole::Value);
            break;
        case ReportBandItem::Kind::DottedRule:
            // A rule runs through the middle of its 2 mm band, leaving about 1 mm above and below.
            paintRule(painter, y + height / 2, Qt::DotLine, 0.25);
            break;
        case ReportBandItem::Kind::SolidRule:
            paintRule(painter, y + height / 2, Qt::SolidLine, 0.3);
            break;
        }
        y += height;
    }
    return y;
}

qreal ReportRenderer::paintCells(QPainter& painter, const QStringList& cells, const Text& type, qreal y,
                                 qreal minHeight, int maxLines, CellRole role) const
{
    const qreal height = qMax(minHeight, cellsHeight(cells, type, role, maxLines));
    const qreal padding = Units(kCellPaddingMm);
    // The row's own line height, used for shrunk numbers as well. In a row of 880 units with lines
    // of 400, a single line starts 240 below the top.
    const qreal lineHeight = type.metrics.height();
    qreal x = columnsLeft_;
    // Goes by the columns, not the cells, so a row with too few cells leaves the remaining columns
    // blank.
    for (int i = 0; i < doc_.columns.size(); ++i) {
        const ReportColumn& column = doc_.columns.at(i);
        const qreal width = Units(column.widthMm);
        const CellText cell = i < cells.size() ? cellText(cells.at(i), i, type, role, maxLines) : CellText{{}, type};
        painter.setFont(cell.type.font);
        // A short cell sits in the middle of a row made taller by a wrapped neighbour.
        qreal lineY = y + (height - cell.lines.size() * lineHeight) / 2;
        // A title stands over its values: right over numbers, in the middle over texts.
        const Qt::Alignment align = role == CellRole::Title && !IsNumberColumn(column) ? Qt::AlignHCenter
                                                                                       : QtAlignment(column.align);
        for (const auto& line : cell.lines) {
            painter.drawText(QRectF(x + padding, lineY, width - 2 * padding, lineHeight),
                             align | Qt::AlignVCenter | Qt::TextSingleLine, line);
            lineY += lineHeight;
        }
        x += width;
    }
    return y + height;
}

void ReportRenderer::paintRule(QPainter& painter, qreal y, Qt::PenStyle style, qreal widthMm) const
{
    painter.save();
    // Flat ends keep the rule inside the margins.
    painter.setPen(QPen(Qt::black, Units(widthMm), style, Qt::FlatCap));
    // In a ruled table the rule ends with the columns, in line with the row rules; otherwise it
    // spans the printable width.
    const bool underColumns = !doc_.columns.isEmpty() && doc_.tableRules;
    const qreal left = underColumns ? columnsLeft_ : 0;
    const qreal right = underColumns ? columnsLeft_ + Units(doc_.columnsWidthMm()) : printableWidth_;
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.restore();
}
