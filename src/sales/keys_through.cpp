/*
 * Keeps mouse input on the watched dialogs while leaving key events alone. Each dialog gets a
 * ShowWatcher that reports showing and hiding to the single MouseOnlyModality, which counts them
 * and filters the application's events while the count is above zero.
 */
#include "sales/keys_through.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <functional>

namespace {

// Tells when its dialog is shown (+1) and hidden (-1).
class ShowWatcher final : public QObject {
public:
    ShowWatcher(QObject* dialog, std::function<void(int)> changed) : QObject(dialog), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Shown and hidden by the program, not the window system's un-hiding.
        if (event->type() == QEvent::Show && !event->spontaneous())
            changed_(+1);
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            changed_(-1);
        // Only observes; the dialog still handles the event.
        return false;
    }

private:
    std::function<void(int)> changed_;
};

// While shown, keeps mouse input away from every window but the dialogs.
class MouseOnlyModality final : public QObject {
public:
    static MouseOnlyModality& instance()
    {
        // Created on first use and not deleted, so the callbacks holding its address stay valid.
        static auto* guard = new MouseOnlyModality;
        return *guard;
    }

    void watch(QDialog* dialog)
    {
        dialog->setWindowModality(Qt::WindowModal); // without a parent window: modal to none
        dialog->installEventFilter(new ShowWatcher(dialog, [this](int change) { shown(change); }));
        dialogs_.append(dialog);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        // Qt delivers a mouse event to the native window object first and then to the widget. The
        // first is let through, as only the widget tells which window is meant.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        QWidget* front = QApplication::activeModalWidget();
        // Popups such as an open combo box list are windows of their own and would otherwise be
        // dead inside a dialog. Deleted dialogs leave null pointers, which are skipped.
        for (const QPointer<QDialog>& dialog : dialogs_)
            if (dialog && (widget->window() == dialog || widget->window()->windowType() == Qt::Popup))
                return false;
        if (front) {
            front->raise();
            front->activateWindow();
        }
        return true;
    }

private:
    void shown(int change)
    {
        // Only the crossings of zero matter: with two dialogs the count goes 0, 1, 2, 1, 0, and
        // the filter is installed at the first step and removed at the last.
        const bool was = open_ > 0;
        open_ += change;
        if (!was && open_ > 0)
            qApp->installEventFilter(this);
        else if (was && open_ <= 0)
            qApp->removeEventFilter(this);
    }

    QList<QPointer<QDialog>> dialogs_;
    int open_ = 0;
};

} // namespace

void LetKeysThrough(QDialog* dialog)
{
    MouseOnlyModality::instance().watch(dialog);
}

bool IsOnTop(const QWidget* window)
{
    return QApplication::activeModalWidget() == window;
}
