#pragma once

#include <QString>

class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Adds a field with its label; the label is the field's buddy, so the
// field's accessible name is the label text ("会员卡号："). A choose-only
// list also takes an entry that a screen reader selects as its choice.
QLabel* AddLabeledField(QFormLayout* layout, const QString& label, QWidget* field);
QLabel* AddLabeledField(QGridLayout* layout, int row, int column, const QString& label, QWidget* field);
// Adds a label that shows a value (a code, a price, a stock) after its
// caption. The value label's accessible name stays its text, the value, and
// the caption is its buddy: a screen reader hears the caption once, from the
// caption label, then the value, and finds the caption by the label relation.
QLabel* AddLabeledValue(QFormLayout* layout, const QString& caption, QLabel* value);
// A label that shows a value, selectable so that it can be copied; tests and
// windows find it by its object name.
QLabel* ValueLabel(const QString& objectName);
// A one-line text field that tests and refusals find by its object name.
QLineEdit* NamedField(const QString& objectName);
// A push button that screen readers and tests find by its caption; it never
// becomes the default button, so Enter in a field beside it presses nothing.
QPushButton* NamedButton(const QString& caption);
// Gives a field the accessible name of a label that is placed elsewhere.
void NameAfterLabel(QLabel* label, QWidget* field);
