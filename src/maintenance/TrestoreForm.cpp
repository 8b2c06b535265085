/*
 * Uses the shared path window for a restore: a file dialog fills the field, and the action passes
 * its text to the free function RestoreNow. That function reports through a flag, apart from its
 * outcome, whether the connection was reopened.
 */
#include "maintenance/TrestoreForm.h"

#include "maintenance/backup.h"
#include "maintenance/database_files.h"
#include "maintenance/restore.h"
#include "store/data_module.h"
#include "store/installation.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

TrestoreForm::TrestoreForm()
    : PathFieldForm(QStringLiteral("TrestoreForm"), QStringLiteral("数据恢复"), kRestoreFileField,
                    QStringLiteral("选择文件"), QStringLiteral("恢复"))
{
}

void TrestoreForm::Open()
{
    const QString kept = LastBeforeRestoreCopy(DatabasePath(DM().ProgramFolder()));
    // This must come before openWith, which returns only when the window is closed. An empty text
    // clears a note left from an earlier opening.
    setNote(kept.isEmpty() ? QString() : BeforeRestoreNote(kept));
    openWith(QDir::toNativeSeparators(DefaultBackupFolder(DM().ProgramFolder())));
}

void TrestoreForm::ChooseRestoreFile()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择恢复文件"),
                                                      DefaultBackupFolder(DM().ProgramFolder()),
                                                      QStringLiteral("数据备份文件 (*.wbk)"));
    if (!file.isEmpty())
        pathField()->setText(QDir::toNativeSeparators(file));
}

void TrestoreForm::RestoreNow()
{
    bool reconnected = false;
    const Outcome outcome = ::RestoreNow(DM(), pathField()->text(), &reconnected);
    // Sent before the outcome is looked at: after a refused restore the lists must re-open too if
    // the connection was replaced.
    if (reconnected)
        emit databaseReconnected();
    if (!outcome) {
        refuse(outcome, pathField());
        return;
    }
    Prompter::current().tell(DoneMessage(kRestoreDone, outcome), MessageIcon::Warning);
    accept();
}
