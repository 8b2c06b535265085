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

#include <optional>

namespace {

// What follows a bill window closed after "收费确定": its receipt, then the page.
void AfterBill(CheckoutPage* page, const std::optional<SettlementResult>& settled)
{
    if (!settled)
        return;
    if (settled->receipt)
        PrintReceipt(*settled->receipt);
    page->showMemberAfterBooking(settled->consumptionNumber);
}

void DeleteOnAccount(CheckoutPage* page, const QString& bill)
{
    if (!CheckPermission(QStringLiteral("挂帐删除")))
        return;
    const Outcome outcome = DeleteOnAccountBill(DM(), bill, [] { return Prompter::current().ask(kDeleteOnAccountQuestion); });
    if (!outcome) {
        if (!outcome.message.isEmpty())
            Prompter::current().tell(outcome.message, outcome.icon);
        return;
    }
    if (!bill.isEmpty())
        page->showMemberAfterBooking(QString());
}

} // namespace

void ConnectCounterActions(CheckoutPage* page)
{
    TzjhyxfForm& bill = Window<TzjhyxfForm>();
    QObject::connect(page, &CheckoutPage::newBillRequested, page, [page, &bill] {
        if (CheckPermission(QStringLiteral("增加消费")))
            AfterBill(page, bill.OpenNew(page->member()));
    });
    QObject::connect(page, &CheckoutPage::changeBillRequested, page, [page, &bill](const QString& number) {
        AfterBill(page, bill.OpenForChange(page->member(), number));
    });
    QObject::connect(page, &CheckoutPage::retrieveOnAccountRequested, page, [page, &bill](const QString& onAccount) {
        if (CheckPermission(QStringLiteral("挂帐取单")))
            AfterBill(page, bill.OpenForRetrieval(page->member(), onAccount));
    });
    QObject::connect(page, &CheckoutPage::deleteOnAccountRequested, page,
                     [page](const QString& onAccount) { DeleteOnAccount(page, onAccount); });

    // "续费" in the bill: the recharge window for the bill's member; after a
    // recharge the bill shows the new balance and points, and so does the
    // page once the bill is closed.
    QObject::connect(&bill, &TzjhyxfForm::rechargeRequested, page,
                     [](const QString& card) { OpenRechargeWindow(card, RechargeCaller::ConsumptionWindow); });
    QObject::connect(&Window<ThyxfForm>(), &ThyxfForm::recharged, page,
                     [page, &bill](const QString&, const RechargeResult& result) {
                         if (!bill.isVisible())
                             return;
                         bill.AfterRecharge(result);
                         page->showMemberAfterBooking(QString());
                     });
}
