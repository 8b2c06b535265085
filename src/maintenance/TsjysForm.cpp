#include "maintenance/TsjysForm.h"

#include "maintenance/TysgcForm.h"
#include "maintenance/compaction.h"
#include "store/data_module.h"

TsjysForm::TsjysForm()
    : ExplainedActionForm(QStringLiteral("TsjysForm"), QStringLiteral("数据压缩"),
          QStringLiteral("数据文件随着数据的增加而变大，删除的数据所占的空间也不会自动释放。压缩数据文件可以释放"
                         "这些空间，使查询和统计更快。\n\n压缩前请关闭除主窗口以外的所有窗口，并退出其它使用本数据库"
                         "的程序。"),
          QStringLiteral("开始压缩"))
{
}

void TsjysForm::CompactDataFile()
{
    bool reconnected = false;
    Outcome outcome;
    {
        ShownProgress progress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        outcome = ::CompactDataFile(DM(), &reconnected);
    }
    if (reconnected)
        emit databaseReconnected();
    if (!outcome) {
        refuse(outcome);
        return;
    }
    Prompter::current().tell(kCompactionDone, MessageIcon::Warning);
    accept();
}
