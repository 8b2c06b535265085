/*
 * Picks goods for an open bill from a filterable list or a category tree and edits the bill's
 * lines beside them. Both pages only set current_, the goods chosen; AddLine and
 * AddLineAtCustomPrice do nothing without it. Additions and deletions take effect on the bill at
 * once and end in afterLineChange, which refreshes the lines and totals, emits billChanged and
 * starts the commission for a new line. Open must come first, as it supplies the bill these
 * actions work on.
 */
#include "sales/TxzxfspForm.h"

#include "points/points_goods_tree.h"
#include "sales/TygtcForm.h"
#include "sales/TzdydjForm.h"
#include "sales/bill_lines_grid.h"
#include "sales/key_actions.h"
#include "sales/keys_through.h"
#include "sales/picked_goods.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"
#include "ui/row_choice.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

TxzxfspForm::TxzxfspForm() : FormDialog(QStringLiteral("TxzxfspForm"), QStringLiteral("选择消费商品"))
{
    View& goods = DM().ADODS_xzxfsp;
    const std::pair<const char*, int> widths[] = {{"编号", 50}, {"商品名称", 110}, {"单价", 70}, {"库存量", 60},
                                                  {"最低折扣", 60}};
    for (auto [column, width] : widths)
        goods.setColumnWidth(QString::fromUtf8(column), width);

    // The goods list with its filter.
    filter_ = NamedField(QStringLiteral("filter"));
    MarkFreeText(filter_);
    goods_ = new DataGrid;
    goods_->setObjectName(QStringLiteral("goodsList"));
    goods_->setAccessibleName(QStringLiteral("消费项目（清单）"));
    goods_->setView(&goods);
    goods_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    auto* filterRow = new QGridLayout;
    AddLabeledField(filterRow, 0, 0, QStringLiteral("商品编号或名称："), filter_);
    listLayout->addLayout(filterRow);
    listLayout->addWidget(goods_);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        DM().ADODS_xzxfsp.setFilter({QStringLiteral("商品名称"), QStringLiteral("编号")}, text.trimmed());
        // A new filter can hide the chosen goods, so the choice is dropped; otherwise "增加" could
        // add something no longer in the list.
        current_.reset();
    });
    OnRowChosen(goods_, [this](int row) { chooseRow(row); });
    connect(goods_, &DataGrid::cellDoubleClicked, this, [this](int row) {
        chooseRow(row);
        AddLine();
    });
    // Keys: Down from the filter into the list, Enter adds the current row.
    OnKeys(filter_, {Qt::Key_Down}, [this] { goods_->setFocus(); });
    OnKeys(goods_, {Qt::Key_Return}, [this] {
        if (DM().ADODS_xzxfsp.hasRows()) {
            // The row is chosen again here because typing in the filter empties current_, and
            // coming down into the list need not select a different row.
            chooseRow(DM().ADODS_xzxfsp.currentRow());
            AddLine();
        }
    });
    // The right mouse button, or the menu key on the current row, prices the goods by hand.
    auto customPriceAt = [this](const QModelIndex& index) {
        // A click below the last row, or the menu key without a current cell, gives an invalid
        // index.
        if (!index.isValid())
            return;
        // The clicked row is made current in the view too, so that the list marks the same goods
        // that are about to be priced.
        DM().ADODS_xzxfsp.setCurrentRow(index.row());
        chooseRow(index.row());
        AddLineAtCustomPrice();
    };
    connect(goods_, &QWidget::customContextMenuRequested, this,
            [this, customPriceAt](const QPoint& at) { customPriceAt(goods_->indexAt(at)); });
    OnKeys(goods_, {Qt::Key_Menu}, [this, customPriceAt] { customPriceAt(goods_->currentIndex()); });

    // The category tree.
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("goodsTree"));
    tree_->setAccessibleName(QStringLiteral("消费项目（列表）"));
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) { chooseLeaf(item); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        chooseLeaf(item);
        AddLine();
    });
    OnKeys(tree_, {Qt::Key_Return}, [this] {
        chooseLeaf(tree_->currentItem());
        AddLine();
    });
    auto customPriceOf = [this](QTreeWidgetItem* item) {
        chooseLeaf(item);
        AddLineAtCustomPrice();
    };
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this, customPriceOf](const QPoint& at) { customPriceOf(tree_->itemAt(at)); });
    OnKeys(tree_, {Qt::Key_Menu}, [this, customPriceOf] { customPriceOf(tree_->currentItem()); });

    tabs_ = new QTabWidget;
    tabs_->addTab(listPage, QStringLiteral("消费项目（清单）"));
    tabs_->addTab(tree_, QStringLiteral("消费项目（列表）"));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        // The choice does not carry over between the pages: after switching, goods must be picked
        // on the page now visible.
        current_.reset();
        if (page == 1)
            buildTree();
    });

    // The bill's lines, its totals and the quantity of the next line.
    lines_ = BillLinesGrid();
    OnKeys(lines_, {Qt::Key_Delete}, [this] { DeleteLine(); });
    quantityTotal_ = NamedField(QStringLiteral("quantityTotal"));
    quantityTotal_->setReadOnly(true);
    amountTotal_ = NamedField(QStringLiteral("amountTotal"));
    amountTotal_->setReadOnly(true);
    quantity_ = NamedField(BillField::quantity);
    DecimalField(quantity_, QStringLiteral("1"));
    auto* totals = new QGridLayout;
    AddLabeledField(totals, 0, 0, QStringLiteral("数量合计："), quantityTotal_);
    AddLabeledField(totals, 0, 2, QStringLiteral("金额合计："), amountTotal_);
    AddLabeledField(totals, 1, 0, QStringLiteral("消费数目："), quantity_);
    QPushButton* add = addButton(QStringLiteral("增加"));
    QPushButton* remove = addButton(QStringLiteral("删除"));
    QPushButton* back = addButton(QStringLiteral("返回"));
    connect(add, &QPushButton::clicked, this, &TxzxfspForm::AddLine);
    connect(remove, &QPushButton::clicked, this, &TxzxfspForm::DeleteLine);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    OnKeys(quantity_, {Qt::Key_Return}, [this] { AddLine(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {add, remove, back})
        buttons->addWidget(button);
    auto* right = new QVBoxLayout;
    right->addWidget(lines_);
    right->addLayout(totals);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tabs_, 2);
    layout->addLayout(right, 3);
    resize(960, 560);
}

void TxzxfspForm::Open(OpenBill& bill)
{
    bill_ = &bill;
    current_.reset();
    View& goods = DM().ADODS_xzxfsp;
    // The view is shared through the data module, so a filter left on it is removed before the
    // goods are read.
    goods.clearFilter();
    goods.Open();
    filter_->clear();
    quantity_->setText(QStringLiteral("1.00"));
    // Makes the tree load again in each run, but only when its page is first shown.
    treeBuilt_ = false;
    // If the tree page is still in front from the last run, currentChanged will not be emitted, so
    // the tree is built here.
    if (tabs_->currentIndex() == 1)
        buildTree();
    showTotals();
    filter_->setFocus();
    // The result is not needed: closing the window takes back none of the lines already added or
    // deleted.
    exec();
}

void TxzxfspForm::done(int result)
{
    // "返回", Esc or the close box: the goods list is closed; the lines stay with the bill.
    DM().ADODS_xzxfsp.clearFilter();
    // Every way of ending the dialog passes through done, so the view is closed here and not in
    // the single buttons.
    DM().ADODS_xzxfsp.Close();
    FormDialog::done(result);
}

void TxzxfspForm::buildTree()
{
    if (treeBuilt_)
        return;
    // Set before loading, so switching between the pages does not read the goods again in the same
    // run.
    treeBuilt_ = true;
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, {QStringLiteral("全部商品")});
    for (const PointsGoodsCategory& category : LoadPointsGoodsTree(DM().mainADOC)) {
        auto* node = new QTreeWidgetItem(root, {category.name});
        for (const PointsGoodsItem& item : category.goods)
            new QTreeWidgetItem(node, {PointsGoodsNodeText(item)});
    }
    root->setExpanded(true);
    // The start is on the root; with categories below it, Enter there chooses nothing and adds no
    // line.
    tree_->setCurrentItem(root);
}

void TxzxfspForm::chooseRow(int row)
{
    const View& goods = DM().ADODS_xzxfsp;
    current_ = GoodsOfRow(goods.value(row, QStringLiteral("编号")), goods.value(row, QStringLiteral("商品名称")),
                          goods.value(row, QStringLiteral("单价")));
}

void TxzxfspForm::chooseLeaf(QTreeWidgetItem* item)
{
    // Cleared first, so a node with children, or a click beside the items (a null item), leaves no
    // goods chosen and the add that follows returns at once.
    current_.reset();
    if (item && item->childCount() == 0)
        current_ = GoodsOfTreeLeaf(item->text(0));
}

void TxzxfspForm::AddLine()
{
    // A double click or key can arrive with nothing chosen or while another window lies over this
    // one; neither may add a line.
    if (!current_ || !IsOnTop(this))
        return;
    LineEntry entry;
    // Fills entry for the line it added; afterLineChange needs it to collect the commission.
    const Outcome outcome = AddLineFromPicker(DM().mainADOC, *bill_, *current_, quantity_->text(), entry);
    if (!outcome) {
        refuse(outcome, quantity_);
        return;
    }
    afterLineChange(entry);
}

void TxzxfspForm::AddLineAtCustomPrice()
{
    if (!current_ || !IsOnTop(this))
        return;
    // The window's own "确定" adds the line.
    afterLineChange(Window<TzdydjForm>().Open(*bill_, *current_));
}

void TxzxfspForm::DeleteLine()
{
    // Zero stands for no current line, as in an empty bill, and there is nothing to delete.
    const qint64 line = CurrentBillLineKey();
    if (!line || !IsOnTop(this))
        return;
    DeleteBillLine(DM().mainADOC, *bill_, line, LineDeletion::WithoutAsking);
    // No entry means no new line: the lines and totals are refreshed, but no commission is asked
    // for.
    afterLineChange(std::nullopt);
}

void TxzxfspForm::afterLineChange(const std::optional<LineEntry>& entry)
{
    // After an addition the position passed is INT_MAX, past any real row, as the new line's row
    // is not known here; otherwise it is the row current before the reopening.
    ReopenAfterCommit(DM().ADODS_tmpxfsp, entry ? INT_MAX : DM().ADODS_tmpxfsp.currentRow());
    showTotals();
    emit billChanged();
    // Comes last, so the totals and the listeners of billChanged are up to date before commission
    // is collected for the line.
    if (entry)
        CollectLineCommission(*entry);
}

void TxzxfspForm::showTotals()
{
    quantityTotal_->setText(QString::number(bill_->quantityTotal, 'f', 2));
    amountTotal_->setText(bill_->amountTotal.toFixed2());
}
