#include "ui/form_dialog.h"

#include <QHBoxLayout>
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

QHBoxLayout* FormDialog::addConfirmButtons(std::function<void()> confirm)
{
    QPushButton* ok = addButton(QStringLiteral("确定"));
    QPushButton* cancel = addButton(QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [confirm = std::move(confirm)] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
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
