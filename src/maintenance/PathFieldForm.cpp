#include "maintenance/PathFieldForm.h"

#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PathFieldForm::PathFieldForm(const QString& className, const QString& caption, const QString& fieldLabel,
                             const QString& chooseCaption, const QString& actionCaption)
    : FormDialog(className, caption)
{
    path_ = NamedField(fieldLabel);
    path_->setMinimumWidth(360);
    QPushButton* chooseButton = addButton(chooseCaption);
    connect(chooseButton, &QPushButton::clicked, this, [this] { choose(); });
    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, fieldLabel + QStringLiteral("："), path_);
    fields->addWidget(chooseButton, 0, 2);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(addConfirmButtons([this] { act(); }, actionCaption));
    // The field was placed after the buttons were made: Tab goes from it to its button, then on.
    setTabOrder(path_, chooseButton);
    setFixedWidth(560);
    EnterMovesFocus(this);
}

void PathFieldForm::openWith(const QString& path)
{
    path_->setText(path);
    path_->setFocus();
    exec();
}
