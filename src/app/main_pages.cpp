#include "app/main_pages.h"

#include "app/member_card_actions.h"
#include "app/permissions.h"

#include "goods/GoodsPage.h"
#include "maintenance/ClearDataGroup.h"
#include "members/CardSettingsPage.h"
#include "members/MemberPage.h"
#include "members/MemberTreePage.h"
#include "points/PointsSettingsPage.h"
#include "staff/EmployeePage.h"
#include "ui/main_page.h"

#include <QLayout>

namespace {

// The member page with its card actions behind their rights.
MainPage* MemberPageWithCardActions()
{
    auto* page = new MemberPage(CheckPermission);
    QObject::connect(page, &MemberPage::rechargeRequested, page,
                     [](const QString& card) { OpenRechargeWindow(card, RechargeCaller::MemberPage); });
    QObject::connect(page, &MemberPage::cardMenuRequested, page, [page](const QPoint& at, const QString& card) {
        OpenCardMenu(page, at, card);
    });
    return page;
}

// The other-settings page: the reminder settings, then the clearing group.
MainPage* OtherSettingsPage()
{
    auto* page = new GroupTitlesPage(QStringLiteral("OtherSettingsPage"), {QStringLiteral("提醒设置：")});
    page->layout()->addWidget(new ClearDataGroup);
    return page;
}

} // namespace

QList<MainPage*> CreateMainPages()
{
    auto titles = [](const char* name, std::initializer_list<const char*> groups) -> MainPage* {
        QStringList list;
        for (const char* g : groups)
            list << QString::fromUtf8(g);
        return new GroupTitlesPage(QString::fromUtf8(name), list);
    };
    return {
        titles("CheckoutPage", {"会员信息", "消费列表", "提醒记录", "兑换商品", "挂帐单据", "备注信息"}),
        MemberPageWithCardActions(),
        new MemberTreePage,
        titles("EventReminderPage", {"事件提醒"}),
        new CardSettingsPage,
        new GoodsPage,
        OtherSettingsPage(),
        new PointsSettingsPage,
        new EmployeePage,
    };
}
