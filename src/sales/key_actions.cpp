/*
 * Attaches an action to chosen keys of one widget through an event filter, which sees the key
 * press before the widget does.
 */
#include "sales/key_actions.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class KeyAction final : public QObject {
public:
    KeyAction(QWidget* control, QList<int> keys, std::function<void()> action)
        : QObject(control), keys_(std::move(keys)), action_(std::move(action))
    {
        if (keys_.contains(Qt::Key_Return))
            keys_.append(Qt::Key_Enter);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl and Alt are tested, since keypad Enter carries its own modifier and must still
        // match.
        if (!keys_.contains(key->key()) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        action_();
        return true;
    }

private:
    QList<int> keys_;
    std::function<void()> action_;
};

} // namespace

void OnKeys(QWidget* control, const QList<int>& keys, std::function<void()> action)
{
    // The control is the parent and deletes this object with itself.
    new KeyAction(control, keys, std::move(action));
}
