/*
 * Runs the full clearing behind a progress window, then emits historyCleared, shows the closing
 * message and accepts the dialog, in that order.
 */
#include "maintenance/TsjqlForm.h"

#include "maintenance/TysgcForm.h"
#include "maintenance/clearing.h"
#include "store/data_module.h"

TsjqlForm::TsjqlForm()
    : ExplainedActionForm(
        QStringLiteral("TsjqlForm"), QStringLiteral("数据清理"),
        [] {
            return QStringLiteral(
                "注意：数据清理将删除全部消费记录、消费商品、员工提成、兑换商品记录、商品进退单、事件提醒和"
                "到期提醒，清理后不能恢复！\n会员资料、卡内余额、会员积分、充值记录、计次余额、商品、员工、"
                "操作员和各项设置保留不变。\n\n清理前请先做一次数据备份。");
        },
        QStringLiteral("开始清理"))
{
}

void TsjqlForm::ClearAllHistory()
{
    {
        // The inner block hides the progress window before the message appears; an exception hides
        // it too and skips the signal.
        ShownProgress progress(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
        ::ClearAllHistory(DM().mainADOC);
    }
    emit historyCleared();
    Prompter::current().tell(kClearAllDone, MessageIcon::Warning);
    accept();
}
