#include "private_cups.h"
#include "report_samples.h"
#include "scripted_prompter.h"
#include "shown_preview.h"
#include "ui/TVelaPreview.h"
#include "ui/print_system.h"
#include "ui/report_output.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A PDF gives its page in whole points.
constexpr double kHalfPointMm = 25.4 / 72 / 2;
const QString kQueue = QStringLiteral("receipts");

// Presses a preview button; a dialog it opens gets the interaction and then
// "确定" (or is cancelled when the interaction closed it), so no case can hang.
void Press(TVelaPreview& window, const QString& caption, std::function<void(QDialog&)> interaction = {})
{
    bool dialogOpened = false;
    // Queued before the click, which blocks while a dialog is open; the timer then fires in the
    // dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The active modal widget may be the preview itself, which must not be taken for a dialog
        // it opened and be closed.
        if (!dialog || dialog == &window)
            return;
        dialogOpened = true;
        if (interaction)
            interaction(*dialog);
        // Queued, so that the interaction and this handler have returned before the dialog closes.
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    });
    for (auto* button : window.findChildren<QAbstractButton*>())
        if (button->accessibleName() == caption) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// A real printer: a CUPS scheduler of the test's own with a PDF queue.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the case's body from running, so machines without CUPS report a
        // skip and not a failure.
        if (!PrivateCups::installed())
            GTEST_SKIP() << "no CUPS scheduler (cupsd) is installed";
        startCups();
    }
    void TearDown() override { WindowRegistry::instance().destroyAll(); }

    // A fresh scheduler; the one before is stopped first, as it gives CUPS_SERVER back when it goes.
    void startCups()
    {
        // The assignment alone would build the new scheduler first and destroy the old one
        // afterwards, and the old one would then put back CUPS_SERVER over the new value.
        cups_.reset();
        cups_ = std::make_unique<PrivateCups>();
        ASSERT_EQ(cups_->failure(), QString());
    }
    void addQueue()
    {
        ASSERT_TRUE(cups_->addPdfQueue(kQueue)) << cups_->failure().toStdString();
    }
    // The printed job's page, once the queue has done it.
    QSizeF printedPageMm() const
    {
        // A job is only handed over when the button returns; the PDF is complete once the queue is
        // idle.
        EXPECT_TRUE(cups_->waitUntilIdle(kQueue));
        return PdfPageSizeMm(cups_->outputPath(kQueue));
    }

    std::unique_ptr<PrivateCups> cups_;
};

} // namespace

TEST_F(Printing, AReceiptPrintsOnItsRollBeforeAndAfterAnUnchangedPageSetup)
{
    addQueue();
    ScriptedPrompter prompter;
    TVelaPreview& window = Shown(SampleReceipt());
    const QSizeF receipt = window.document().paper.sizeMm;
    ASSERT_EQ(receipt.width(), 58);
    Press(window, QStringLiteral("打印"));
    EXPECT_NEAR(printedPageMm().width(), 58, kHalfPointMm);

    Press(window, QStringLiteral("打印机和页面设置"), [](QDialog& dialog) {
        dialog.grab().save(qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath())
                           + QStringLiteral("/report-samples/page-setup-receipt.png"));
    });
    EXPECT_EQ(window.document().paper.sizeMm, receipt);
    EXPECT_TRUE(window.document().paper.continuous);
    Press(window, QStringLiteral("打印"));
    EXPECT_EQ(prompter.texts(), QStringList());
    const QSizeF printed = printedPageMm();
    EXPECT_NEAR(printed.width(), 58, kHalfPointMm);
    EXPECT_NEAR(printed.height(), receipt.height(), kHalfPointMm);
    // Kept beside the report samples, to be looked at as the printer got it.
    const QString kept = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath())
                       + QStringLiteral("/report-samples/TxfdreportForm-printed.pdf");
    QFile::remove(kept);
    QFile::copy(cups_->outputPath(kQueue), kept);
}

// The PDF the printer gets reads as the characters printed, as a saved one does.
TEST_F(Printing, APrintedReceiptReadsAsTheCharactersPrinted)
{
    addQueue();
    ScriptedPrompter prompter;
    Press(Shown(SampleReceipt(kRadicalGlyphCharacters)), QStringLiteral("打印"));
    EXPECT_EQ(prompter.texts(), QStringList());
    ASSERT_TRUE(cups_->waitUntilIdle(kQueue));
    // The goods' name wraps on the roll; the shop and the column titles do not.
    ExpectPdfTextHolds(cups_->outputPath(kQueue), {QStringLiteral("晴岚汽车俱乐部"), QStringLiteral("金额")});
}

// A printer without a size for the roll shows its own paper in the page
// setup; an unchanged "确定" keeps the receipt on its roll all the same, and
// the print says that the printer does not take it instead of printing on A4.
TEST_F(Printing, AReceiptStaysOnItsRollOnAPrinterWithoutOne)
{
    ASSERT_TRUE(cups_->addPdfQueue(kQueue, PrivateCups::Papers::ListedOnly)) << cups_->failure().toStdString();
    TVelaPreview& window = Shown(SampleReceipt());
    const ReportPaper receipt = window.document().paper;
    const QString refused = kPaperRejectedMessage.arg(58).arg(70);
    for (const char* caption : {"打印机和页面设置", "打印"}) {
        SCOPED_TRACE(caption);
        ScriptedPrompter prompter;
        Press(window, QString::fromUtf8(caption));
        EXPECT_EQ(prompter.texts(), QStringList{refused});
        EXPECT_EQ(window.document().paper.sizeMm, receipt.sizeMm);
        EXPECT_TRUE(window.document().paper.continuous);
    }
    EXPECT_FALSE(QFileInfo::exists(cups_->outputPath(kQueue)));
}

TEST_F(Printing, AnotherPaperChosenInThePageSetupIsPrintedOn)
{
    addQueue();
    ScriptedPrompter prompter;
    TVelaPreview& window = Shown(SampleReceipt());
    Press(window, QStringLiteral("打印机和页面设置"), [](QDialog& dialog) {
        auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(sizes, nullptr);
        sizes->setCurrentIndex(sizes->findText(QStringLiteral("A4")));
    });
    EXPECT_EQ(window.document().paper.sizeMm, QSizeF(210, 297));
    EXPECT_FALSE(window.document().paper.continuous);
    Press(window, QStringLiteral("打印"));
    EXPECT_EQ(prompter.texts(), QStringList());
    EXPECT_NEAR(printedPageMm().width(), 210, kHalfPointMm);
}

// A printer that refuses the job or holds it is told to the operator, who
// would otherwise take the receipt for printed.
TEST_F(Printing, ARefusedOrHeldJobIsToldToTheOperator)
{
    struct Case {
        const char* fault;
        bool (PrivateCups::*cause)(const QString&);
        QString message;
    };
    for (const Case& c : {Case{"queue rejects jobs", &PrivateCups::rejectJobs, kPrinterRejectsJobsMessage},
                          Case{"printer stopped", &PrivateCups::stopPrinter, kPrinterStoppedMessage}}) {
        SCOPED_TRACE(c.fault);
        startCups();
        addQueue();
        ASSERT_TRUE((cups_.get()->*c.cause)(kQueue)) << cups_->failure().toStdString();
        ScriptedPrompter prompter;
        Press(Shown(SampleReceipt()), QStringLiteral("打印"));
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.lastText(), c.message.arg(kQueue));
        EXPECT_EQ(prompter.messages.at(0).icon, MessageIcon::Warning);
        EXPECT_FALSE(QFileInfo::exists(cups_->outputPath(kQueue)));
        WindowRegistry::instance().destroyAll();
    }
}

// "没有安装打印机" is for a print service without printers; a print service
// that does not answer is told as such. Neither opens a dialog.
TEST_F(Printing, NoPrinterAndNoPrintServiceAreToldApart)
{
    struct Case {
        const char* caption;
        QString noPrinter;
    };
    for (const Case& c : {Case{"打印", kNoPrinterMessage}, Case{"打印机和页面设置", kNoPrinterSetupMessage}}) {
        SCOPED_TRACE(c.caption);
        for (bool serviceRuns : {true, false}) {
            startCups();
            if (!serviceRuns)
                cups_->stop();
            ScriptedPrompter prompter;
            TVelaPreview& window = Shown(SampleReceipt());
            bool dialogOpened = false;
            Press(window, QString::fromUtf8(c.caption), [&](QDialog&) { dialogOpened = true; });
            EXPECT_FALSE(dialogOpened);
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_EQ(prompter.lastText(), serviceRuns ? c.noPrinter : kPrintServiceSilentMessage);
            EXPECT_EQ(prompter.messages.at(0).icon, MessageIcon::Error);
            EXPECT_EQ(prompter.messages.at(0).caption, "提示信息");
            EXPECT_EQ(window.document().paper.sizeMm.width(), 58);
            WindowRegistry::instance().destroyAll();
        }
    }
}

// The rows run in order on one scheduler and build on each other: the queue still rejects jobs
// when the printer is stopped, and the service is stopped last because nothing can be read after
// that. Reordering them changes the expected states.
TEST_F(Printing, ThePrintersStateIsReadFromThePrintSystem)
{
    addQueue();
    struct Case {
        const char* what;
        std::function<bool()> make;
        QString printer;
        PrinterState expected;
    };
    // A name the service does not know still gets an answer from the service, which sets it apart
    // from a stopped service. The name "receipts/copy" must read as the state of "receipts"
    // itself.
    for (const Case& c : {
             Case{"ready", [] { return true; }, kQueue, {true, true, false, true}},
             Case{"no such printer", [] { return true; }, QStringLiteral("nosuch"), {true, false, false, false}},
             Case{"an instance of the printer", [] { return true; }, kQueue + QStringLiteral("/copy"),
                  {true, true, false, true}},
             Case{"rejecting jobs", [&] { return cups_->rejectJobs(kQueue); }, kQueue, {true, true, false, false}},
             Case{"stopped too", [&] { return cups_->stopPrinter(kQueue); }, kQueue, {true, true, true, false}},
             Case{"service stopped", [&] { cups_->stop(); return true; }, kQueue, {}},
         }) {
        SCOPED_TRACE(c.what);
        // Brings about the state right before it is read; rows that need no change just return
        // true.
        ASSERT_TRUE(c.make()) << cups_->failure().toStdString();
        const PrinterState state = ReadPrinterState(c.printer);
        EXPECT_EQ(state.serviceAnswers, c.expected.serviceAnswers);
        EXPECT_EQ(state.known, c.expected.known);
        EXPECT_EQ(state.stopped, c.expected.stopped);
        EXPECT_EQ(state.acceptingJobs, c.expected.acceptingJobs);
        EXPECT_EQ(PrintServiceAnswers(), c.expected.serviceAnswers);
    }
    // The service is stopped by now and nothing was printed, so 0 stands for no job.
    EXPECT_EQ(LatestPrintJob(kQueue).id, 0);
}

// Checks the decision alone, on states given by hand: PrintProblem returns the message for the
// operator, or nullopt when there is nothing to tell.
TEST(PrintProblem, FollowsThePrinterAndTheJobHandedOver)
{
    const PrinterState ready{true, true, false, true};
    struct Case {
        const char* what;
        PrinterState printer;
        PrintJob job;
        std::optional<QString> message;
    };
    // The number of the latest job before printing. Job 8 is therefore the one handed over, while
    // a latest job still numbered 7 means that no new one is seen. On a ready printer that passes
    // as a quick print, and on one that rejects jobs it is a refusal.
    const int before = 7;
    for (const Case& c : {
             Case{"taken and printing", ready, {8, PrintJobState::Printing}, std::nullopt},
             Case{"printed already", ready, {8, PrintJobState::Completed}, std::nullopt},
             // A print system that keeps no finished jobs shows none after a quick print.
             Case{"no job kept", ready, {before, PrintJobState::Completed}, std::nullopt},
             Case{"refused", {true, true, false, false}, {before, PrintJobState::Completed},
                  kPrinterRejectsJobsMessage.arg("P")},
             Case{"waiting on a stopped printer", {true, true, true, true}, {8, PrintJobState::Waiting},
                  kPrinterStoppedMessage.arg("P")},
             Case{"job stopped", ready, {8, PrintJobState::Stopped}, kPrinterStoppedMessage.arg("P")},
             Case{"job held", ready, {8, PrintJobState::Held}, kPrintJobHeldMessage.arg("P")},
             Case{"job cancelled", ready, {8, PrintJobState::Cancelled}, kPrintJobCancelledMessage.arg("P")},
             Case{"job aborted", ready, {8, PrintJobState::Aborted}, kPrintJobCancelledMessage.arg("P")},
             Case{"printer removed", {true, false, false, false}, {}, kPrinterGoneMessage.arg("P")},
             Case{"service silent", {}, {}, kPrintServiceSilentMessage},
         }) {
        // The printer's name "P" is filled into the messages about a printer or its job; the one
        // for a silent service takes no name.
        EXPECT_EQ(PrintProblem(QStringLiteral("P"), before, c.printer, c.job), c.message) << c.what;
    }
}
