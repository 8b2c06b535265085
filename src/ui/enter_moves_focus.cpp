/*
 * Installs one shared event filter on the focusable children a window has at the time of the call,
 * so the call belongs after its fields are built; outside buttons and multi-line editors the
 * filter swallows Enter and moves the focus along the tab chain.
 */
#include "ui/enter_moves_focus.h"

#include <QPushButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

class EnterFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || qobject_cast<QPushButton*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
            || qobject_cast<QTextEdit*>(widget))
            return false;
        // The open list of a choice box is a window of its own: there Enter chooses.
        if (widget->window() != parent())
            return false;
        QWidget* next = widget->nextInFocusChain();
        // The focus chain is a ring, so the walk ends at the latest back at the widget itself,
        // which then keeps the focus.
        while (next != widget && !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
        // True ends the event here, before the field or its dialog can act on it.
        return true;
    }
};

} // namespace

void EnterMovesFocus(QWidget* window)
{
    auto* filter = new EnterFilter(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(filter);
}
