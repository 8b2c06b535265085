/*
 * Runs each message or question as a modal box over the active window and returns once the
 * operator has answered.
 */
#include "ui/message_box_prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    // Leaves the switch for the return below, which also covers a value outside the listed ones.
    case MessageIcon::Information: break;
    }
    return QMessageBox::Information;
}

} // namespace

void MessageBoxPrompter::tell(const QString& text, MessageIcon icon, const QString& caption)
{
    QMessageBox box(BoxIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

bool MessageBoxPrompter::ask(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    // Closing the box with Esc counts as Cancel, so everything but OK means no.
    return box.exec() == QMessageBox::Ok;
}
