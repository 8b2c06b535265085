/*
 * Creates captions, value labels, fields and buttons and ties them together for screen readers.
 * Both AddLabeledField overloads go through NameAfterLabel, which sets the buddy and the
 * accessible name and gives choose-only lists their selection handling. AddLabeledValue sets just
 * the buddy, so that the value is still read as the label's own text.
 */
#include "ui/labeled_fields.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A screen reader chooses an entry of a closed list by selecting it in the
// list's popup; the list takes that entry as its choice. While the popup is
// open the selection follows the mouse, and only a click chooses.
void ChooseWhatIsSelected(QComboBox* list)
{
    // This listens to the selection model the popup has now; giving the list another model or view
    // later leaves it without this handling.
    QObject::connect(list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [list](const QItemSelection& selected) {
                         // A change that only deselects brings an empty selection and leaves the
                         // choice as it is.
                         if (!list->view()->isVisible() && !selected.indexes().isEmpty())
                             list->setCurrentIndex(selected.indexes().first().row());
                     });
}

} // namespace

QLabel* ValueLabel(const QString& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void NameAfterLabel(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    // The text is taken once, so changing the label later does not rename the field.
    field->setAccessibleName(label->text());
    if (auto* list = qobject_cast<QComboBox*>(field); list && !list->isEditable())
        ChooseWhatIsSelected(list);
}

QLabel* AddLabeledField(QFormLayout* layout, const QString& label, QWidget* field)
{
    auto* caption = new QLabel(label);
    NameAfterLabel(caption, field);
    layout->addRow(caption, field);
    return caption;
}

QLabel* AddLabeledField(QGridLayout* layout, int row, int column, const QString& label, QWidget* field)
{
    auto* caption = new QLabel(label);
    NameAfterLabel(caption, field);
    layout->addWidget(caption, row, column, Qt::AlignRight | Qt::AlignVCenter);
    // A pair takes two columns: with column 2 the caption stands in 2 and the field in 3.
    layout->addWidget(field, row, column + 1);
    return caption;
}

QLabel* AddLabeledValue(QFormLayout* layout, const QString& caption, QLabel* value)
{
    auto* label = new QLabel(caption);
    label->setBuddy(value);
    layout->addRow(label, value);
    return label;
}

QLineEdit* NamedField(const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    return field;
}

QPushButton* NamedButton(const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}
