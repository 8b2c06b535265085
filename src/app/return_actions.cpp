/*
 * Answers the checkout page's requests to return goods and to delete a consumption. Each handler
 * checks its own right, works on the member the page holds at that moment, and refreshes the page
 * only after success.
 */
#include "app/return_actions.h"

#include "app/permissions.h"
#include "sales/CheckoutPage.h"
#include "sales/ThythForm.h"
#include "sales/TxztkfsForm.h"
#include "sales/consumption_deletion.h"
#include "store/data_module.h"
#include "ui/window_registry.h"

void ConnectReturnActions(CheckoutPage* page)
{
    QObject::connect(page, &CheckoutPage::returnRequested, page, [page] {
        if (!CheckPermission(QStringLiteral("会员退货")))
            return;
        // Without a result from the window the page is left as it is.
        if (const std::optional<ReturnResult> returned = Window<ThythForm>().Open(page->member()))
            page->showMemberAfterBooking(returned->consumptionNumber);
    });
    QObject::connect(page, &CheckoutPage::deleteConsumptionRequested, page, [page](const QString& number) {
        if (!CheckPermission(QStringLiteral("删除消费")))
            return;
        DeletionResult result;
        const Outcome outcome = DeleteConsumption(DM(), number, page->member(), Window<TxztkfsForm>(), result);
        if (!outcome) {
            // A deletion may end without success and without a message; then nothing is told and
            // the page stays unchanged.
            if (!outcome.message.isEmpty())
                Prompter::current().tell(outcome.message, outcome.icon);
            return;
        }
        page->showMemberAfterBooking({});
    });
}
