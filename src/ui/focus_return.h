#pragma once

#include <QPointer>
#include <QWidget>

// The window a dialog opens over and the control that had its keyboard: when
// the dialog closes, the window is activated again and the control gets the
// focus back, so the operator goes on typing where the dialog interrupted.
// A control gone or hidden meanwhile (its page changed) gives way to the
// window's first control that takes the focus: the keyboard never lands on
// nothing. A caller that knows better (after a settlement, the card number
// box) moves the focus after the dialog closed.
class FocusReturn {
public:
    // Remembers the active window, unless it is the dialog itself.
    void rememberOpener(const QWidget* dialog);
    void giveBack();
    QWidget* opener() const { return opener_; }

private:
    QPointer<QWidget> opener_;
    QPointer<QWidget> control_;
};
