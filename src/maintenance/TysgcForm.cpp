/*
 * Shows a frameless window with a caption, a line of text and, on request, a bar, for work that
 * keeps the event loop from running. ShownProgress ties the window to a scope: its constructor
 * shows it and its destructor hides it, both through Window<TysgcForm>().
 */
#include "maintenance/TysgcForm.h"

#include "ui/window_registry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TysgcForm::TysgcForm()
{
    setObjectName(QStringLiteral("TysgcForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("caption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("text"));
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("bar"));
    bar_->hide();
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(caption_);
    inner->addWidget(text_);
    inner->addWidget(bar_);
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
    // show alone leaves the painting to the event loop, which the coming work holds up, so the
    // window is painted here. User input is left out of the event pass, so a click cannot start
    // another action from inside this call.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TysgcForm::ShowBar(qint64 done, qint64 total)
{
    // In thousandths: a file of many gigabytes stays within the bar's int range.
    constexpr int kSteps = 1000;
    // A range of 0 to 0 makes QProgressBar show a busy indicator.
    bar_->setRange(0, total > 0 ? kSteps : 0);
    // Multiplying before dividing keeps the fraction: 3 of 12 gives 3000 / 12 = 250, while 3 / 12
    // alone would be 0.
    bar_->setValue(total > 0 ? int(done * kSteps / total) : 0);
    bar_->setAccessibleName(text_->text());
    bar_->show();
    adjustSize();
}

void TysgcForm::hideEvent(QHideEvent* event)
{
    // Otherwise the next ShowProgress would open with the bar of the previous job.
    bar_->hide();
    QDialog::hideEvent(event);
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
    // As a destructor this also runs on an early return or when an exception unwinds the scope.
    Window<TysgcForm>().hide();
}
