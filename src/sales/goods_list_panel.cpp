/*
 * Shows the goods view ADODS_spxx1 as a searchable list and hands the operator's pick to the
 * owning window. The view belongs to the data module, so its filter and open state outlast this
 * panel: open() sets both and close() undoes them. Confirming and cancelling only run the owner's
 * callbacks. On a confirmation the owner is expected to call take(), which turns the current row
 * into ChosenGoods and passes it on with the typed quantity; the panel stays open until the owner
 * calls close().
 */
#include "sales/goods_list_panel.h"

#include "sales/key_actions.h"
#include "sales/picked_goods.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const QString& caption, const QString& key)
{
    auto* button = new QPushButton(caption);
    button->setAccessibleName(caption);
    // Inside a dialog a QPushButton is auto-default unless told otherwise, and Enter in another
    // field could then click it; Enter is left to the OnKeys handlers.
    button->setAutoDefault(false);
    button->setToolTip(key);
    return button;
}

} // namespace

GoodsListPanel::GoodsListPanel(const QString& quantityCaption, std::function<void()> onConfirm,
                               std::function<void()> onCancel)
{
    setObjectName(QStringLiteral("goodsListPanel"));
    View& goods = DM().ADODS_spxx1;
    const std::pair<const char*, int> widths[] = {{"商品编号", 90}, {"商品名称", 200}, {"单价", 80}, {"数量", 70},
                                                  {"最低折扣", 70}};
    for (auto [column, width] : widths)
        goods.setColumnWidth(QString::fromUtf8(column), width);
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("goodsList"));
    grid_->setAccessibleName(QStringLiteral("商品列表"));
    grid_->setView(&goods);
    quantity_ = NamedField(BillField::quantity);
    SignedDecimalField(quantity_, QStringLiteral("1"));
    QPushButton* confirm = Button(QStringLiteral("确定"), QStringLiteral("Enter"));
    QPushButton* cancel = Button(QStringLiteral("取消"), QStringLiteral("Esc"));
    connect(confirm, &QPushButton::clicked, this, onConfirm);
    connect(cancel, &QPushButton::clicked, this, onCancel);
    connect(grid_, &DataGrid::cellDoubleClicked, this, onConfirm);
    // Keypad Enter needs no entry of its own here, since OnKeys counts it as Return.
    OnKeys(grid_, {Qt::Key_Return}, onConfirm);
    OnKeys(quantity_, {Qt::Key_Return}, onConfirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(quantityCaption);
    NameAfterLabel(label, quantity_);
    row->addWidget(label);
    row->addWidget(quantity_);
    row->addStretch();
    row->addWidget(confirm);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Hidden until open(), because take() reads visibility as the sign that the list is open.
    hide();
}

void GoodsListPanel::open(const QString& text)
{
    View& goods = DM().ADODS_spxx1;
    goods.clearFilter();
    goods.Open();
    goods.setFilter({QStringLiteral("商品编号"), QStringLiteral("商品名称")}, text.trimmed());
    // Reset on each opening, so a quantity typed for earlier goods is not carried over to the
    // next.
    quantity_->setText(QStringLiteral("1"));
    show();
    grid_->setFocus();
}

void GoodsListPanel::close()
{
    View& goods = DM().ADODS_spxx1;
    goods.clearFilter();
    goods.Close();
    hide();
}

Outcome GoodsListPanel::take(const std::function<Outcome(const ChosenGoods& goods, const QString& quantity)>& add)
{
    const View& goods = DM().ADODS_spxx1;
    if (!isVisible() || !goods.hasRows())
        return Outcome::refused({});
    const std::optional<ChosenGoods> chosen =
        GoodsOfRow(goods.currentValue(QStringLiteral("商品编号")), goods.currentValue(QStringLiteral("商品名称")),
                   goods.currentValue(QStringLiteral("单价")));
    if (!chosen)
        return Outcome::refused({});
    // The quantity goes on as typed text; judging it is left to add, whose refusal brings the
    // focus back to the field.
    const Outcome outcome = add(*chosen, quantity_->text());
    if (!outcome)
        quantity_->setFocus();
    return outcome;
}
