#include "typing.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

// The keyboard after a window closes, as the operator's desktop hands it on.

namespace {

// A window of its own (the program's windows have no parent) with a field.
struct FieldWindow {
    QDialog window;
    QLineEdit* field = new QLineEdit(&window);

    FieldWindow() { (new QVBoxLayout(&window))->addWidget(field); }
};

// Runs the window modally; once it has become the active window, runs inside
// (which may open the next one) and closes it.
void RunUntilActiveThenClose(FieldWindow& w, const std::function<void()>& inside = {})
{
    QTimer::singleShot(0, &w.window, [&w, inside] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window, kWindowWaitMs));
        if (inside)
            inside();
        w.window.reject();
    });
    w.window.exec();
}

} // namespace

TEST(WindowActivation, AWindowClosedWhileActiveGivesTheKeyboardBackToTheOneActiveBefore)
{
    FieldWindow main;
    ASSERT_TRUE(ShowActive(main.window));
    main.field->setFocus();

    FieldWindow bill;
    RunUntilActiveThenClose(bill);
    EXPECT_TRUE(FocusReaches(main.field));

    // Nested: the second closes back to the first, the first to the main one.
    FieldWindow password;
    RunUntilActiveThenClose(bill, [&] {
        bill.field->setFocus();
        RunUntilActiveThenClose(password);
        EXPECT_TRUE(FocusReaches(bill.field));
    });
    EXPECT_TRUE(FocusReaches(main.field));
}
