#include "ui/page_setup.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPageSize>

namespace {

// A PDF stores whole points: sizes that close are the same paper.
constexpr qreal kSamePaperMm = 0.5;

bool SameSize(const QSizeF& a, const QSizeF& b)
{
    return qAbs(a.width() - b.width()) < kSamePaperMm && qAbs(a.height() - b.height()) < kSamePaperMm;
}

QSizeF PaperMm(const QPageLayout& layout)
{
    return layout.fullRect(QPageLayout::Millimeter).size();
}

// Picks the paper in the dialog's widgets, found by the names Qt gives them;
// returns the paper they then show.
QSizeF ChoosePaper(QComboBox& sizes, QDoubleSpinBox& width, QDoubleSpinBox& height, const QSizeF& wanted)
{
    int custom = -1;
    int same = -1;
    for (int i = 0; i < sizes.count(); ++i) {
        const QVariant size = sizes.itemData(i);
        if (!size.canConvert<QPageSize>())
            custom = i; // the one entry without a size: the printer takes sizes of any measure
        else if (same < 0 && SameSize(size.value<QPageSize>().size(QPageSize::Millimeter), wanted))
            same = i;
    }
    if (same >= 0) {
        sizes.setCurrentIndex(same);
    } else if (custom >= 0) {
        // The dialog measures in the units of the printer's layout, which the report gives in millimetres.
        sizes.setCurrentIndex(custom);
        width.setValue(wanted.width());
        height.setValue(wanted.height());
    }
    return {width.value(), height.value()};
}

} // namespace

QSizeF ShowPaperInPageSetup(QPageSetupDialog& dialog, const QPageLayout& paper)
{
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* width = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    if (!sizes || !width || !height || !units || paper.units() != QPageLayout::Millimeter)
        return PaperMm(paper);
    const QSizeF shown = ChoosePaper(*sizes, *width, *height, PaperMm(paper));
    const auto unit = units->currentData().value<QPageLayout::Unit>();
    return QPageSize(shown, QPageSize::Unit(unit), {}, QPageSize::ExactMatch).size(QPageSize::Millimeter);
}

ReportPaper PaperAfterPageSetup(const ReportPaper& paper, const QSizeF& shownMm, const QPageLayout& chosen)
{
    ReportPaper result = paper;
    result.marginsMm = chosen.margins(QPageLayout::Millimeter);
    if (SameSize(PaperMm(chosen), shownMm))
        return result;
    result.sizeMm = PaperMm(chosen);
    // Sheets chosen for a receipt are sheets: the report breaks into pages.
    result.continuous = false;
    return result;
}
