#include "sales/settlement.h"

#include "sales/checkout_member.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"

namespace {

Money AmountOrZero(const QString& text)
{
    return TypedAmount(text).value_or(Money());
}

} // namespace

QString CashChangeText(Money due, const QString& paidText)
{
    const std::optional<Money> paid = TypedAmount(paidText);
    return paid ? (*paid - due).toGeneral() : QString();
}

Outcome CheckCashPayment(Money due, const QString& paidText)
{
    const std::optional<Money> paid = TypedAmount(paidText);
    if (!paid)
        return Outcome::refused(NotANumberMessage(paidText), MessageIcon::Error, QStringLiteral("paid"));
    if (*paid < due)
        return Outcome::refused(QStringLiteral("付款金额小于应付金额，请重新输入！"), MessageIcon::Warning,
                                QStringLiteral("paid"));
    return Outcome::done();
}

QString CombinedProposal(Money due, const QString& otherAmount, const QString& thirdAmount)
{
    return (due - AmountOrZero(otherAmount) - AmountOrZero(thirdAmount)).toGeneral();
}

Outcome CheckCombinedPayment(Money, Money, const CombinedEntry&, PaymentRecord&)
{
    return Outcome::refused(QStringLiteral("not built yet"));
}

QString OnAccountQuestion(Money due)
{
    return QStringLiteral("此单的挂账金额为%1元，是否确定？").arg(due.toGeneral());
}

Outcome SettleBill(TglossdeskDMForm&, OpenBill&, CheckoutMember&, PaymentChooser&, SettlementResult&)
{
    return Outcome::refused(QStringLiteral("not built yet"));
}

Outcome DeleteOnAccountBill(TglossdeskDMForm&, const QString&, const std::function<bool()>&)
{
    return Outcome::refused(QStringLiteral("not built yet"));
}
