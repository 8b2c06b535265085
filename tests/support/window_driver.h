#pragma once

#include "typing.h"

#include "ui/window_registry.h"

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

// Runs the interaction with the modal dialog of class T once it is open;
// a dialog the interaction left open (a refused input) is then cancelled,
// so that a failing test cannot hang.
template <class T> void WhenOpen(std::function<void(T&)> interaction)
{
    QTimer::singleShot(0, [interaction] {
        T& dialog = Window<T>();
        if (!dialog.isVisible()) {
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
}
