#include "ui/form_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

FormDialog::FormDialog(const QString& className, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(className);
    // A dialog that serves several purposes retitles itself when it opens: its
    // name follows, so that a screen reader reads the caption shown.
    connect(this, &QWidget::windowTitleChanged, this, &QWidget::setAccessibleName);
    setWindowTitle(caption);
}

QPushButton* FormDialog::addButton(const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* FormDialog::addConfirmButtons(std::function<void()> confirm, const QString& caption)
{
    QPushButton* ok = addButton(caption);
    QPushButton* cancel = addButton(QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [confirm = std::move(confirm)] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QHBoxLayout* FormDialog::layOut(const QList<QObject*>& parts, std::function<void()> confirm, int width)
{
    auto* layout = new QVBoxLayout(this);
    for (QObject* part : parts) {
        if (auto* widget = qobject_cast<QWidget*>(part))
            layout->addWidget(widget);
        else if (auto* inner = qobject_cast<QLayout*>(part))
            layout->addLayout(inner);
    }
    QHBoxLayout* buttons = addConfirmButtons(std::move(confirm));
    layout->addLayout(buttons);
    setFixedWidth(width);
    return buttons;
}

void FormDialog::refuse(const Outcome& outcome, QWidget* field)
{
    if (outcome.message.isEmpty())
        return;
    Prompter::current().tell(outcome.message, outcome.icon);
    if (IsWorkLost(outcome))
        closeWithOpeners();
    else if (field)
        field->setFocus();
}

void FormDialog::closeWithOpeners()
{
    // The dialogs it was opened over (the bill under its picking window)
    // show the same entries.
    QPointer<FormDialog> dialog = this;
    while (dialog) {
        QPointer<FormDialog> opener = qobject_cast<FormDialog*>(dialog->opener_.opener());
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
        dialog = opener;
    }
}

void FormDialog::refuseAtItsField(const Outcome& outcome)
{
    refuse(outcome, outcome.focus.isEmpty() ? nullptr : findChild<QWidget*>(outcome.focus));
}

void FormDialog::fitHeight()
{
    // Activating the layout first brings the size hint up to date after parts were shown or
    // hidden.
    layout()->activate();
    resize(width(), hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height());
}

void FormDialog::startWork(const Database& db)
{
    work_.Start(db);
}

bool FormDialog::workKept(const Database& db)
{
    const Outcome kept = work_.Kept(db);
    // Successful outcomes pass through here as well; refuse shows nothing for them as long as
    // their message is empty.
    refuse(kept);
    return kept.ok;
}

void FormDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); enter && button) {
        // The return keeps QDialog from pressing its default button as well.
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDialog::showEvent(QShowEvent* event)
{
    opener_.rememberOpener(this);
    QDialog::showEvent(event);
}

void FormDialog::done(int result)
{
    QDialog::done(result);
    opener_.giveBack();
}

void MarkFreeText(QWidget* field)
{
    field->setProperty("freeText", true);
}
