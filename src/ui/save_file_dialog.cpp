/*
 * Hands out a path set beforehand once, in place of the dialog; without one, the operator picks it
 * in Qt's own modal save dialog.
 */
#include "ui/save_file_dialog.h"

#include <QFileDialog>

#include <optional>

namespace {
std::optional<QString> nextAnswer;
} // namespace

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filters)
{
    if (nextAnswer) {
        const QString answer = *nextAnswer;
        nextAnswer.reset();
        return answer;
    }
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filters);
}

void AnswerNextSaveDialog(const QString& path)
{
    nextAnswer = path;
}
