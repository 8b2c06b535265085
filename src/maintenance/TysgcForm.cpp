/*
 * Builds one borderless window and drives it through ShownProgress, whose constructor shows it and
 * whose destructor hides it. The work runs on the calling thread in between, so the text must be
 * painted before that work starts.
 */
#include "maintenance/TysgcForm.h"

#include "ui/window_registry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TysgcForm::TysgcForm()
{
    setObjectName(QStringLiteral("TysgcForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Made without a parent: adding it to the dialog's layout below hands it over to the dialog.
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("caption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("text"));
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(caption_);
    inner->addWidget(text_);
    inner->setContentsMargins(24, 16, 24, 20);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setFixedWidth(320);
}

void TysgcForm::ShowProgress(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    setAccessibleName(caption);
    caption_->setText(caption);
    text_->setText(text);
    show();
    raise();
    // repaint() draws at once instead of waiting for the event loop, and user input stays queued
    // so no click starts something else.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TysgcForm::text() const
{
    return text_->text();
}

ShownProgress::ShownProgress(const QString& caption, const QString& text)
{
    Window<TysgcForm>().ShowProgress(caption, text);
}

ShownProgress::~ShownProgress()
{
    Window<TysgcForm>().hide();
}
