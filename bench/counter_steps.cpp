/*
 * Carries out the counter's work for one card through the data module, in single calls that a
 * caller can time. The steps share one member and one open bill: StartBill or StartTenLineBill
 * fills them, then AddLine or Settle works on them. Recharge needs no bill and uses what the
 * constructor read about the card.
 */
#include "counter_steps.h"

#include "counter_operations.h"
#include "sales/checkout.h"
#include "sales/consumption_number.h"
#include "sales/settlement.h"
#include "store/data_module.h"

CounterSteps::CounterSteps(TglossdeskDMForm& dm, const QString& card)
    : dm_(dm)
    , card_(card)
    , member_(BenchMember(dm.mainADOC, card))
{
    for (View* view : { &dm.ADODS_hyxx, &dm.ADODS_spxx })
        if (!view->isOpen())
            view->Open();
    OpenRecharge(dm.mainADOC, card, RechargeCaller::MemberPage, recharged_);
}

const QList<int>& CounterSteps::TenLineGoods()
{
    // Products of the generated catalogue (every eighth goods is a service with a commission).
    static const QList<int> goods = { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 };
    return goods;
}

void CounterSteps::LoadMember()
{
    LoadCheckoutMemberAndLists(dm_, card_);
}

void CounterSteps::StartBill()
{
    BenchNoPassword password;
    // Read again for each bill, because an earlier settlement or recharge may have changed the
    // balance, the total and the points.
    member_ = BenchMember(dm_.mainADOC, card_);
    OpenNewBill(dm_.mainADOC, member_, password, bill_);
    dm_.ADODS_tmpxfsp.Open();
}

void CounterSteps::AddLine(int goods)
{
    LineEntry entry;
    AddLineByBarcode(dm_.mainADOC, bill_, BenchBarcode(goods), entry);
    // The key of the new line comes from entry, so the add must run first.
    dm_.ADODS_tmpxfsp.RefreshRow(QStringLiteral("编号"), entry.lineKey);
}

QString CounterSteps::StartTenLineBill()
{
    StartBill();
    for (int goods : TenLineGoods()) {
        LineEntry entry;
        AddLineByBarcode(dm_.mainADOC, bill_, BenchBarcode(goods), entry);
    }
    bill_.payment = PaymentKind::Cash;
    return NextConsumptionNumber(dm_.mainADOC, bill_.date);
}

bool CounterSteps::Settle()
{
    BenchCashPaid cash;
    SettlementResult result;
    return bool(SettleBill(dm_, bill_, member_, cash, result));
}

void CounterSteps::Recharge()
{
    RechargeResult result;
    CommitRecharge(dm_.mainADOC, recharged_, { QStringLiteral("100"), QStringLiteral("120"), {}, false }, result);
    dm_.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), card_);
}
