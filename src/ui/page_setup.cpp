#include "ui/page_setup.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPageSize>

namespace {

// Paper sizes are told apart to a tenth of a millimetre: a PDF stores whole points.
constexpr qreal kSamePaperMm = 0.5;

bool SameSize(const QSizeF& a, const QSizeF& b)
{
    return qAbs(a.width() - b.width()) < kSamePaperMm && qAbs(a.height() - b.height()) < kSamePaperMm;
}

QSizeF PaperMm(const QPageLayout& layout)
{
    return layout.fullRect(QPageLayout::Millimeter).size();
}

} // namespace

void ShowPaperInPageSetup(QPageSetupDialog& dialog, const QPageLayout& paper)
{
    // The dialog's widgets, by the names Qt gives them.
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* width = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    if (!sizes || !width || !height || !units)
        return;
    const QSizeF wanted = PaperMm(paper);
    int custom = -1;
    for (int i = 0; i < sizes->count(); ++i) {
        const QVariant size = sizes->itemData(i);
        if (!size.canConvert<QPageSize>()) {
            custom = i; // the one entry without a size: the printer takes sizes of any measure
            continue;
        }
        if (SameSize(size.value<QPageSize>().size(QPageSize::Millimeter), wanted)) {
            sizes->setCurrentIndex(i);
            return;
        }
    }
    if (custom < 0)
        return;
    units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Millimeter)));
    sizes->setCurrentIndex(custom);
    width->setValue(wanted.width());
    height->setValue(wanted.height());
}

ReportPaper PaperAfterPageSetup(const ReportPaper& paper, const QPageLayout& offered, const QPageLayout& chosen)
{
    ReportPaper result = paper;
    result.marginsMm = chosen.margins(QPageLayout::Millimeter);
    if (SameSize(PaperMm(chosen), PaperMm(offered)))
        return result;
    result.sizeMm = PaperMm(chosen);
    // Sheets chosen for a receipt are sheets: the report breaks into pages.
    result.continuous = false;
    return result;
}
