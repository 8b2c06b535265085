#include "ui/focus_return.h"

#include <QApplication>

namespace {

bool TakesFocus(const QWidget* control, const QWidget* window)
{
    return control && control->window() == window && control->isVisibleTo(window) && control->isEnabled()
           && (control->focusPolicy() & Qt::TabFocus);
}

QWidget* FirstControl(QWidget* window)
{
    for (QWidget* control = window->nextInFocusChain(); control != window; control = control->nextInFocusChain())
        if (TakesFocus(control, window) && !control->focusProxy())
            return control;
    return nullptr;
}

} // namespace

void FocusReturn::rememberOpener(const QWidget* dialog)
{
    QWidget* active = QApplication::activeWindow();
    opener_ = active != dialog ? active : nullptr;
    control_ = opener_ ? opener_->focusWidget() : nullptr;
}

void FocusReturn::giveBack()
{
    QWidget* window = opener_;
    QWidget* control = control_;
    opener_ = nullptr;
    control_ = nullptr;
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    if (!TakesFocus(control, window))
        control = FirstControl(window);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}
