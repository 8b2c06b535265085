/*
 * Changes the rate and price of one line already on a bill. Open copies the line and shows its
 * values in a linked pair of fields, and Confirm sends both texts with the line's key to
 * ChangeLinePrice. A refusal is shown at its field and keeps the window open.
 */
#include "sales/TxgdjForm.h"

#include "sales/rate_price_fields.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TxgdjForm::TxgdjForm() : FormDialog(QStringLiteral("TxgdjForm"), QStringLiteral("修改单价"))
{
    name_ = ValueLabel(QStringLiteral("goodsName"));
    unitPrice_ = ValueLabel(QStringLiteral("unitPrice"));
    // The function reads line_ each time it is called, so one pair of fields built here serves
    // whichever line Open shows.
    const RateAndPrice linked = LinkedRateAndPrice([this] { return line_.unitPrice; });
    rate_ = linked.rate;
    price_ = linked.price;
    auto* fields = new QFormLayout;
    AddLabeledValue(fields, QStringLiteral("商品名称："), name_);
    AddLabeledValue(fields, QStringLiteral("原单价："), unitPrice_);
    AddLabeledField(fields, QStringLiteral("折扣率："), rate_);
    AddLabeledField(fields, QStringLiteral("折后价："), price_);
    layOut({fields}, [this] { Confirm(); }, 300);
    EnterMovesFocus(this);
}

bool TxgdjForm::Open(OpenBill& bill, const PricedLine& line)
{
    bill_ = &bill;
    // Set before the field texts, since the linked fields take the original price from line_.
    line_ = line;
    name_->setText(line.goodsName);
    unitPrice_->setText(line.unitPrice.toGeneral() + QStringLiteral("元"));
    rate_->setText(RateFieldText(line.rate));
    price_->setText(PriceFieldText(line.discountedPrice));
    rate_->setFocus();
    rate_->selectAll();
    return exec() == QDialog::Accepted;
}

void TxgdjForm::Confirm()
{
    const Outcome outcome = ChangeLinePrice(DM().mainADOC, *bill_, line_.key, {rate_->text(), price_->text(), {}});
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    accept();
}
