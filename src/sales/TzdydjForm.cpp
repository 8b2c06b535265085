/*
 * Adds the chosen goods to the bill at a rate and price typed by the operator: Open fills the
 * fields and blocks in exec, and Confirm adds the line and leaves it in entry_ for Open to return.
 */
#include "sales/TzdydjForm.h"

#include "sales/rate_price_fields.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TzdydjForm::TzdydjForm() : FormDialog(QStringLiteral("TzdydjForm"), QStringLiteral("自定义单价"))
{
    number_ = ValueLabel(QStringLiteral("goodsNumber"));
    name_ = ValueLabel(QStringLiteral("goodsName"));
    listPrice_ = ValueLabel(QStringLiteral("listPrice"));
    // The price is read through a lambda because goods_ is still empty here and changes with each
    // Open.
    const RateAndPrice linked = LinkedRateAndPrice([this] { return goods_.price; });
    rate_ = linked.rate;
    price_ = linked.price;
    quantity_ = NamedField(BillField::quantity);
    DecimalField(quantity_, {});
    auto* fields = new QFormLayout;
    AddLabeledValue(fields, QStringLiteral("商品编号："), number_);
    AddLabeledValue(fields, QStringLiteral("商品名称："), name_);
    AddLabeledValue(fields, QStringLiteral("商品原价："), listPrice_);
    AddLabeledField(fields, QStringLiteral("折扣率："), rate_);
    AddLabeledField(fields, QStringLiteral("消费数量："), quantity_);
    AddLabeledField(fields, QStringLiteral("现单价："), price_);
    layOut({fields}, [this] { Confirm(); }, 300);
    EnterMovesFocus(this);
}

std::optional<LineEntry> TzdydjForm::Open(OpenBill& bill, const ChosenGoods& goods)
{
    bill_ = &bill;
    goods_ = goods;
    const double rate = GoodsLineRate(DM().mainADOC, bill, goods.number);
    number_->setText(goods.number);
    name_->setText(goods.name);
    listPrice_->setText(goods.price.toFixed2() + QStringLiteral("元"));
    rate_->setText(RateFieldText(rate));
    quantity_->setText(QStringLiteral("1"));
    price_->setText(PriceFieldText(PriceForRate(goods.price, rate)));
    // The rate is selected so that typing replaces it at once.
    rate_->setFocus();
    rate_->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return entry_;
}

void TzdydjForm::Confirm()
{
    LineEntry entry;
    // The three texts are matched by position: rate, price, quantity. All are strings, so a
    // swapped order would still compile.
    const Outcome outcome
        = AddLineCustomPrice(DM().mainADOC, *bill_, goods_, {rate_->text(), price_->text(), quantity_->text()}, entry);
    // A refusal keeps the window open with the typed values, and entry_ is left untouched.
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    entry_ = entry;
    accept();
}
