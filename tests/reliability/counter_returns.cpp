/*
 * Takes a return, or the deletion of a consumption, through the program's own sales functions
 * without opening a window. Small substitutes answer what an operator would be asked: the
 * password, the refund method and the yes or no question. Both functions load the member first,
 * and a refusal at any step is handed back as the outcome.
 */
#include "counter_returns.h"

#include "sales/checkout.h"
#include "sales/consumption_deletion.h"
#include "sales/returns.h"
#include "store/data_module.h"

namespace {

class Chosen final : public RefundMethodChooser {
public:
    explicit Chosen(RefundMethod method) : method_(method) {}
    std::optional<RefundMethod> choose() override { return method_; }

private:
    RefundMethod method_;
};

class NoPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// Answers the deletion's question with yes while it lives.
class Yes final : public Prompter {
public:
    // install hands back the prompter it replaces, and the destructor puts that one back.
    // Instances must therefore end in the reverse order of their creation.
    Yes() : previous_(Prompter::install(this)) {}
    ~Yes() override { Prompter::install(previous_); }
    void tell(const QString& text, MessageIcon icon, const QString& caption) override
    {
        previous_->tell(text, icon, caption);
    }
    bool ask(const QString&, const QString&) override { return true; }

private:
    Prompter* previous_;
};

} // namespace

Outcome ReturnAtCounter(TglossdeskDMForm& dm, const CounterReturn& goodsBack)
{
    Database& db = dm.mainADOC;
    // An unknown card becomes an empty member instead of an error here, so the answer to it is
    // left to OpenReturn.
    CheckoutMember member = ReadCheckoutMember(db, goodsBack.card).value_or(CheckoutMember{});
    NoPassword password;
    OpenBill bill;
    if (Outcome o = OpenReturn(db, member, password, bill); !o)
        return o;
    const RowSet goods = db.QueryRows(QStringLiteral("select [预售单价] from [商品信息] where [商品编号]=:spbh"),
                                      {{QStringLiteral("spbh"), goodsBack.goodsNumber}});
    // Goods that are not in the table get a price of zero, and the line is still attempted.
    const Money price = goods.isEmpty() ? Money() : Money::fromDouble(goods.first(QStringLiteral("预售单价")).toDouble());
    if (Outcome o = AddReturnLineFromList(db, bill, {goodsBack.goodsNumber, goodsBack.goodsName, price},
                                          goodsBack.quantity);
        !o)
        return o;
    bill.remark = goodsBack.remark;
    // Tests for null, not for empty: an empty but non-null text is typed over the amount like any
    // other.
    if (!goodsBack.amount.isNull())
        bill.settlementAmountText = goodsBack.amount;
    Chosen chooser(goodsBack.method);
    ReturnResult result;
    return SettleReturn(dm, bill, member, chooser, result);
}

Outcome DeleteAtCounter(TglossdeskDMForm& dm, const QString& card, const QString& number, RefundMethod method)
{
    CheckoutMember member = ReadCheckoutMember(dm.mainADOC, card).value_or(CheckoutMember{});
    Chosen chooser(method);
    // Must outlive the call below, since its destructor takes the yes answer away again.
    const Yes yes;
    DeletionResult result;
    return DeleteConsumption(dm, number, member, chooser, result);
}
