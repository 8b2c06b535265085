/*
 * Builds the list of guarded functions on the first call and hands out a reference to that same
 * list from then on. Each entry pairs a category with a function name and the action wording for
 * refusals.
 */
#include "store/permission_catalogue.h"

const QList<GuardedFunction>& PermissionCatalogue()
{
    static const QList<GuardedFunction> catalogue = [] {
        const QString statistics = QStringLiteral("统计报表");
        const QString maintenance = QStringLiteral("系统维护");
        const QString daily = QStringLiteral("日常操作");
        const QString members = QStringLiteral("会员管理");
        const QString reminders = QStringLiteral("事件提醒");
        QList<GuardedFunction> list;
        // Without an action the name serves as both, so "会员续费" is stored twice in its entry.
        auto add = [&list](const QString& category, const char* name, const char* action = nullptr) {
            list.append({category, QString::fromUtf8(name), QString::fromUtf8(action ? action : name)});
        };
        add(statistics, "会员情况统计");
        add(statistics, "会员消费统计");
        add(statistics, "会员充值统计");
        add(statistics, "兑换商品统计");
        add(statistics, "库存商品统计");
        add(statistics, "商品消费统计");
        add(statistics, "综合统计");
        add(statistics, "员工提成统计");
        add(maintenance, "系统设置");
        add(maintenance, "操作权限");
        add(maintenance, "数据备份");
        add(maintenance, "数据恢复");
        add(maintenance, "数据压缩");
        add(maintenance, "数据清理");
        add(daily, "增加消费");
        add(daily, "计次消费");
        add(daily, "删除消费");
        add(daily, "会员退货");
        add(daily, "挂帐取单");
        add(daily, "挂帐删除");
        add(members, "添加会员");
        add(members, "修改会员");
        add(members, "删除会员");
        add(members, "会员续费");
        add(members, "计次卡续费");
        // Here the bare name would say too little in a refusal, so the action names the members as
        // well.
        add(members, "其它操作", "会员其它");
        add(reminders, "添加提醒");
        add(reminders, "修改提醒");
        add(reminders, "删除提醒");
        // These belong to the daily category although they follow the reminders: entries of one
        // category are not all adjacent, so code that groups them must compare the category.
        add(daily, "增加兑换商品");
        add(daily, "修改兑换商品");
        add(daily, "删除兑换商品");
        return list;
    }();
    return catalogue;
}
