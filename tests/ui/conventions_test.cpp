/*
 * Drives widgets with simulated keys, focus changes and list selections to pin down how fields,
 * focus and lists behave across the program. The tests of field rules and of Enter among plain
 * fields start from a Form, which shows its window and waits until it is active, because focus
 * depends on that; the others build what they need themselves. A rule or helper is applied to the
 * widgets first, then the input is sent, and the outcome is read back as text, focus, check state
 * or rendered pixels.
 */
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with the fields under test and a second field to move the focus to.
struct Form {
    QWidget window;
    // The layout in the constructor makes these three children of window, which deletes them with
    // itself.
    QLineEdit* field = new QLineEdit;
    QLineEdit* next = new QLineEdit;
    QPlainTextEdit* notes = new QPlainTextEdit;

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        layout->addWidget(notes);
        window.show();
        QApplication::setActiveWindow(&window);
        // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor
        // does not allow. After a failed wait the test therefore goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }
    // Types into the field, then leaves it.
    QString typeAndLeave(const QString& keys)
    {
        // Emptied first, so a default already in the field cannot pass for one put in later: the
        // rows that type "" start from an empty field.
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, keys);
        // The focus-out event is delivered within this call, so the text read next is what the
        // rule left behind.
        next->setFocus();
        return field->text();
    }
};

} // namespace

// A field never turns what was typed into another number: the keys stay as
// typed, for the operation that reads the field to refuse.
TEST(FieldRules, KeysAndDefaultsOfEachRule)
{
    // Lambdas without captures convert to this pointer type, which lets a row pass an additional
    // argument such as the default "1".
    struct Case { void (*rule)(QLineEdit*); const char* typed; const char* left; };
    const Case cases[] = {
        {[](QLineEdit* f) { DigitsField(f); }, "12a3", "12a3"},
        {[](QLineEdit* f) { DigitsField(f); }, "1.5", "1.5"},
        {[](QLineEdit* f) { DigitsField(f); }, "", "0"},
        {[](QLineEdit* f) { DecimalField(f, QStringLiteral("1")); }, "", "1"},
        {[](QLineEdit* f) { DecimalField(f); }, "1e16", "1e16"},
        {[](QLineEdit* f) { DecimalField(f); }, "-2.5x", "-2.5x"},
        {[](QLineEdit* f) { DecimalField(f); }, " 12 ", " 12 "},
        {[](QLineEdit* f) { SignedDecimalField(f, QStringLiteral("1")); }, "1,000", "1,000"},
        {[](QLineEdit* f) { CountField(f); }, "-3", "-3"},
        {[](QLineEdit* f) { CountField(f); }, "3-3", "3-3"},
        {RateField, "", "1"},
        {RateField, "0.85", "0.85"},
        {RateField, "1.2", "1"},
        {RateField, "85", "1"},
        {RateField, "10000000000000000", "10000000000000000"},
    };
    for (const auto& c : cases) {
        // A new form for each row, so that nothing one rule attached to a field acts on the next.
        Form form;
        c.rule(form.field);
        EXPECT_EQ(form.typeAndLeave(QString::fromLatin1(c.typed)), QString::fromLatin1(c.left)) << c.typed;
    }
}

TEST(EnterMovesFocus, EnterGoesToTheNextFieldButStaysANewLineInNotes)
{
    Form form;
    EnterMovesFocus(&form.window);
    QTest::keyClicks(form.field, QStringLiteral("ab"));
    QTest::keyClick(form.field, Qt::Key_Return);
    EXPECT_TRUE(form.next->hasFocus());
    EXPECT_EQ(form.field->text(), QStringLiteral("ab"));
    // Key_Return above is the main key, Key_Enter the one on the keypad; both have to move the
    // focus.
    QTest::keyClick(form.next, Qt::Key_Enter);
    EXPECT_TRUE(form.notes->hasFocus());
    auto* box = new QCheckBox(QStringLiteral("提成按金额"), &form.window);
    box->show();
    // The box was created after the first call, so the window is handed over again. The exact
    // "x\n" at the end also shows that notes still gets a single line break after two calls.
    EnterMovesFocus(&form.window);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->hasFocus()) << "a check box is a field like the others";
    EXPECT_FALSE(box->isChecked());
    form.notes->setFocus();
    QTest::keyClicks(form.notes, QStringLiteral("x"));
    QTest::keyClick(form.notes, Qt::Key_Return);
    EXPECT_TRUE(form.notes->hasFocus());
    EXPECT_EQ(form.notes->toPlainText(), QStringLiteral("x\n"));
}

TEST(ProgramStyle, PasswordFieldsShowAStarForEachCharacter)
{
    QLineEdit password;
    password.setEchoMode(QLineEdit::Password);
    // Asks the style directly for a character code, so the field needs neither text nor a visible
    // window.
    EXPECT_EQ(password.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &password), int('*'));
}

TEST(ProgramStyle, EveryControlShowsTheFocusThoughNoTabKeyMovedIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("超级用户"), QStringLiteral("小王")});
    auto* grid = new QTableWidget(2, 2);
    // Makes a cell current without selecting it, so a selection cannot account for a difference
    // between the two pictures.
    grid->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    const QList<QWidget*> controls{list, new QPushButton(QStringLiteral("确定")), new QCheckBox(QStringLiteral("提成按金额")),
                                   new QRadioButton(QStringLiteral("商品退货")), new QLineEdit, grid};
    for (QWidget* control : controls)
        layout->addWidget(control);
    auto* elsewhere = new QLineEdit;
    layout->addWidget(elsewhere);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* control : controls) {
        // Takes the focus away first, as opening the window may already have given it to the
        // control.
        elsewhere->setFocus();
        const QImage without = control->grab().toImage();
        // Without an argument the reason is Qt::OtherFocusReason, not a Tab key, the case in which
        // a style may leave the focus undrawn.
        control->setFocus(); // as a window does when it opens, or on Enter
        EXPECT_TRUE(control->grab().toImage() != without) << control->metaObject()->className();
    }
}

TEST(LabeledFields, AChooseOnlyListTakesTheEntryAScreenReaderSelects)
{
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("超级用户"), QStringLiteral("小王")});
    AddLabeledField(layout, QStringLiteral("操作人员："), list);
    EXPECT_EQ(list->accessibleName(), QStringLiteral("操作人员："));
    // What the accessibility bridge does for a "Toggle" on an entry of the closed list.
    list->view()->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    // Only the selection of the closed list was changed, with no key or click; the box has to
    // follow from row 0 to row 1.
    EXPECT_EQ(list->currentText(), QStringLiteral("小王"));
}

TEST(EnterMovesFocus, EnterInAnOpenListChoosesTheEntry)
{
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    AddLabeledField(layout, QStringLiteral("类别："), list); // makes the list's popup, as every labelled list has
    AddLabeledField(layout, QStringLiteral("名称："), new QLineEdit);
    // Called once the fields are in place and the list's popup has been made.
    EnterMovesFocus(&window);
    window.show();
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    // Only moves the highlight; choosing the entry is left to the Return key below.
    list->view()->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(list->currentText(), QStringLiteral("乙"));
    // Had Return been spent on moving the focus, the popup would still be open.
    EXPECT_FALSE(list->view()->isVisible());
}
