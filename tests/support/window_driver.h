#pragma once

#include "typing.h"

#include "ui/window_registry.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Finding controls the way a screen reader does, by accessible name, and
// driving modal dialogs from a test.

template <class T> T* FindNamed(QWidget* window, const QString& accessibleName)
{
    for (T* child : window->findChildren<T*>())
        if (child->accessibleName() == accessibleName)
            return child;
    ADD_FAILURE() << "no control " << accessibleName.toStdString() << " in " << window->objectName().toStdString();
    return nullptr;
}

inline QPushButton* ButtonNamed(QWidget* window, const char* caption)
{
    return FindNamed<QPushButton>(window, QString::fromUtf8(caption));
}

inline QLineEdit* FieldNamed(QWidget* window, const char* label)
{
    return FindNamed<QLineEdit>(window, QString::fromUtf8(label));
}

// Presses the push button of that caption.
inline void Click(QWidget* window, const char* caption)
{
    QPushButton* button = ButtonNamed(window, caption);
    ASSERT_TRUE(button);
    button->click();
}

// Types into the field of that label as the operator does: emptied, then key by key.
inline void Type(QWidget* window, const char* label, const char* text)
{
    QLineEdit* field = FieldNamed(window, label);
    ASSERT_TRUE(field);
    TypeInto(field, QString::fromUtf8(text));
}

// Runs the interaction with the modal dialog of class T as soon as it is
// open and has the keyboard (watching from the event loop: it may open after
// other windows, or while timed input is still arriving); a dialog the
// interaction left open (a refused input) is then cancelled, so that a
// failing test cannot hang.
template <class T> void WhenOpen(std::function<void(T&)> interaction)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(1);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, interaction] {
        T& dialog = Window<T>();
        const bool open = dialog.isVisible();
        if (!open && waited.elapsed() < kWindowWaitMs)
            return;
        poll->stop();
        poll->deleteLater();
        if (!open) {
            ADD_FAILURE() << "the dialog did not open";
            return;
        }
        // Keys and focus go to the active window, as on the operator's screen.
        if (!QTest::qWaitForWindowActive(&dialog, kWindowWaitMs))
            ADD_FAILURE() << "the dialog did not become the active window";
        interaction(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    poll->start();
}
