#pragma once

#include <QString>

class QWidget;

// The one "save as" file dialog: the path chosen, empty when cancelled. It
// proposes the file name in the folder last saved to while the program runs,
// at first the user's documents folder, never the program's working folder.
// A test answers the next dialog instead of the operator.
QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filters);
void AnswerNextSaveDialog(const QString& path);

// Where the next dialog proposes to save a file of that name.
QString ProposedSavePath(const QString& fileName);
