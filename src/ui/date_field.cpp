#include "ui/date_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

namespace {

bool IsDigit(const QString& text)
{
    return text.size() == 1 && text.front().isDigit();
}

bool IsSeparator(const QString& text)
{
    return text == QStringLiteral("-") || text == QStringLiteral("/") || text == QStringLiteral(".");
}

// The display format with every digit place at the font's widest digit.
QString WidestText(const QString& format, const QFontMetrics& metrics)
{
    QChar widestDigit = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = digit;
    QString text = format;
    for (QChar& place : text)
        if (place.isLetter())
            place = widestDigit;
    return text;
}

// QLineEdit's fixed margin on each side of its text, and the cursor after the last character.
constexpr int kTextMargin = 2;
constexpr int kCursorWidth = 1;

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

QSize DateField::sizeHint() const
{
    ensurePolished();
    const QMargins margins = lineEdit()->textMargins();
    const int textWidth = fontMetrics().horizontalAdvance(WidestText(displayFormat(), fontMetrics())) +
                          2 * kTextMargin + kCursorWidth + margins.left() + margins.right();
    const QSize text(textWidth, lineEdit()->sizeHint().height());
    // The style adds the frame and the arrow (a choice box's with the calendar, the spin buttons without).
    QSize hint;
    if (calendarPopup()) {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    } else {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        hint = style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
    }
    return hint.expandedTo(QDateEdit::sizeHint());
}

QSize DateField::minimumSizeHint() const
{
    return sizeHint();
}
