#pragma once

#include "reports/report_document.h"

#include <QString>

class QPrinter;
class QWidget;
class ReportRenderer;

inline const QString kNoPrinterMessage = QStringLiteral("没有安装打印机，不能打印！请先安装打印机。");
inline const QString kPrintFailedMessage = QStringLiteral("打印失败！请检查打印机。");
// Completed with the paper's width and length in millimetres.
inline const QString kPaperRejectedMessage = QStringLiteral("打印机不支持 %1×%2 毫米的纸张，请选择其他打印机！");
inline const QString kNoPrinterSetupMessage = QStringLiteral("没有安装打印机，不能进行打印机和页面设置！");

// Writes the report as a PDF file; false when the file cannot be written.
bool SaveReportPdf(const ReportDocument& doc, const QString& path);

// Gives the printer the report's paper, margins and job name; false when the
// printer does not take the paper. Choosing another printer resets the
// paper, so this is done again after the choice.
bool GiveReportPaper(QPrinter& printer, const ReportRenderer& renderer);
// The same, and a printer that does not take the paper is told to the operator.
bool PrepareReportPrinter(QPrinter& printer, const ReportRenderer& renderer);

// Points the printer at an installed one, looked up now, so that a printer
// added while the program runs is found: the one it names if still there,
// else the default. False when none is installed (Qt then writes PDF).
// Switching printers resets the paper: prepare the printer afterwards.
bool UseInstalledPrinter(QPrinter& printer);
// The same, and when there is no printer to use it says why through the
// prompter: none is installed (the message given), or the print service does not answer.
bool UseInstalledPrinterOrSay(QPrinter& printer, const QString& noPrinterMessage);

// Lets the operator choose the printer and the copies, then prints. With no
// printer installed it says so through the prompter before any dialog and
// prints nothing, instead of waiting on a printer that is not there. After
// handing the job over it asks the print system whether the printer took it
// and tells the operator a job refused, cancelled or waiting on a stopped printer.
bool PrintReport(const ReportRenderer& renderer, QPrinter& printer, QWidget* dialogParent);
