#pragma once

#include <QDialog>

class QLabel;

// The borderless progress window shown while compaction or full clearing runs.
class TysgcForm : public QDialog {
    Q_OBJECT
public:
    TysgcForm();

    // Shows the caption and the line without waiting, painted at once.
    void ShowProgress(const QString& caption, const QString& text);
    QString text() const;

private:
    QLabel* caption_;
    QLabel* text_;
};

// Shows the progress window while it lives.
class ShownProgress {
public:
    ShownProgress(const QString& caption, const QString& text);
    ~ShownProgress();
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
};
