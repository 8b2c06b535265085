/*
 * Builds the main window's pages and connects the requests of the checkout and member pages to the
 * actions that answer them. These two pages only emit signals; the functions here tie each signal
 * to a window or a reprint, so the rights sit in the actions. Pages that need to ask for rights
 * themselves receive CheckPermission as a function. The remaining pages are created as they are.
 */
#include "app/main_pages.h"

#include "app/counted_actions.h"
#include "app/counter_actions.h"
#include "app/member_card_actions.h"
#include "app/permissions.h"
#include "app/return_actions.h"

#include "goods/GoodsPage.h"
#include "maintenance/ClearDataGroup.h"
#include "members/CardSettingsPage.h"
#include "members/MemberPage.h"
#include "members/MemberTreePage.h"
#include "points/PointsSettingsPage.h"
#include "reminders/EventReminderPage.h"
#include "reminders/MemberReminderTab.h"
#include "reminders/ReminderSettingsGroup.h"
#include "staff/EmployeePage.h"
#include "sales/CheckoutPage.h"
#include "sales/receipt_preview.h"
#include "sms/TfsdxForm.h"
#include "store/data_module.h"
#include "ui/main_page.h"

#include <QVBoxLayout>

namespace {

// The checkout page with the member's reminders on their tab; its reprint needs no right.
MainPage* CheckoutPageWithReceipts()
{
    auto* page = new CheckoutPage;
    // The lambda asks for page->member() when the reprint is requested, not when the connection is
    // made. With the page as context object, the connection ends with the page, so the captured
    // pointer cannot outlive it.
    QObject::connect(page, &CheckoutPage::reprintRequested, page, [page](const QString& number) {
        ReprintReceipt(DM().mainADOC, number, page->member());
    });
    // The tab is created without a parent; adding it to the layout makes the container its parent,
    // which then deletes it. The container must therefore already have a layout at this point.
    auto* reminders = new MemberReminderTab(CheckPermission);
    page->reminderTabContainer()->layout()->addWidget(reminders);
    QObject::connect(page, &CheckoutPage::memberListsRefreshed, reminders, &MemberReminderTab::showFor);
    // The bills it opens, behind their rights.
    ConnectCounterActions(page);
    ConnectCountedAndExchange(page);
    // Returns and deletions of consumptions.
    ConnectReturnActions(page);
    return page;
}

// The member page with its card actions behind their rights.
MainPage* MemberPageWithCardActions()
{
    auto* page = new MemberPage(CheckPermission);
    // RechargeCaller::MemberPage tells the shared recharge window where the request came from;
    // another caller must pass its own value.
    QObject::connect(page, &MemberPage::rechargeRequested, page,
                     [](const QString& card) { OpenRechargeWindow(card, RechargeCaller::MemberPage); });
    QObject::connect(page, &MemberPage::cardMenuRequested, page, [page](const QPoint& at, const QString& card) {
        OpenCardMenu(page, at, card);
    });
    QObject::connect(page, &MemberPage::smsSendingRequested, page, [] { OpenSmsWindow(); });
    page->setStartField(page->searchField());
    return page;
}

// Page 6: the reminder settings above the data clearing.
class OtherSettingsPage final : public MainPage {
public:
    OtherSettingsPage()
    {
        setObjectName(QStringLiteral("OtherSettingsPage"));
        auto* layout = new QVBoxLayout(this);
        // Adding the group to the layout makes the page its parent, so the raw pointer kept for
        // LoadStartupSettings needs no delete.
        layout->addWidget(reminders_ = new ReminderSettingsGroup);
        layout->addWidget(new ClearDataGroup);
        // The stretch takes the spare height, so both groups stay together at the top.
        layout->addStretch(1);
    }
    void LoadStartupSettings() override { reminders_->LoadReminderSettings(); }

private:
    ReminderSettingsGroup* reminders_;
};

} // namespace

// The position in this list is the page's number, and kReloadOrder refers to it: its first entry,
// 4, is CardSettingsPage. A page inserted in the middle shifts all later numbers, so kReloadOrder
// has to change with it.
QList<MainPage*> CreateMainPages()
{
    return {
        CheckoutPageWithReceipts(),
        MemberPageWithCardActions(),
        new MemberTreePage,
        new EventReminderPage(CheckPermission),
        new CardSettingsPage,
        new GoodsPage,
        new OtherSettingsPage,
        new PointsSettingsPage,
        new EmployeePage,
    };
}
