/*
 * Drives a counter sale, or the payment of an on-account bill, through the program's checkout
 * calls without any window. The member is loaded first, then a bill is opened or retrieved, then
 * its payment kind is set, and SettleBill finishes it with a chooser that agrees to whatever
 * payment it is asked for. A refusal at opening, adding a line or sharing a commission is returned
 * at once, so settlement is not reached.
 */
#include "counter_sales.h"

#include "members/checkout_member.h"
#include "sales/commission.h"
#include "store/data_module.h"
#include "store/values.h"

namespace {

class ConfirmingChooser final : public PaymentChooser {
public:
    explicit ConfirmingChooser(OnAccountEntry onAccount) : onAccount_(std::move(onAccount)) {}
    bool payCash(Money) override { return true; }
    std::optional<PaymentRecord> payCombined(Money due, Money, bool) override
    {
        // The whole amount due is recorded as paid in cash and settled, so the other money parts
        // stay zero.
        return PaymentRecord{kPaidInCash, kSettled, Money(), due, Money()};
    }
    std::optional<OnAccountEntry> putOnAccount(const QString&, const OnAccountEntry&, Money) override
    {
        // Returns the entry given to the constructor and ignores the one proposed, which lets a
        // caller decide each field of the on-account window.
        return onAccount_;
    }

private:
    OnAccountEntry onAccount_;
};

class NoPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// The member as the checkout page holds it after loading the card.
CheckoutMember Loaded(Database& db, const QString& card)
{
    const RowSet row = db.QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), card}});
    CheckoutMember member;
    // An unknown card gives a member with empty fields, not an error, and the caller goes on with
    // it.
    if (row.isEmpty())
        return member;
    member.cardNumber = card;
    member.name = TextOf(row.first(QStringLiteral("会员姓名")));
    member.schemeName = TextOf(row.first(QStringLiteral("优惠方式")));
    member.levelName = TextOf(row.first(QStringLiteral("会员卡等级")));
    member.status = TextOf(row.first(QStringLiteral("当前状态")));
    member.phone = TextOf(row.first(QStringLiteral("联系电话")));
    member.address = TextOf(row.first(QStringLiteral("联系地址")));
    member.balance = Money::fromDouble(row.first(QStringLiteral("卡内余额")).toDouble());
    member.accumulated = Money::fromDouble(row.first(QStringLiteral("累计消费")).toDouble());
    member.points = row.first(QStringLiteral("会员积分")).toLongLong();
    return member;
}

} // namespace

Outcome SellAtCounter(TglossdeskDMForm& dm, const CounterSale& sale)
{
    Database& db = dm.mainADOC;
    CheckoutMember member = Loaded(db, sale.card);
    NoPassword password;
    OpenBill bill;
    if (Outcome o = OpenNewBill(db, member, password, bill); !o)
        return o;
    const RowSet goods = db.QueryRows(QStringLiteral("select [预售单价] from [商品信息] where [商品编号]=:spbh"),
                                      {{QStringLiteral("spbh"), sale.goodsNumber}});
    // Goods that are not in the table get a zero price here; whether such a line is accepted is
    // left to AddLineFromList.
    const Money price = goods.isEmpty() ? Money() : Money::fromDouble(goods.first(QStringLiteral("预售单价")).toDouble());
    LineEntry entry;
    if (Outcome o = AddLineFromList(db, bill, {sale.goodsNumber, sale.goodsName, price}, sale.quantity, entry); !o)
        return o;
    // The split begins from the request that adding the line produced, so the line must exist
    // first. The proposed share text is handed back unchanged as the one employee's share.
    if (entry.commission && !sale.employee.isEmpty()) {
        LineCommission split;
        split.Begin(db, *entry.commission);
        if (Outcome o = split.AddShare(db, sale.employee, split.proposedShareText()); !o)
            return o;
        split.Confirm(db);
    }
    bill.remark = sale.remark;
    // The test is for a null text, not an empty one: an empty but non-null amount replaces the
    // bill's total just as typed text does.
    if (!sale.amount.isNull())
        bill.settlementAmountText = sale.amount;
    bill.payment = sale.payment;
    ConfirmingChooser chooser(sale.onAccount);
    SettlementResult result;
    return SettleBill(dm, bill, member, chooser, result);
}

Outcome PayOnAccountBill(TglossdeskDMForm& dm, const QString& card, const QString& number, PaymentKind payment)
{
    CheckoutMember member = Loaded(dm.mainADOC, card);
    OpenBill bill;
    if (Outcome o = OpenBillForRetrieval(dm.mainADOC, member, number, bill); !o)
        return o;
    bill.payment = payment;
    // The on-account entry is empty because this call is for paying a bill that is already on
    // account.
    ConfirmingChooser chooser({});
    SettlementResult result;
    return SettleBill(dm, bill, member, chooser, result);
}
