/*
 * Sends a laid-out report to a PDF file or to a printer. PrintReport() runs the whole course: find
 * an installed printer, let the operator choose, set the paper, paint, then ask the print system
 * what became of the job. The smaller functions are its steps, and those with a message of their
 * own tell the operator why they failed, so a caller need not repeat it.
 */
#include "ui/report_output.h"

#include "store/prompter.h"
#include "ui/print_system.h"
#include "ui/report_renderer.h"

#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

bool SaveReportPdf(const ReportDocument& doc, const QString& path)
{
    const ReportRenderer renderer(doc);
    QPdfWriter writer(path);
    writer.setTitle(doc.caption);
    writer.setCreator(QStringLiteral("晴岚汽车俱乐部管理系统"));
    // The layout has to be set before painting begins, because the first page takes its size from
    // it.
    writer.setPageLayout(renderer.pageLayout());
    return renderer.paint(writer);
}

bool GiveReportPaper(QPrinter& printer, const ReportRenderer& renderer)
{
    printer.setDocName(renderer.document().caption);
    return printer.setPageLayout(renderer.pageLayout());
}

bool PrepareReportPrinter(QPrinter& printer, const ReportRenderer& renderer)
{
    if (GiveReportPaper(printer, renderer))
        return true;
    const QSizeF paper = renderer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    Prompter::current().tell(kPaperRejectedMessage.arg(paper.width()).arg(paper.height()), MessageIcon::Warning);
    return false;
}

bool UseInstalledPrinter(QPrinter& printer)
{
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    if (installed.isEmpty())
        return false;
    // A printer set to PDF output does not count as named, even if its name matches an installed
    // one.
    const bool named = printer.outputFormat() == QPrinter::NativeFormat
                    && !QPrinterInfo::printerInfo(printer.printerName()).isNull();
    if (!named) {
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        printer.setOutputFormat(QPrinter::NativeFormat);
        // Printers can be installed without one being the default; then the first in the list is
        // taken.
        printer.setPrinterName(fallback.isNull() ? installed.first().printerName() : fallback.printerName());
    }
    return printer.outputFormat() == QPrinter::NativeFormat;
}

bool UseInstalledPrinterOrSay(QPrinter& printer, const QString& noPrinterMessage)
{
    if (UseInstalledPrinter(printer))
        return true;
    // An empty printer list can also come from a silent print service, so the service is asked
    // before choosing the message.
    Prompter::current().tell(PrintServiceAnswers() ? noPrinterMessage : kPrintServiceSilentMessage,
                             MessageIcon::Error);
    return false;
}

bool PrintReport(const ReportRenderer& renderer, QPrinter& printer, QWidget* dialogParent)
{
    if (!UseInstalledPrinterOrSay(printer, kNoPrinterMessage))
        return false;
    QPrintDialog dialog(&printer, dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!PrepareReportPrinter(printer, renderer))
        return false;
    // The dialog can send the report to a file instead; then no print system is involved.
    const bool toPrinter = printer.outputFormat() == QPrinter::NativeFormat;
    const QString name = printer.printerName();
    // Read before painting, since afterwards the new job would already be the latest.
    const int jobBefore = toPrinter ? LatestPrintJob(name).id : 0;
    if (!renderer.paint(printer)) {
        Prompter::current().tell(kPrintFailedMessage, MessageIcon::Error);
        return false;
    }
    if (!toPrinter)
        return true;
    // C++ leaves open which of the two queries runs first; neither depends on the other.
    const std::optional<QString> problem = PrintProblem(name, jobBefore, ReadPrinterState(name), LatestPrintJob(name));
    if (!problem)
        return true;
    Prompter::current().tell(*problem, MessageIcon::Warning);
    // False does not mean that nothing was queued: a held job, or one on a stopped printer, may
    // still print later.
    return false;
}
