#include "app/counter_actions.h"

#include "app/member_card_actions.h"
#include "app/permissions.h"
#include "members/ThyxfForm.h"
#include "sales/CheckoutPage.h"
#include "sales/TzjhyxfForm.h"
#include "sales/receipt_preview.h"
#include "sales/settlement.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "ui/window_registry.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace {

// The page whose member the open bill serves.
QPointer<CheckoutPage> billOpener;

// What follows a bill window closed after "收费确定": its receipt, then the page.
void AfterBill(CheckoutPage* page, const std::optional<SettlementResult>& settled)
{
    if (!settled)
        return;
    if (settled->receipt)
        PrintReceipt(*settled->receipt);
    page->showMemberAfterBooking(settled->consumptionNumber);
    // The sale is done: the next customer's card is scanned into the box,
    // whichever control opened the bill, and the receipt's preview, opened
    // between two windows, may have had no window to give the keyboard back to.
    page->activateWindow();
    page->cardBox()->setFocus(Qt::OtherFocusReason);
}

void DeleteOnAccount(CheckoutPage* page, const QString& bill)
{
    if (!CheckPermission(QStringLiteral("挂帐删除")))
        return;
    // A deletion question is captioned "删除", as every other.
    const Outcome outcome = DeleteOnAccountBill(
        DM(), bill, [] { return Prompter::current().ask(kDeleteOnAccountQuestion, QStringLiteral("删除")); });
    if (!outcome) {
        if (!outcome.message.isEmpty())
            Prompter::current().tell(outcome.message, outcome.icon);
        return;
    }
    if (!bill.isEmpty())
        page->showMemberAfterBooking(QString());
}

// "续费" in the bill: the recharge window for the bill's member; after a
// recharge the bill shows the new balance and points, and so does the page
// that opened the bill. Connected once for the bill, whatever the pages.
void ConnectRecharge(TzjhyxfForm& bill)
{
    static const char* const connected = "rechargeConnected";
    if (bill.property(connected).toBool())
        return;
    bill.setProperty(connected, true);
    QObject::connect(&bill, &TzjhyxfForm::rechargeRequested, &bill,
                     [](const QString& card) { OpenRechargeWindow(card, RechargeCaller::ConsumptionWindow); });
    QObject::connect(&Window<ThyxfForm>(), &ThyxfForm::recharged, &bill,
                     [&bill](const QString&, const RechargeResult& result) {
                         if (!bill.isVisible())
                             return;
                         bill.AfterRecharge(result);
                         if (billOpener)
                             billOpener->showMemberAfterBooking(QString());
                     });
}

} // namespace

void ConnectCounterActions(CheckoutPage* page)
{
    TzjhyxfForm& bill = Window<TzjhyxfForm>();
    ConnectRecharge(bill);
    // Each opening runs the bill for this page's member.
    auto open = [page](const std::function<std::optional<SettlementResult>(CheckoutMember&)>& opening) {
        billOpener = page;
        const std::optional<SettlementResult> settled = opening(page->member());
        billOpener = nullptr;
        AfterBill(page, settled);
    };
    QObject::connect(page, &CheckoutPage::newBillRequested, page, [open, &bill] {
        if (CheckPermission(QStringLiteral("增加消费")))
            open([&bill](CheckoutMember& member) { return bill.OpenNew(member); });
    });
    QObject::connect(page, &CheckoutPage::changeBillRequested, page, [open, &bill](const QString& number) {
        open([&bill, number](CheckoutMember& member) { return bill.OpenForChange(member, number); });
    });
    QObject::connect(page, &CheckoutPage::retrieveOnAccountRequested, page, [open, &bill](const QString& onAccount) {
        if (CheckPermission(QStringLiteral("挂帐取单")))
            open([&bill, onAccount](CheckoutMember& member) { return bill.OpenForRetrieval(member, onAccount); });
    });
    QObject::connect(page, &CheckoutPage::deleteOnAccountRequested, page,
                     [page](const QString& onAccount) { DeleteOnAccount(page, onAccount); });
    QObject::connect(page, &CheckoutPage::addMemberRequested, page, [] { OpenNewMemberWindow(); });
}
