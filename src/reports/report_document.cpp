/*
 * Builds the items of the title and summary bands and adds up the column widths. Each factory sets
 * only the members its kind uses and leaves the rest at their defaults.
 */
#include "reports/report_document.h"

ReportBandItem ReportBandItem::line(const QString& text, ReportAlign align, ReportTextStyle style)
{
    // The kind is left at its default, Text.
    ReportBandItem item;
    item.text = text;
    item.align = align;
    item.style = style;
    return item;
}

ReportBandItem ReportBandItem::underColumns(const QStringList& cells, ReportTextStyle style)
{
    ReportBandItem item;
    item.kind = Kind::Cells;
    item.cells = cells;
    item.style = style;
    return item;
}

ReportBandItem ReportBandItem::dottedRule()
{
    ReportBandItem item;
    item.kind = Kind::DottedRule;
    return item;
}

ReportBandItem ReportBandItem::solidRule()
{
    ReportBandItem item;
    item.kind = Kind::SolidRule;
    return item;
}

// Gives 0 for a document without columns.
double ReportDocument::columnsWidthMm() const
{
    double width = 0;
    for (const auto& column : columns)
        width += column.widthMm;
    return width;
}
