#include "maintenance/ExplainedActionForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExplainedActionForm::ExplainedActionForm(const QString& className, const QString& caption,
                                         const QString& explanation, const QString& actionCaption)
    : FormDialog(className, caption)
{
    auto* text = new QLabel(explanation);
    text->setObjectName(QStringLiteral("explanation"));
    text->setWordWrap(true);
    action_ = addButton(actionCaption);
    connect(action_, &QPushButton::clicked, this, [this] { act(); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(action_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(row);
    setFixedWidth(440);
}

void ExplainedActionForm::Open()
{
    action_->setFocus();
    exec();
}
