/*
 * Runs the compaction from a window that explains it first, with the progress window shown
 * meanwhile. Listeners hear of a reopened connection whether or not the compaction succeeded.
 */
#include "maintenance/TsjysForm.h"

#include "maintenance/TysgcForm.h"
#include "maintenance/compaction.h"
#include "maintenance/database_files.h"
#include "store/data_module.h"

TsjysForm::TsjysForm()
    : ExplainedActionForm(
        QStringLiteral("TsjysForm"), QStringLiteral("数据压缩"), [] { return CompactionExplanation(DM().mainADOC); },
        QStringLiteral("开始压缩"))
{
}

void TsjysForm::CompactDataFile()
{
    bool reconnected = false;
    Outcome outcome;
    {
        // The inner block ends the life of progress, so its window is hidden before any message
        // appears.
        ShownProgress progress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        outcome = ::CompactDataFile(DM(), &reconnected);
    }
    if (reconnected)
        emit databaseReconnected();
    if (!outcome) {
        refuse(outcome);
        return;
    }
    Prompter::current().tell(DoneMessage(kCompactionDone, outcome), MessageIcon::Warning);
    accept();
}
