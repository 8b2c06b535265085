#pragma once

#include "reports/report_document.h"

#include <QPageLayout>

class QPageSetupDialog;

// Qt's page setup dialog opens on the printer's default paper, whatever paper
// the printer was given, so a receipt would show, and print, as A4. This sets
// the dialog's paper to the given one: the printer's own size of that paper
// when it has one, else a custom size where the printer takes those. Returns
// the paper the dialog shows, in millimetres: the given one, or the printer's
// default where the printer has no such paper.
QSizeF ShowPaperInPageSetup(QPageSetupDialog& dialog, const QPageLayout& paper);

// The report's paper after the operator closed the page setup with "确定":
// its own paper (a receipt roll stays a roll) unless another paper than the
// one shown was chosen, and the chosen margins.
ReportPaper PaperAfterPageSetup(const ReportPaper& paper, const QSizeF& shownMm, const QPageLayout& chosen);
