#include "ui/date_field.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool IsDigit(const QString& text)
{
    return text.size() == 1 && text.front().isDigit();
}

bool IsSeparator(const QString& text)
{
    return text == QStringLiteral("-") || text == QStringLiteral("/") || text == QStringLiteral(".");
}

} // namespace

DateField::DateField(const QString& objectName, QWidget* parent) : QDateEdit(parent)
{
    setObjectName(objectName);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ? QString() : event->text();
    if (IsDigit(text)) {
        typeDigit(event);
    } else if (IsSeparator(text) && entering_) {
        // Qt moves to the next section on a separator: after a filled section
        // the move was made already.
        if (!sectionFilled_)
            QDateEdit::keyPressEvent(event);
        sectionFilled_ = false;
        event->accept();
    } else {
        entering_ = false;
        sectionFilled_ = false;
        QDateEdit::keyPressEvent(event);
    }
}

void DateField::typeDigit(QKeyEvent* event)
{
    if (!entering_) {
        const bool allSelected = lineEdit()->selectedText() == lineEdit()->text();
        setCurrentSectionIndex(allSelected ? 0 : currentSectionIndex());
        setSelectedSection(currentSection());
        entering_ = true;
    }
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    sectionFilled_ = currentSectionIndex() != section;
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        entering_ = false;
    return QDateEdit::eventFilter(watched, event);
}

void DateField::focusInEvent(QFocusEvent* event)
{
    entering_ = false;
    QDateEdit::focusInEvent(event);
}
