#include "ui/program_style.h"

#include <QApplication>
#include <QProxyStyle>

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

} // namespace

void InstallProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
}
