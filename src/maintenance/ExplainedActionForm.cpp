/*
 * Builds a modal window with an explanation and one action button, whose click runs the derived
 * class's act.
 */
#include "maintenance/ExplainedActionForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExplainedActionForm::ExplainedActionForm(const QString& className, const QString& caption,
    std::function<QString()> explanation, const QString& actionCaption)
    : FormDialog(className, caption)
    , explanation_(std::move(explanation))
{
    // Called during construction too, so explanation must work before the derived constructor's
    // body has run.
    text_ = new QLabel(explanation_());
    text_->setObjectName(QStringLiteral("explanation"));
    text_->setWordWrap(true);
    action_ = addButton(actionCaption);
    connect(action_, &QPushButton::clicked, this, [this] { act(); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(action_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addSpacing(8);
    layout->addLayout(row);
    setFixedWidth(440);
}

void ExplainedActionForm::Open()
{
    // The text is fetched again before fitHeight, because the height depends on how the new text
    // wraps.
    text_->setText(explanation_());
    fitHeight();
    action_->setFocus();
    exec();
}
