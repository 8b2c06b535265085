/*
 * Builds each control through one template that sets caption and accessible name together.
 */
#include "ui/captioned_widgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <class T> T* Captioned(const QString& caption)
{
    auto* control = new T(caption);
    control->setAccessibleName(caption);
    return control;
}

} // namespace

QPushButton* CaptionedButton(const QString& caption)
{
    QPushButton* button = Captioned<QPushButton>(caption);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* CaptionedBox(const QString& caption)
{
    return Captioned<QCheckBox>(caption);
}

QRadioButton* CaptionedRadio(const QString& caption)
{
    return Captioned<QRadioButton>(caption);
}
