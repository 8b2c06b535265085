#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The borderless progress window shown while compaction or full clearing
// runs, and with its bar while the automatic backup at the end is written.
class TysgcForm : public QDialog {
    Q_OBJECT
public:
    TysgcForm();

    // Shows the caption and the line without waiting, painted at once.
    void ShowProgress(const QString& caption, const QString& text);
    // Shows the bar at done of total; a total of 0 shows work under way
    // whose length is not known. The bar stays until the window is hidden.
    void ShowBar(qint64 done, qint64 total);
    QString text() const;
    QProgressBar* bar() const { return bar_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* caption_;
    QLabel* text_;
    QProgressBar* bar_;
};

// Shows the progress window while it lives.
class ShownProgress {
public:
    ShownProgress(const QString& caption, const QString& text);
    ~ShownProgress();
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
};
