#pragma once

#include "ui/form_dialog.h"

#include <functional>

// "统计报表": the statistics hub, one button per statistics window; each
// button asks for its window by the function name that guards it.
class TtjbbForm : public FormDialog {
    Q_OBJECT
public:
    TtjbbForm();

    // The function names of the buttons, in their order.
    static const QStringList& FunctionNames();

    // Shown modally; a button hands its function name to openWindow, which
    // checks the right and opens the window.
    int Open(std::function<void(const QString& functionName)> openWindow);

private:
    std::function<void(const QString&)> openWindow_;
};
