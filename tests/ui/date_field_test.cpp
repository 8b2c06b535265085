#include "ui/date_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Where the operator puts the cursor before typing.
struct Start {
    const char* name;
    std::function<void(DateField&)> place;
};

void ClickAt(DateField& field, int textPosition)
{
    QLineEdit* text = field.findChild<QLineEdit*>();
    // Just right of the character before the position, inside the text's margin.
    const int x = text->fontMetrics().horizontalAdvance(text->text().left(textPosition)) + 3;
    const QPoint at(x, text->height() / 2);
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, at);
}

const Start kHome{"Home", [](DateField& field) { QTest::keyClick(&field, Qt::Key_Home); }};
const Start kSelectAll{"Ctrl+A", [](DateField& field) { QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier); }};
const Start kClickInYear{"a click in the year", [](DateField& field) { ClickAt(field, 2); }};
const Start kClickInMonth{"a click in the month", [](DateField& field) { ClickAt(field, 6); }};
const Start kClickInDay{"a click in the day", [](DateField& field) { ClickAt(field, 9); }};
const Start kEnd{"End", [](DateField& field) { QTest::keyClick(&field, Qt::Key_End); }};

} // namespace

// Every date field takes a date typed in full and digits typed into any of
// its sections, wherever the cursor was put; the arrow keys still step it.
TEST(DateField, TakesTypedDatesAndSectionsWhereverTheCursorWas)
{
    struct Case {
        Start start;
        const char* typed;
        QDate expected;
    };
    const Case cases[] = {
        {kSelectAll, "2026-12-01", {2026, 12, 1}},
        {kHome, "2026-12-01", {2026, 12, 1}},
        {kSelectAll, "20270304", {2027, 3, 4}},
        {kSelectAll, "2027-3-4", {2027, 3, 4}},
        {kHome, "2028", {2028, 5, 20}},
        {kSelectAll, "2028", {2028, 5, 20}},
        {kClickInYear, "2028", {2028, 5, 20}},
        {kClickInMonth, "11", {2025, 11, 20}},
        {kClickInDay, "07", {2025, 5, 7}},
        {kEnd, "28", {2025, 5, 28}},
    };
    QWidget window;
    auto* field = new DateField(QStringLiteral("date"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Case& c : cases) {
        field->setDate(QDate(2025, 5, 20));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        c.start.place(*field);
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->date(), c.expected) << c.start.name << " then " << c.typed;
    }
    field->setDate(QDate(2025, 5, 20));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->date(), QDate(2026, 5, 20));
}

// A date field squeezed to the least a layout gives it still shows its
// widest date whole, clear of the calendar arrow, in the widget style of
// the counter's screens.
TEST(DateField, ShowsItsWidestDateWholeAtItsLeastWidth)
{
    QWidget window;
    auto* field = new DateField(QStringLiteral("date"));
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(field);
    layout->addStretch(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* text = field->findChild<QLineEdit*>();
    for (const QDate& date : {QDate(2000, 1, 1), QDate(2088, 8, 28), QDate(2026, 12, 31)}) {
        field->setDate(date);
        window.resize(window.minimumSizeHint());
        QTRY_COMPARE(field->width(), field->minimumSizeHint().width());
        // Inside the text's own margins, with room for the cursor after the last digit.
        const QMargins margins = text->textMargins();
        const int room = text->contentsRect().width() - margins.left() - margins.right() - 2 * 2 - 1;
        EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), room) << text->text().toStdString();
        EXPECT_TRUE(field->rect().contains(text->geometry())) << text->text().toStdString();
    }
}
