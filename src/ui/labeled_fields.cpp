#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

void NameAfterLabel(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(label->text());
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
    layout->addWidget(field, row, column + 1);
    return caption;
}

QLineEdit* NamedField(const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    return field;
}
