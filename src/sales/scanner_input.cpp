/*
 * Tells a scanner's burst of keys from typing by its timing, as an event filter on the
 * application. Printable keys for a watched window pass through to their control while their text
 * gathers in code_ and the control's earlier state in touched_. An Enter that closes a quick
 * enough burst outside home_ is swallowed, the controls are put back and the code is queued for
 * onCode_. code_ and touched_ describe the same burst, so they are cleared together.
 */
#include "sales/scanner_input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

ScannerInput::ScannerInput(QWidget* home, std::function<bool(QWidget* window)> watched,
                           std::function<void(const QString& code)> onCode, QObject* parent)
    : QObject(parent), home_(home), watched_(std::move(watched)), onCode_(std::move(onCode))
{
    clock_.start();
}

ScannerInput::~ScannerInput()
{
    setWatching(false);
}

void ScannerInput::setWatching(bool on)
{
    // A repeated call must not drop a burst that is half gathered.
    if (on == watching_)
        return;
    watching_ = on;
    reset();
    swallowEnterRelease_ = false;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

QWidget* ScannerInput::windowWidget(QWindow* window) const
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

void ScannerInput::remember(QWidget* control)
{
    if (!control)
        return;
    // Only the first state in a burst counts. If a field held 5 and the scan types 690, the second
    // key would already find 56 there.
    for (const Touched& t : touched_)
        if (t.control == control)
            return;
    Touched touched{control, {}, 0, {}};
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        touched.text = field->text();
        touched.cursor = field->cursorPosition();
    } else if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
        // Typing in an item view can move its current item by keyboard search, so that is what
        // gets put back.
        touched.current = list->currentIndex();
    }
    touched_.append(touched);
}

void ScannerInput::restoreTouched()
{
    for (const Touched& t : touched_) {
        // The QPointer is null when the control was destroyed since its key arrived.
        if (!t.control)
            continue;
        if (auto* field = qobject_cast<QLineEdit*>(t.control.data())) {
            field->setText(t.text);
            // Must follow setText, which moves the cursor to the end.
            field->setCursorPosition(t.cursor);
        } else if (auto* list = qobject_cast<QAbstractItemView*>(t.control.data()); list && t.current.isValid()) {
            list->setCurrentIndex(t.current);
        }
    }
}

void ScannerInput::reset()
{
    code_.clear();
    touched_.clear();
}

bool ScannerInput::eventFilter(QObject* watched, QEvent* event)
{
    // The window system hands every key to a window first, once; the widgets
    // see it afterwards (and again while it propagates to their parents).
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (event->type() == QEvent::KeyRelease) {
        // The press was kept from the control, so its release is kept back too.
        if (enter && swallowEnterRelease_) {
            swallowEnterRelease_ = false;
            return true;
        }
        return false;
    }

    QWidget* top = windowWidget(window);
    if (!top || !watched_(top)) {
        reset();
        return false;
    }
    QWidget* control = top->focusWidget();
    const qint64 now = clock_.elapsed();
    // Checked before the key is used: a key 50 ms after the last continues the burst, one after 51
    // ms starts a new one with itself. Enter is held to the same limit.
    if (!code_.isEmpty() && now - lastKey_ > kScanGap)
        reset();
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint() && !(key->modifiers() & commands);
    if (printable && !key->isAutoRepeat()) {
        // The goods box takes its keys as typed; they count towards a scan
        // that may end in another window (a dialog took the keyboard midway).
        remember(control);
        code_ += key->text();
        lastKey_ = now;
        return false;
    }
    // A scan ending in the goods box is the goods box's own Enter.
    if (enter && control != home_ && code_.size() >= kShortestScan) {
        // Copied because reset() clears code_ before the queued call runs. Queuing lets the key
        // event finish before onCode_ acts.
        const QString code = code_;
        restoreTouched();
        reset();
        swallowEnterRelease_ = true;
        QMetaObject::invokeMethod(this, [this, code] { onCode_(code); }, Qt::QueuedConnection);
        return true;
    }
    reset();
    return false;
}
