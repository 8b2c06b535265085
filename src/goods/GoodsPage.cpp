/*
 * Shows three lists from the data module, categories, gifts and goods, and turns their buttons
 * into dialogs and deletions. ReloadViews opens the lists, and LoadStartupSettings fills the
 * filter and applies it to the goods. The modify, delete and stock actions work on the current row
 * of their list and do nothing when it has no rows. Business rules come back as an Outcome, which
 * Refused shows to the user before the action stops.
 */
#include "goods/GoodsPage.h"

#include "goods/TspjthForm.h"
#include "goods/TsplbForm.h"
#include "goods/TspszForm.h"
#include "goods/goods_catalogue.h"
#include "goods/goods_categories.h"
#include "goods/stock_movements.h"
#include "points/TdhspForm.h"
#include "points/exchange_gifts.h"
#include "store/data_module.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/form_dialog.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using PageAction = void (GoodsPage::*)();

// The add, modify (also a double click on the grid) and delete buttons of a
// group, captioned with their subject ("添加类别").
QList<QPushButton*> AddEditButtons(GoodsPage* page, ListGroup* group, const char* subject, PageAction add,
                                   PageAction modify, PageAction remove)
{
    const QString what = QString::fromUtf8(subject);
    // The order add, modify, delete is kept in the returned list, and the gift buttons get their
    // object names by it.
    QList<QPushButton*> buttons;
    buttons << group->addButton(QStringLiteral("添加") + what, [page, add] { (page->*add)(); });
    buttons << group->addButton(QStringLiteral("修改") + what, [page, modify] { (page->*modify)(); });
    buttons << group->addButton(QStringLiteral("删除") + what, [page, remove] { (page->*remove)(); });
    // The page is the context object, so the connection ends when the page is destroyed.
    QObject::connect(group->grid(), &DataGrid::cellDoubleClicked, page, [page, modify] { (page->*modify)(); });
    return buttons;
}

// Shows a refusal; true when there was one.
bool Refused(const Outcome& outcome)
{
    // An Outcome converts to true on success, so the result is inverted for callers that stop on a
    // refusal.
    if (!outcome)
        Prompter::current().tell(outcome.message, outcome.icon);
    return !outcome;
}

} // namespace

GoodsPage::GoodsPage(QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("GoodsPage"));
    TglossdeskDMForm& dm = DM();

    categories_ = new ListGroup(QStringLiteral("商品类别设置"), &dm.ADODS_splb);
    categories_->grid()->setObjectName(QStringLiteral("categoryGrid"));
    AddEditButtons(this, categories_, "类别", &GoodsPage::AddCategory, &GoodsPage::ModifyCategory,
                   &GoodsPage::RemoveCategory);

    gifts_ = new ListGroup(QStringLiteral("兑换商品设置"), &dm.ADODS_dhsp);
    gifts_->grid()->setObjectName(QStringLiteral("DBGrid12"));
    const QList<QPushButton*> giftButtons
        = AddEditButtons(this, gifts_, "商品", &GoodsPage::AddGift, &GoodsPage::ModifyGift, &GoodsPage::RemoveGift);
    // The three buttons become BitBtn42 for add, BitBtn43 for modify and BitBtn44 for delete.
    for (int i = 0; i < giftButtons.size(); ++i)
        giftButtons[i]->setObjectName(QStringLiteral("BitBtn%1").arg(42 + i));

    goods_ = new ListGroup(QStringLiteral("商品名称设置"), &dm.ADODS_spxx);
    goods_->grid()->setObjectName(QStringLiteral("goodsGrid"));
    AddEditButtons(this, goods_, "商品", &GoodsPage::AddGoods, &GoodsPage::ModifyGoods, &GoodsPage::RemoveGoods);
    goods_->addButton(QStringLiteral("商品进退货"), [this] { BookStock(); });

    categoryFilter_ = new QComboBox;
    categoryFilter_->setObjectName(QStringLiteral("categoryFilter"));
    categoryFilter_->setMinimumWidth(140);
    nameFilter_ = new QLineEdit;
    nameFilter_->setObjectName(QStringLiteral("nameFilter"));
    nameFilter_->setMinimumWidth(200);
    MarkFreeText(nameFilter_);
    auto* filters = new QGridLayout;
    AddLabeledField(filters, 0, 0, QStringLiteral("按类别过滤："), categoryFilter_);
    AddLabeledField(filters, 0, 2, QStringLiteral("商品名称："), nameFilter_);
    filters->setColumnStretch(4, 1);
    // The cast is not checked at run time and holds only while ListGroup's own layout is a
    // QVBoxLayout. Index 0 puts the filter row above what the group already contains.
    static_cast<QVBoxLayout*>(goods_->layout())->insertLayout(0, filters);
    // Both filters lead to the same slot, which reads both fields, so the two conditions are
    // passed on together after a change to either one.
    connect(categoryFilter_, &QComboBox::currentTextChanged, this, &GoodsPage::filterGoods);
    connect(nameFilter_, &QLineEdit::textChanged, this, &GoodsPage::filterGoods);

    auto* top = new QHBoxLayout;
    top->addWidget(categories_, 2);
    top->addWidget(gifts_, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(goods_, 3);
}

void GoodsPage::ReloadViews()
{
    TglossdeskDMForm& dm = DM();
    // The hidden 编号 is still needed: modifying and deleting a category read it from the current
    // row as the key.
    dm.ADODS_splb.setHiddenColumns({QStringLiteral("编号")});
    dm.ADODS_splb.Open();
    dm.ADODS_dhsp.setHiddenColumns({QStringLiteral("编号")});
    const std::pair<const char*, int> giftWidths[] = {{"商品编号", 100}, {"商品名称", 130}, {"库存数量", 100}, {"兑换积分", 100}};
    for (auto [column, width] : giftWidths)
        dm.ADODS_dhsp.setColumnWidth(QString::fromUtf8(column), width);
    dm.ADODS_dhsp.Open();
    // 最低折扣 and 提成类别 are hidden from the grid but must stay in the view, because
    // TspszForm::OpenToModify reads them from there.
    dm.ADODS_spxx.setHiddenColumns({QStringLiteral("编号"), QStringLiteral("最低折扣"), QStringLiteral("提成类别")});
    dm.ADODS_spxx.Open();
}

void GoodsPage::LoadStartupSettings()
{
    // Without the blocker, clearing and refilling the combo box would run filterGoods on
    // half-built contents. It lasts to the end of the method and covers the combo box alone, so
    // clearing a non-empty name filter still triggers a filtering.
    const QSignalBlocker blocker(categoryFilter_);
    categoryFilter_->clear();
    categoryFilter_->addItem(kAllCategories);
    categoryFilter_->addItems(CategoryNames(DM().mainADOC));
    categoryFilter_->setCurrentIndex(0);
    nameFilter_->clear();
    // The combo box's signals were blocked, so the filter has to be applied by hand once both
    // fields have their start values.
    filterGoods();
}

void GoodsPage::filterGoods()
{
    FilterGoods(DM().ADODS_spxx, categoryFilter_->currentText(), nameFilter_->text());
}

void GoodsPage::AddCategory()
{
    Window<TsplbForm>().OpenToAdd();
}

void GoodsPage::ModifyCategory()
{
    View& list = DM().ADODS_splb;
    if (!list.hasRows())
        return;
    // The name decides whether the category is protected, and it is also handed to the dialog as
    // its starting text.
    const QString name = TextOf(list.currentValue(QStringLiteral("类别名称")));
    if (Refused(ProtectedCategoryRefusal(name, CategoryChange::Modify)))
        return;
    Window<TsplbForm>().OpenToModify(list.currentValue(QStringLiteral("编号")).toLongLong(),
                                     TextOf(list.currentValue(QStringLiteral("类别编号"))), name);
}

void GoodsPage::RemoveCategory()
{
    View& list = DM().ADODS_splb;
    if (!list.hasRows())
        return;
    // Protection is checked before the confirmation, so the user is not asked to confirm a
    // deletion that would then be refused.
    if (Refused(ProtectedCategoryRefusal(TextOf(list.currentValue(QStringLiteral("类别名称"))), CategoryChange::Delete)))
        return;
    // The deletion itself may still be refused. Refused is called here just to show that message,
    // and its result is dropped because nothing follows.
    if (ConfirmDeletion())
        Refused(DeleteCategory(DM(), list.currentValue(QStringLiteral("编号")).toLongLong()));
}

void GoodsPage::AddGift()
{
    Window<TdhspForm>().OpenToAdd();
}

void GoodsPage::ModifyGift()
{
    if (DM().ADODS_dhsp.hasRows())
        Window<TdhspForm>().OpenToModify(DM().ADODS_dhsp);
}

void GoodsPage::RemoveGift()
{
    View& list = DM().ADODS_dhsp;
    // The row test stands first, so no confirmation appears for an empty list.
    if (list.hasRows() && ConfirmDeletion())
        DeleteGift(DM(), list.currentValue(QStringLiteral("编号")).toLongLong());
}

void GoodsPage::AddGoods()
{
    Window<TspszForm>().OpenToAdd();
}

void GoodsPage::ModifyGoods()
{
    if (DM().ADODS_spxx.hasRows())
        Window<TspszForm>().OpenToModify(DM().ADODS_spxx);
}

void GoodsPage::RemoveGoods()
{
    View& list = DM().ADODS_spxx;
    // Goods are deleted by their 商品编号, unlike categories and gifts, which are deleted by the
    // hidden 编号.
    if (list.hasRows() && ConfirmDeletion())
        DeleteGoods(DM(), TextOf(list.currentValue(QStringLiteral("商品编号"))));
}

void GoodsPage::BookStock()
{
    View& list = DM().ADODS_spxx;
    if (!list.hasRows())
        return;
    // Whether stock can be booked depends on the item's category, so this is settled before the
    // dialog opens.
    if (Refused(StockBookingRefusal(TextOf(list.currentValue(QStringLiteral("所属类别"))))))
        return;
    Window<TspjthForm>().Open(list);
}
