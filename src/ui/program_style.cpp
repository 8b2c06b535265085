#include "ui/program_style.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QWidget>

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Styles draw the focus frame of buttons, lists and choice boxes only after
// the focus was moved by Tab; a window that opens with the focus set in code,
// or moves it on Enter, would hide where typed keys go. Every focus change
// counts as one the operator must see.
class FocusAlwaysShown final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

void InstallProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
    qApp->installEventFilter(new FocusAlwaysShown(qApp));
}
