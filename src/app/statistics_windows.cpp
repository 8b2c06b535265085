/*
 * Maps the captions of the statistics hub to the windows they open. The hub receives
 * OpenStatisticsWindow as its callback, which looks the caption up in a fixed table and checks the
 * right of the same name. The caption is therefore table key and permission name at once, and must
 * be changed in all these places together.
 */
#include "app/statistics_windows.h"

#include "app/permissions.h"
#include "statistics/CardRangeStatisticsForm.h"
#include "statistics/ThyqktjForm.h"
#include "statistics/ThyxftjForm.h"
#include "statistics/TkcsptjForm.h"
#include "statistics/TspxftjForm.h"
#include "statistics/TtjbbForm.h"
#include "statistics/TygtctjForm.h"
#include "statistics/TzhtjForm.h"
#include "ui/window_registry.h"

#include <functional>

namespace {

template <class T> std::function<void()> Opener()
{
    // The window is looked up when the function runs, not when the table is built.
    return [] { Window<T>().Open(); };
}

const QList<std::pair<QString, std::function<void()>>>& Openers()
{
    static const QList<std::pair<QString, std::function<void()>>> openers{
        {QStringLiteral("会员情况统计"), Opener<ThyqktjForm>()}, {QStringLiteral("会员消费统计"), Opener<ThyxftjForm>()},
        {QStringLiteral("会员充值统计"), Opener<ThycztjForm>()}, {QStringLiteral("兑换商品统计"), Opener<TdhsptjForm>()},
        {QStringLiteral("库存商品统计"), Opener<TkcsptjForm>()}, {QStringLiteral("商品消费统计"), Opener<TspxftjForm>()},
        {QStringLiteral("综合统计"), Opener<TzhtjForm>()},       {QStringLiteral("员工提成统计"), Opener<TygtctjForm>()},
    };
    return openers;
}

} // namespace

void OpenStatisticsHub()
{
    Window<TtjbbForm>().Open(OpenStatisticsWindow);
}

void OpenStatisticsWindow(const QString& functionName)
{
    // The name is compared first, so the right is checked for the matching entry alone. A name
    // outside the table opens nothing and shows no refusal.
    for (const auto& [name, open] : Openers())
        if (name == functionName && CheckPermission(functionName))
            open();
}

void OpenMemberSituation()
{
    Window<ThyqktjForm>().Open();
}
