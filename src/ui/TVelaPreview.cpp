#include "ui/TVelaPreview.h"

#include "store/prompter.h"
#include "ui/busy_cursor.h"
#include "ui/focus_return.h"
#include "ui/page_setup.h"
#include "ui/report_output.h"
#include "ui/report_renderer.h"
#include "ui/save_file_dialog.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The track bar opens at a third of its range; zoom percent = 2 × position.
constexpr int kTrackBarOpening = 33;
constexpr int kTrackBarMaximum = 100;
constexpr int kZoomPerStep = 2;

QToolBar* ButtonBar(const QString& objectName)
{
    auto* bar = new QToolBar;
    bar->setObjectName(objectName);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The buttons' own margins part them.
    bar->layout()->setSpacing(0);
    return bar;
}

} // namespace

TVelaPreview::TVelaPreview(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TVelaPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    // Two bars, the view and pages above, the output below: one bar does
    // not hold all the buttons on a 1024 pixel counter screen, and what a bar
    // cannot hold goes behind its overflow arrow, out of the keyboard's reach.
    QToolBar* bar = ButtonBar(QStringLiteral("previewToolBar"));
    QToolBar* output = ButtonBar(QStringLiteral("outputToolBar"));
    connect(addButton(bar, QStringLiteral("按页面高度显示")), &QAction::triggered, this, [this] { fit(true); });
    connect(addButton(bar, QStringLiteral("按页面宽度显示")), &QAction::triggered, this, [this] { fit(false); });
    connect(addButton(bar, QStringLiteral("按实际大小显示")), &QAction::triggered, this,
            [this] { trackBar_->setValue(100 / kZoomPerStep); });

    trackBar_ = new QSlider(Qt::Horizontal);
    trackBar_->setObjectName(QStringLiteral("任意比例调节"));
    trackBar_->setAccessibleName(QStringLiteral("任意比例调节"));
    trackBar_->setToolTip(QStringLiteral("任意比例调节"));
    trackBar_->setRange(0, kTrackBarMaximum);
    trackBar_->setFixedWidth(80);
    bar->addWidget(trackBar_);
    zoomLabel_ = new QLabel;
    zoomLabel_->setObjectName(QStringLiteral("zoomLabel"));
    zoomLabel_->setMinimumWidth(100);
    zoomLabel_->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(zoomLabel_);
    connect(trackBar_, &QSlider::valueChanged, this, &TVelaPreview::setZoomFromTrackBar);

    connect(addButton(bar, QStringLiteral("第一页"), Qt::CTRL | Qt::Key_Home), &QAction::triggered, this,
            [this] { showPage(1); });
    connect(addButton(bar, QStringLiteral("前一页"), Qt::Key_PageUp), &QAction::triggered, this,
            [this] { showPage(currentPage() - 1); });
    connect(addButton(bar, QStringLiteral("后一页"), Qt::Key_PageDown), &QAction::triggered, this,
            [this] { showPage(currentPage() + 1); });
    connect(addButton(bar, QStringLiteral("最后一页"), Qt::CTRL | Qt::Key_End), &QAction::triggered, this,
            [this] { showPage(pageCount()); });
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(pageLabel_);
    connect(addButton(output, QStringLiteral("打印机和页面设置")), &QAction::triggered, this, &TVelaPreview::setupPage);
    connect(addButton(output, QStringLiteral("打印"), Qt::CTRL | Qt::Key_P), &QAction::triggered, this,
            &TVelaPreview::print);
    connect(addButton(output, QStringLiteral("保存为PDF"), Qt::CTRL | Qt::Key_S), &QAction::triggered, this,
            &TVelaPreview::savePdf);
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    output->addWidget(gap);
    connect(addButton(output, QStringLiteral("关闭")), &QAction::triggered, this, &QDialog::accept);

    view_ = new QPrintPreviewWidget(&printer_);
    view_->setObjectName(QStringLiteral("previewView"));
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (renderer_)
            renderer_->paint(*printer);
    });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &TVelaPreview::showState);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(output);
    layout->addWidget(view_, 1);
    resize(1000, 760);
}

TVelaPreview::~TVelaPreview() = default;

QAction* TVelaPreview::addButton(QToolBar* bar, const QString& caption, const QKeySequence& keys)
{
    QAction* action = bar->addAction(caption);
    action->setShortcut(keys);
    action->setToolTip(keys.isEmpty() ? caption : caption + QStringLiteral("（") + keys.toString(QKeySequence::NativeText) + QStringLiteral("）"));
    QWidget* button = bar->widgetForAction(action);
    button->setObjectName(caption);
    button->setAccessibleName(caption);
    return action;
}

void TVelaPreview::reset(const ReportDocument& doc)
{
    relayout(doc);
    if (doc.paper.continuous) {
        // A 58 mm roll at 66 % is a strip too narrow to read: a receipt opens
        // as tall as the window, and stays so when the window is resized.
        fit(true);
    } else {
        showZoomOnTrackBar(kTrackBarOpening);
        setZoomFromTrackBar(kTrackBarOpening);
    }
    view_->setCurrentPage(1);
    showState();
}

void TVelaPreview::relayout(const ReportDocument& doc)
{
    // The preview draws every page before it shows one.
    const BusyCursor busy;
    renderer_ = std::make_unique<ReportRenderer>(doc);
    PrepareReportPrinter(printer_, *renderer_);
    // Set with the report only: the print dialog offers these and may change them.
    printer_.setCopyCount(doc.copies);
    view_->updatePreview();
}

void TVelaPreview::setZoomFromTrackBar(int position)
{
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // Position 0 would make the page vanish; the smallest zoom is one step.
    view_->setZoomFactor(qMax(1, position) * kZoomPerStep / 100.0);
    showState();
}

void TVelaPreview::fit(bool wholePage)
{
    if (wholePage)
        view_->fitInView();
    else
        view_->fitToWidth();
    showState();
}

void TVelaPreview::showZoomOnTrackBar(int position)
{
    trackBar_->blockSignals(true);
    trackBar_->setValue(position);
    trackBar_->blockSignals(false);
}

void TVelaPreview::showPage(int page)
{
    view_->setCurrentPage(qBound(1, page, pageCount()));
    showState();
}

void TVelaPreview::setupPage()
{
    // Qt's page setup dialog works on a real printer only.
    if (!UseInstalledPrinterOrSay(printer_, kNoPrinterSetupMessage))
        return;
    // The dialog opens on the report's paper, not on the one a new printer
    // brought; a paper the printer refuses is told once, when the report is laid out again.
    GiveReportPaper(printer_, *renderer_);
    QPageSetupDialog dialog(&printer_, this);
    const QSizeF shown = ShowPaperInPageSetup(dialog, renderer_->pageLayout());
    if (dialog.exec() != QDialog::Accepted)
        return;
    ReportDocument doc = renderer_->document();
    doc.paper = PaperAfterPageSetup(doc.paper, shown, printer_.pageLayout());
    relayout(doc);
}

void TVelaPreview::print()
{
    PrintReport(*renderer_, printer_, this);
}

void TVelaPreview::savePdf()
{
    const QString path = ChooseSaveFile(this, QStringLiteral("保存为PDF"),
                                        renderer_->document().caption + QStringLiteral(".pdf"),
                                        QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    if (SaveReportPdf(renderer_->document(), path))
        Prompter::current().tell(QStringLiteral("PDF文件保存成功！"), MessageIcon::Information);
    else
        Prompter::current().tell(QStringLiteral("不能写入文件") + path + QStringLiteral("！"), MessageIcon::Error);
}

void TVelaPreview::showState()
{
    // A fitted page follows the window's size; the track bar follows the page.
    if (view_->zoomMode() != QPrintPreviewWidget::CustomZoom)
        showZoomOnTrackBar(qRound(view_->zoomFactor() * 100 / kZoomPerStep));
    // A fitted page says so: a receipt fitted to the window's height shows
    // at over 200 %, which alone would look like a mistake.
    const QString percent = QStringLiteral("%1%").arg(zoomPercent());
    switch (view_->zoomMode()) {
    case QPrintPreviewWidget::FitInView:
        zoomLabel_->setText(QStringLiteral("按页面高度 ") + percent);
        break;
    case QPrintPreviewWidget::FitToWidth:
        zoomLabel_->setText(QStringLiteral("按页面宽度 ") + percent);
        break;
    default:
        zoomLabel_->setText(percent);
    }
    pageLabel_->setText(QStringLiteral("第 %1 页，共 %2 页").arg(currentPage()).arg(pageCount()));
}

int TVelaPreview::zoomPercent() const
{
    return qRound(view_->zoomFactor() * 100);
}

int TVelaPreview::currentPage() const
{
    return view_->currentPage();
}

int TVelaPreview::pageCount() const
{
    return view_->pageCount();
}

const ReportDocument& TVelaPreview::document() const
{
    return renderer_->document();
}

void PreviewReport(const ReportDocument& doc)
{
    TVelaPreview& window = Window<TVelaPreview>();
    window.reset(doc);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    FocusReturn opener;
    opener.rememberOpener(&window);
    window.exec();
    opener.giveBack();
}
