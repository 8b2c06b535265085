#include "ui/form_dialog.h"

#include <QPushButton>

FormDialog::FormDialog(const QString& className, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    setAccessibleName(caption);
}

QPushButton* FormDialog::addButton(const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

void FormDialog::refuse(const Outcome& outcome, QWidget* field)
{
    Prompter::current().tell(outcome.message, outcome.icon);
    if (field)
        field->setFocus();
}

void MarkFreeText(QWidget* field)
{
    field->setProperty("freeText", true);
}
