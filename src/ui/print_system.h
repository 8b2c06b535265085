#pragma once

#include <QString>

#include <optional>

// What the print system (CUPS) says about a printer and the jobs handed to it,
// asked after a job is handed over: Qt hands the job over without telling
// whether it was taken.

inline const QString kPrintServiceSilentMessage = QStringLiteral("打印服务没有响应，请检查打印服务！");
// Completed with the printer's name.
inline const QString kPrinterRejectsJobsMessage
    = QStringLiteral("打印机 %1 不接受打印任务，没有打印！请检查打印机。");
inline const QString kPrinterStoppedMessage
    = QStringLiteral("打印机 %1 已停止，打印任务正在等待，打印机恢复后才会打印！请检查打印机。");
inline const QString kPrintJobHeldMessage = QStringLiteral("打印机 %1 的打印任务被挂起，正在等待！请检查打印机。");
inline const QString kPrintJobCancelledMessage = QStringLiteral("打印机 %1 的打印任务被取消，没有打印！请检查打印机。");
inline const QString kPrinterGoneMessage = QStringLiteral("打印机 %1 已不存在，没有打印！请选择其他打印机。");

struct PrinterState {
    bool serviceAnswers = false;
    bool known = false;         // the print system has a printer of that name
    bool stopped = false;       // it holds its jobs until someone starts it again
    bool acceptingJobs = false; // it takes new jobs into its queue
};

enum class PrintJobState { Waiting, Held, Printing, Stopped, Cancelled, Aborted, Completed };

// A job of the program's user on a printer; id 0: none.
struct PrintJob {
    int id = 0;
    PrintJobState state = PrintJobState::Waiting;
};

bool PrintServiceAnswers();
// The printer of a name as the operator chose it; an instance ("name/copy") is its printer's.
PrinterState ReadPrinterState(const QString& printer);
// The newest job of this user on the printer, finished ones included as far
// as the print system keeps them.
PrintJob LatestPrintJob(const QString& printer);

// What the operator is told about a job just handed to the printer, from the
// newest job before handing it over and the printer and newest job after:
// nothing when the print system took it and is printing it.
std::optional<QString> PrintProblem(const QString& printer, int jobBefore, const PrinterState& after,
                                    const PrintJob& jobAfter);
