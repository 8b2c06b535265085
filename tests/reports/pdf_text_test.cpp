#include "report_samples.h"

#include <gtest/gtest.h>

namespace {

QStringList EachCharacter(const QString& text)
{
    QStringList characters;
    for (const QChar c : text)
        characters << c;
    return characters;
}

ReportDocument CharacterTable()
{
    ReportDocument doc;
    doc.caption = QStringLiteral("金额");
    doc.title = {ReportBandItem::line(QStringLiteral("会员入户目录"), ReportAlign::Center, ReportTextStyle{14, true})};
    doc.columns = {{QStringLiteral("字"), 20, ReportAlign::Left}, {QStringLiteral("金额"), 30, ReportAlign::Right}};
    for (const QString& c : EachCharacter(kRadicalGlyphCharacters))
        doc.rows << QStringList{c, QStringLiteral("12.00")};
    return doc;
}

} // namespace

// An archived report or receipt is searched and copied by its text: each
// character printed is there, bold titles too, never a radical in its place.
TEST(PdfText, AReportAndAReceiptReadAsTheCharactersPrinted)
{
    struct Case {
        const char* name;
        ReportDocument doc;
        QStringList printed;
    };
    const QList<Case> cases{
        {"radical-glyphs-report", CharacterTable(), {QStringLiteral("会员入户目录"), QStringLiteral("金额")}},
        {"radical-glyphs-receipt", SampleReceipt(kRadicalGlyphCharacters), {QStringLiteral("汽车"), QStringLiteral("金额")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPdfTextHolds(WriteReportSample(c.doc, QString::fromUtf8(c.name)),
                           c.printed + EachCharacter(kRadicalGlyphCharacters));
    }
}
