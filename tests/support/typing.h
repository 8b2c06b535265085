#pragma once

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Types text into a field key by key, as an operator would: the field's key
// rules apply. Chinese characters too, which QTest::keyClicks cannot type.
inline void TypeInto(QLineEdit* field, const QString& text)
{
    field->clear();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Where a test saves the picture of a window, to be looked at: the build's gallery folder.
inline QString GalleryFile(const char* name)
{
    const QString folder = qEnvironmentVariable("WASHBAY_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
}

// How long a test waits for what the window system and the windows do from
// the event loop (a window's activation, the focus it gives): it only runs
// out when the thing never happens, so it is long enough for a loaded machine.
inline constexpr int kWindowWaitMs = 20000;

// Keys as the operator presses them: to whatever control has the focus. Just
// after a window opened or closed the activation, and with it the focus, is
// still on its way from the window system; the key waits for it, as a key
// typed then waits in the window system's queue.
inline QWidget* Focused()
{
    if (!QApplication::focusWidget())
        (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, kWindowWaitMs);
    return QApplication::focusWidget();
}

// Waits until the focus is on the target; says where it is otherwise.
inline ::testing::AssertionResult FocusReaches(const QWidget* target)
{
    if (QTest::qWaitFor([target] { return QApplication::focusWidget() == target; }, kWindowWaitMs))
        return ::testing::AssertionSuccess();
    const QWidget* focus = QApplication::focusWidget();
    return ::testing::AssertionFailure()
        << "the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << " "
        << (focus ? (focus->accessibleName() + u' ' + focus->objectName()).toStdString() : std::string());
}

// Shows the window and waits until it is the active window, as the
// operator's screen is before the first key.
inline ::testing::AssertionResult ShowActive(QWidget& window)
{
    window.show();
    if (QTest::qWaitForWindowActive(&window, kWindowWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.objectName().toStdString() << " did not become the active window";
}

inline void PressKey(Qt::Key key)
{
    if (QWidget* target = Focused())
        QTest::keyClick(target, key);
    else
        ADD_FAILURE() << "no control has the focus";
}

// Keys with their modifiers as the operator presses them ("Alt+D, C": one
// combination after the other), to the open menu while one is open, else to
// the focus; what they start from the event loop runs in between.
inline void PressKeys(const QKeySequence& keys)
{
    for (int i = 0; i < keys.count(); ++i) {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : Focused();
        if (!target) {
            ADD_FAILURE() << "no control has the focus";
            return;
        }
        QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
        QApplication::processEvents();
    }
}

// Presses Enter until the focus reaches the target (the walk through a dialog's
// fields); false when it never gets there.
inline bool EnterUntilFocusOn(QWidget* target, int mostPresses = 30)
{
    for (int i = 0; i < mostPresses && Focused() != target; ++i)
        PressKey(Qt::Key_Return);
    return Focused() == target;
}
