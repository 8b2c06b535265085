#pragma once

#include "reports/report_document.h"

#include <QDialog>
#include <QKeySequence>
#include <QPrinter>

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QSlider;
class QAction;
class QToolBar;
class ReportRenderer;

// 打印预览: shows a laid-out report page by page at a chosen zoom, and prints
// it or saves it as PDF. One window of the registry serves every report of the run.
class TVelaPreview : public QDialog {
    Q_OBJECT

public:
    explicit TVelaPreview(QWidget* parent = nullptr);
    ~TVelaPreview() override;

    // Shows a new report from its first page at 66 %, a receipt as tall as the window.
    void reset(const ReportDocument& doc);

    int zoomPercent() const;
    int currentPage() const;
    int pageCount() const;
    const ReportDocument& document() const;

private:
    // A tool button with its caption as name, and a key when given (shown in its tip).
    QAction* addButton(QToolBar* bar, const QString& caption, const QKeySequence& keys = {});
    void setZoomFromTrackBar(int position);
    void fit(bool wholePage);
    // Moves the track bar without changing the zoom.
    void showZoomOnTrackBar(int position);
    void showPage(int page);
    void setupPage();
    void print();
    void savePdf();
    void relayout(const ReportDocument& doc);
    void showState();

    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<ReportRenderer> renderer_;
    QPrintPreviewWidget* view_ = nullptr;
    QSlider* trackBar_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

// Shows the report in the preview and returns when the preview is closed.
void PreviewReport(const ReportDocument& doc);
