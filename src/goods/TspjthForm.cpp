/*
 * Books a stock movement for one goods item in a modal dialog. Open resets the input, copies the
 * item's values into labels and runs the dialog. The checked radio button decides the kind, which
 * sets the quantity's caption and goes with the booking. Book passes the typed text on unparsed
 * and closes the dialog only when the booking succeeds.
 */
#include "goods/TspjthForm.h"

#include "store/data_module.h"
#include "store/money.h"
#include "store/values.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TspjthForm::TspjthForm() : FormDialog(QStringLiteral("TspjthForm"), QStringLiteral("商品进退货"))
{
    stockIn_ = new QRadioButton(QStringLiteral("商品进货"));
    stockIn_->setAccessibleName(stockIn_->text());
    stockIn_->setObjectName(QStringLiteral("stockIn"));
    stockReturn_ = new QRadioButton(QStringLiteral("商品退货"));
    stockReturn_->setAccessibleName(stockReturn_->text());
    stockReturn_->setObjectName(QStringLiteral("stockReturn"));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(stockIn_);
    kinds->addWidget(stockReturn_);
    kinds->addStretch(1);

    quantity_ = new QLineEdit;
    quantity_->setObjectName(kStockQuantityField);
    DecimalField(quantity_);
    note_ = new QLineEdit;
    note_->setObjectName(QStringLiteral("note"));
    MarkFreeText(note_);
    auto* fields = new QFormLayout;
    fields->addRow(kinds);
    // The label is kept because showKind rewrites it later. Its first text matches the kind In,
    // which kind() reports while neither button is checked.
    quantityLabel_ = AddLabeledField(fields, StockQuantityLabel(StockKind::In), quantity_);
    AddLabeledField(fields, QStringLiteral("备注："), note_);

    code_ = ValueLabel(QStringLiteral("goodsCode"));
    name_ = ValueLabel(QStringLiteral("goodsName"));
    purchasePrice_ = ValueLabel(QStringLiteral("purchasePrice"));
    salePrice_ = ValueLabel(QStringLiteral("salePrice"));
    stock_ = ValueLabel(QStringLiteral("stock"));
    auto* item = new QGroupBox(QStringLiteral("商品信息"));
    item->setAccessibleName(item->title());
    auto* itemFields = new QFormLayout(item);
    AddLabeledValue(itemFields, QStringLiteral("商品编号："), code_);
    AddLabeledValue(itemFields, QStringLiteral("商品名称："), name_);
    AddLabeledValue(itemFields, QStringLiteral("进货单价："), purchasePrice_);
    AddLabeledValue(itemFields, QStringLiteral("预售单价："), salePrice_);
    AddLabeledValue(itemFields, QStringLiteral("库存数量："), stock_);

    layOut({fields, item}, [this] { Book(); }, 340);

    // The label follows the state, however it changed: a click, a key or a screen reader's toggle.
    connect(stockReturn_, &QRadioButton::toggled, this, &TspjthForm::showKind);
    EnterMovesFocus(this);
}

void TspjthForm::showKind()
{
    quantityLabel_->setText(StockQuantityLabel(kind()));
    // The field takes its name from the label, so this follows the change of text; otherwise the
    // field would keep the name of the previous kind.
    NameAfterLabel(quantityLabel_, quantity_);
}

StockKind TspjthForm::kind() const
{
    // Anything but a checked return button counts as In, including the state before the first
    // Open, when neither button is checked.
    return stockReturn_->isChecked() ? StockKind::Return : StockKind::In;
}

int TspjthForm::Open(const View& goods)
{
    quantity_->clear();
    note_->clear();
    // The two buttons exclude each other, so this also unchecks a return left from the last use,
    // and the toggled signal brings the caption back.
    stockIn_->setChecked(true);
    code_->setText(TextOf(goods.currentValue(QStringLiteral("商品编号"))));
    name_->setText(TextOf(goods.currentValue(QStringLiteral("商品名称"))));
    const auto general = [&goods](const char* column) {
        return StoredGeneral(goods.currentValue(QString::fromUtf8(column)).toDouble());
    };
    // Appends the currency unit to a price, but leaves the out-of-range text as it is. A price
    // formatted as 12.5 is shown as 12.5元.
    const auto yuan = [&general](const char* column) {
        const QString price = general(column);
        return price == kOutOfRangeText ? price : price + QStringLiteral("元");
    };
    purchasePrice_->setText(yuan("进货单价"));
    salePrice_->setText(yuan("预售单价"));
    // The stock is a quantity, so it goes without the currency unit.
    stock_->setText(general("数量"));
    quantity_->setFocus();
    return exec();
}

void TspjthForm::Book()
{
    // The goods code comes from the label filled in Open, so the booking concerns the item shown
    // even if the list's current row has changed.
    const Outcome outcome = BookStockMovement(DM(), code_->text(), kind(), quantity_->text(), note_->text());
    if (outcome)
        accept();
    else
        refuse(outcome, quantity_);
}
