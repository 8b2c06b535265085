/*
 * Picks the path to save to, from a stored answer or else the Qt dialog, and keeps that path's
 * folder as the next proposal.
 */
#include "ui/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {
std::optional<QString> nextAnswer;
QString lastFolder;

QString StartFolder()
{
    if (!lastFolder.isEmpty())
        return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
} // namespace

QString ProposedSavePath(const QString& fileName)
{
    return QDir(StartFolder()).filePath(fileName);
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filters)
{
    QString path;
    if (nextAnswer) {
        path = *nextAnswer;
        // Cleared so the answer serves one call; the call after it opens the dialog again.
        nextAnswer.reset();
    } else {
        path = QFileDialog::getSaveFileName(parent, caption, ProposedSavePath(proposedName), filters);
    }
    // A cancelled dialog returns an empty path and leaves the remembered folder unchanged.
    if (!path.isEmpty())
        lastFolder = QFileInfo(path).absolutePath();
    return path;
}

void AnswerNextSaveDialog(const QString& path)
{
    nextAnswer = path;
}
