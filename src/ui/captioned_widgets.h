#pragma once

#include <QString>

class QCheckBox;
class QPushButton;
class QRadioButton;

// Controls whose accessible name is their caption, so that a screen reader
// and a test find them by it.
QPushButton* CaptionedButton(const QString& caption);
QCheckBox* CaptionedBox(const QString& caption);
QRadioButton* CaptionedRadio(const QString& caption);
