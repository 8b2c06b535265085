/*
 * Connects the checkout page's requests for counted consumption and for exchanging points to the
 * windows and functions that carry them out. Each handler checks its right first, then works on
 * the page's current member, and refreshes the page only after a successful booking. Change and
 * delete also need a current record in the exchange list.
 */
#include "app/counted_actions.h"

#include "app/permissions.h"
#include "points/TxzdhspForm.h"
#include "points/points_exchange.h"
#include "sales/CheckoutPage.h"
#include "sales/TxfcsForm.h"
#include "sales/TygtcForm.h"
#include "store/data_module.h"
#include "ui/window_registry.h"

namespace {

void CountedConsumption(CheckoutPage* page)
{
    if (!CheckPermission(QStringLiteral("计次消费")))
        return;
    TxfcsForm& window = Window<TxfcsForm>();
    const auto collect = [](const CommissionRequest& request) {
        // When the commission window returns no value, an empty string is passed on instead.
        return Window<TygtcForm>().Collect(request).value_or(QString());
    };
    // bookedNumber is read only after Open has reported success; the exchange handlers have no
    // number and pass an empty value.
    if (window.Open(page->member(), collect))
        page->showMemberAfterBooking(window.bookedNumber());
}

void Exchange(CheckoutPage* page)
{
    if (!CheckPermission(QStringLiteral("增加兑换商品")))
        return;
    if (Window<TxzdhspForm>().Open(page->member()))
        page->showMemberAfterBooking({});
}

// The record the exchange tab shows as current; nothing on an empty list.
std::optional<qint64> CurrentRecord()
{
    const View& records = DM().ADOQ_jfhsp;
    if (!records.hasRows())
        return std::nullopt;
    return records.currentValue(kExchangeRecordKey).toLongLong();
}

void ChangeExchange(CheckoutPage* page)
{
    if (!CheckPermission(QStringLiteral("修改兑换商品")))
        return;
    const std::optional<qint64> record = CurrentRecord();
    if (!record)
        return;
    CheckoutMember& member = page->member();
    // Checked before the window opens, so the operator does not enter a quantity for a record that
    // may not be changed.
    if (const Outcome may = MayChangeExchangeRecord(member); !may) {
        Prompter::current().tell(may.message, may.icon);
        return;
    }
    const qint64 pieces = DM().ADOQ_jfhsp.currentValue(QStringLiteral("兑换数量")).toLongLong();
    if (Window<TdhslForm>().Open(member, *record, pieces))
        page->showMemberAfterBooking({});
}

void DeleteExchange(CheckoutPage* page)
{
    if (!CheckPermission(QStringLiteral("删除兑换商品")))
        return;
    const std::optional<qint64> record = CurrentRecord();
    if (!record)
        return;
    const Outcome outcome = DeleteExchangeRecord(DM(), page->member(), *record);
    // A failure without a message ends silently; one with a message is shown. In both cases the
    // page is not refreshed.
    if (!outcome && !outcome.message.isEmpty())
        Prompter::current().tell(outcome.message, outcome.icon);
    if (outcome)
        page->showMemberAfterBooking({});
}

} // namespace

void ConnectCountedAndExchange(CheckoutPage* page)
{
    // The page is sender and context at once, so the captured pointer cannot outlive the
    // connection.
    QObject::connect(page, &CheckoutPage::countedConsumptionRequested, page, [page] { CountedConsumption(page); });
    QObject::connect(page, &CheckoutPage::exchangeRequested, page, [page] { Exchange(page); });
    QObject::connect(page, &CheckoutPage::exchangeChangeRequested, page, [page] { ChangeExchange(page); });
    QObject::connect(page, &CheckoutPage::exchangeDeleteRequested, page, [page] { DeleteExchange(page); });
}
