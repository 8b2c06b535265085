#include "app/main_pages.h"

#include "app/counter_actions.h"
#include "app/member_card_actions.h"
#include "app/permissions.h"
#include "app/return_actions.h"

#include "goods/GoodsPage.h"
#include "members/CardSettingsPage.h"
#include "members/MemberPage.h"
#include "members/MemberTreePage.h"
#include "points/PointsSettingsPage.h"
#include "staff/EmployeePage.h"
#include "sales/CheckoutPage.h"
#include "sales/receipt_preview.h"
#include "store/data_module.h"
#include "ui/main_page.h"

namespace {

// The checkout page; its reprint needs no right.
MainPage* CheckoutPageWithReceipts()
{
    auto* page = new CheckoutPage;
    QObject::connect(page, &CheckoutPage::reprintRequested, page, [page](const QString& number) {
        ReprintReceipt(DM().mainADOC, number, page->member());
    });
    // The bills it opens, behind their rights.
    ConnectCounterActions(page);
    // Returns and deletions of consumptions.
    ConnectReturnActions(page);
    return page;
}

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
        CheckoutPageWithReceipts(),
        MemberPageWithCardActions(),
        new MemberTreePage,
        titles("EventReminderPage", {"事件提醒"}),
        new CardSettingsPage,
        new GoodsPage,
        titles("OtherSettingsPage", {"提醒设置：", "清除数据："}),
        new PointsSettingsPage,
        new EmployeePage,
    };
}
