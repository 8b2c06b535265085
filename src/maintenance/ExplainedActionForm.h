#pragma once

#include "ui/form_dialog.h"

#include <functional>

class QLabel;
class QPushButton;

// The shape the compaction and clearing windows share: a text that explains
// what the action does, and the one button that starts it (Esc closes).
class ExplainedActionForm : public FormDialog {
    Q_OBJECT
public:
    // Shows the window modally, the focus on its button.
    void Open();

protected:
    // explanation gives the text afresh each time the window opens.
    ExplainedActionForm(const QString& className, const QString& caption, std::function<QString()> explanation,
        const QString& actionCaption);
    virtual void act() = 0;

private:
    std::function<QString()> explanation_;
    QLabel* text_;
    QPushButton* action_;
};
