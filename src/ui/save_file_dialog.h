#pragma once

#include <QString>

class QWidget;

// The one "save as" file dialog: the path chosen, empty when cancelled. A
// test answers the next dialog instead of the operator.
QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filters);
void AnswerNextSaveDialog(const QString& path);
