/*
 * Uses the shared path window for a backup: the field starts at the default folder, and the action
 * passes its text to the free function BackupNow. Only a successful outcome reaches accept; after
 * a refusal the method returns without it.
 */
#include "maintenance/TbackupForm.h"

#include "maintenance/TselctdirectoryForm.h"
#include "maintenance/backup.h"
#include "maintenance/database_files.h"
#include "store/data_module.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QLineEdit>

TbackupForm::TbackupForm()
    : PathFieldForm(QStringLiteral("TbackupForm"), QStringLiteral("数据备份"), kBackupPathField,
                    QStringLiteral("选择路径"), QStringLiteral("备份"))
{
}

void TbackupForm::Open()
{
    openWith(QDir::toNativeSeparators(DefaultBackupFolder(DM().ProgramFolder())));
}

void TbackupForm::ChooseBackupFolder()
{
    // A cancelled choice returns nothing, and the field then keeps its text.
    if (const auto folder = Window<TselctdirectoryForm>().Choose(QDir::fromNativeSeparators(pathField()->text())))
        pathField()->setText(QDir::toNativeSeparators(*folder));
}

void TbackupForm::BackupNow()
{
    const Outcome outcome = ::BackupNow(DM(), pathField()->text());
    if (!outcome) {
        refuse(outcome, pathField());
        return;
    }
    Prompter::current().tell(DoneMessage(kBackupDone, outcome), MessageIcon::Warning);
    accept();
}
