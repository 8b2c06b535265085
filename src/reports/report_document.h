#pragma once

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A printed report or receipt as plain data: paper, bands, columns and the
// texts of every row. A layout function fills one from the caller's values;
// the painter of the windows library draws it on a printer, a PDF or the preview.

inline const QString kReportFontFamily = QStringLiteral("Noto Sans CJK SC");

enum class ReportAlign { Left, Center, Right };

// Size and weight of a text; every text of a document uses its font family.
struct ReportTextStyle {
    double pointSize = 9;
    bool bold = false;
};

// One line of the title band (first page) or the summary band (after the last row).
struct ReportBandItem {
    enum class Kind { Text, Cells, DottedRule, SolidRule };

    Kind kind = Kind::Text;
    QString text;      // Text: wrapped inside the printable width
    QStringList cells; // Cells: one text under each column, aligned as the column
    ReportAlign align = ReportAlign::Left;
    ReportTextStyle style;

    static ReportBandItem line(const QString& text, ReportAlign align = ReportAlign::Left, ReportTextStyle style = {});
    static ReportBandItem underColumns(const QStringList& cells, ReportTextStyle style = {});
    static ReportBandItem dottedRule();
    static ReportBandItem solidRule();
};

struct ReportColumn {
    QString title;
    double widthMm = 20;
    ReportAlign align = ReportAlign::Left;
};

struct ReportPaper {
    QSizeF sizeMm{210, 297};
    QMarginsF marginsMm{10, 12, 10, 12}; // left, top, right, bottom
    // A receipt roll: everything on one page, lengthened when the content
    // (wrapped long names) needs more than the nominal length.
    bool continuous = false;

    double printableWidthMm() const { return sizeMm.width() - marginsMm.left() - marginsMm.right(); }
};

struct ReportDocument {
    QString name;    // the layout's name, e.g. "TxfdreportForm"; also the base name of its PDF
    QString caption; // e.g. "顾客消费单"; the title of the print job and of the PDF
    ReportPaper paper;
    QString fontFamily = kReportFontFamily;
    ReportTextStyle bodyStyle;
    ReportTextStyle headerStyle{9, true};
    double rowMinHeightMm = 0; // 0: one text line
    bool tableRules = false;   // rules around the column headers and a hairline under each row
    int copies = 1;

    QList<ReportBandItem> title;
    QList<ReportColumn> columns; // their headers head every page
    QList<QStringList> rows;     // one text per column
    QList<ReportBandItem> summary;

    double columnsWidthMm() const;
};
