#include "window_manager.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// Keeps the windows in the order they were last active, as a desktop does,
// and gives the activation back to the latest one still open when the active
// window closes (a modal dialog still open first: the others are blocked
// behind it).
class WindowManager final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool windowEvent = event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide;
        if (!windowEvent || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            return false;
        if (event->type() == QEvent::WindowActivate) {
            activated_.removeAll(window);
            activated_.append(window);
        } else if (!QApplication::activeWindow()) { // it closed while active
            if (QWidget* next = windowLeftBelow(window))
                next->activateWindow();
        }
        return false;
    }

private:
    QWidget* windowLeftBelow(const QWidget* closed)
    {
        activated_.removeAll(nullptr);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != closed && modal->isVisible())
            return modal;
        for (auto it = activated_.crbegin(); it != activated_.crend(); ++it)
            if (*it != closed && (*it)->isVisible())
                return *it;
        return nullptr;
    }

    QList<QPointer<QWidget>> activated_;
};

} // namespace

void InstallWindowManager()
{
    // A desktop's window manager does this itself.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        return;
    static WindowManager manager;
    qApp->installEventFilter(&manager);
}
