/*
 * Builds the page that sets how purchases earn points and which goods earn points by the piece.
 * The goods list and the goods tree both write candidate_, and adding stores whichever was taken
 * last together with the points field. Saving and adding call free functions of the same name,
 * whose refusals go through refuse. The tree is read by LoadStartupSettings but gets its nodes
 * when the page is visible. The lists are views held by DM(), so their widths, filters and rows
 * are kept there and not in this page.
 */
#include "points/PointsSettingsPage.h"

#include "points/points_goods_tree.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "ui/data_grid.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"
#include "ui/list_deletion.h"
#include "ui/list_group.h"
#include "ui/row_choice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kCode = QStringLiteral("商品编号");
const QString kName = QStringLiteral("商品名称");

// Goods nodes carry their goods, so a name with a blank or a code with a ":"
// is taken whole; categories and the root carry nothing.
constexpr int kCodeRole = Qt::UserRole;
// A node's own text joins code and name, so the two are kept in separate roles and need not be
// parsed out again.
constexpr int kNameRole = Qt::UserRole + 1;

// The button is made without a parent; the layout it is later added to gives it one, and with it
// an owner.
QPushButton* Button(const QString& caption, const QString& objectName)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    button->setMinimumWidth(80);
    return button;
}

// The object name has a job beyond labelling: refuse looks a field up by it when an outcome names
// where the focus belongs. A field whose name differs from the constant used in the refusal would
// not get the focus.
QLineEdit* NumberField(const QString& objectName, const QString& description)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleDescription(description);
    field->setMaximumWidth(90);
    return field;
}

QCheckBox* Box(const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setAccessibleName(caption);
    return box;
}

// The two node pictures: one drawn normally, the other while the node is selected.
QIcon NodeIcon()
{
    QStyle* style = QApplication::style();
    QIcon icon;
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    return icon;
}

} // namespace

PointsSettingsPage::PointsSettingsPage(QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("PointsSettingsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSettingsGroup());
    // The stretch gives spare height to the goods lists, while the settings keep their natural
    // size.
    layout->addWidget(buildSpecialGoodsGroup(), 1);
}

QWidget* PointsSettingsPage::buildSettingsGroup()
{
    const QString title = QStringLiteral("普通商品积分");
    auto* group = new QGroupBox(title);
    group->setAccessibleName(title);

    enabled_ = Box(QStringLiteral("启用消费商品积分"));
    yuanPerPoint_ = NumberField(kYuanPerPointField, QStringLiteral("元积一分"));
    DecimalField(yuanPerPoint_);
    threshold_ = NumberField(kThresholdField, QStringLiteral("元开始积分"));
    DecimalField(threshold_);
    // Left empty here; LoadStartupSettings adds the two rules before a rule is selected.
    rule_ = new QComboBox;
    rule_->setObjectName(QStringLiteral("pointsRule"));
    carryRemainder_ = Box(QStringLiteral("积分剩余金额累计到下次积分"));
    referralReward_ = Box(QStringLiteral("每推荐一名会员一次性奖励"));
    referralPoints_ = NumberField(kReferralPointsField, QStringLiteral("推荐分数"));
    DigitsField(referralPoints_);
    QPushButton* save = Button(QStringLiteral("保存"), QStringLiteral("BitBtn51"));
    connect(save, &QPushButton::clicked, this, &PointsSettingsPage::SavePointsSettings);

    // Columns 0 to 2 hold the settings on the left, column 3 is a gap, columns 4 to 6 hold those
    // on the right, and column 7 takes the surplus width so the fields stay together.
    auto* grid = new QGridLayout(group);
    grid->addWidget(enabled_, 0, 0, 1, 3);
    AddLabeledField(grid, 1, 0, QStringLiteral("每消费"), yuanPerPoint_);
    grid->addWidget(new QLabel(QStringLiteral("元积一分")), 1, 2);
    AddLabeledField(grid, 2, 0, QStringLiteral("会员消费商品累计"), threshold_);
    grid->addWidget(new QLabel(QStringLiteral("元开始积分")), 2, 2);
    AddLabeledField(grid, 3, 0, QStringLiteral("储值卡积分规则："), rule_);
    grid->addWidget(carryRemainder_, 0, 4, 1, 3);
    grid->addWidget(referralReward_, 1, 4);
    grid->addWidget(referralPoints_, 1, 5);
    auto* points = new QLabel(QStringLiteral("分"));
    NameAfterLabel(points, referralPoints_);
    grid->addWidget(points, 1, 6);
    grid->addWidget(save, 3, 5, 1, 2, Qt::AlignLeft);
    grid->setColumnMinimumWidth(3, 40);
    grid->setColumnStretch(7, 1);
    return group;
}

QWidget* PointsSettingsPage::buildSpecialGoodsGroup()
{
    const QString title = QStringLiteral("特殊积分商品（已选的商品按消费的件数积分）");
    auto* group = new QGroupBox(title);
    group->setAccessibleName(title);

    // Widths are set on the view, not on the grid that shows it.
    View& chosen = DM().ADODS_jfsp;
    chosen.setColumnWidth(kCode, 140);
    chosen.setColumnWidth(kName, 180);
    chosen.setColumnWidth(QStringLiteral("所得积分"), 140);
    auto* chosenBox = new ListGroup(QStringLiteral("已选商品"), &chosen);
    chosenGoods_ = chosenBox->grid();
    chosenGoods_->setObjectName(QStringLiteral("DBGrid15"));
    chosenGoods_->keepAllColumnsInView();

    // The points per piece and its buttons sit under the chosen goods, so that
    // both lists keep their width on a 1024-pixel screen.
    pointsPerPiece_ = NumberField(kPointsPerPieceField, QStringLiteral("每件商品所得积分"));
    DigitsField(pointsPerPiece_);
    auto* pointsLabel = new QLabel(QStringLiteral("积分数："));
    NameAfterLabel(pointsLabel, pointsPerPiece_);
    chosenBox->addToButtonRow(pointsLabel);
    chosenBox->addToButtonRow(pointsPerPiece_);
    // Inside the class the plain name means the page's own method, which reads the field and the
    // candidate; the free function is reached with "::".
    chosenBox->addButton(QStringLiteral("增加"), [this] { AddSpecialPointsGoods(); })
        ->setObjectName(QStringLiteral("BitBtn52"));
    chosenBox->addButton(QStringLiteral("删除"), [this] { DeleteSpecialPointsGoods(); })
        ->setObjectName(QStringLiteral("BitBtn53"));

    goodsTree_ = new QTreeWidget;
    goodsTree_->setObjectName(QStringLiteral("TreeView2"));
    goodsTree_->setAccessibleName(QStringLiteral("商品项目（列表）"));
    goodsTree_->setHeaderHidden(true);
    // Two signals are needed. Pressing a node that is already selected changes no selection, yet
    // must take the candidate back after one was picked in the goods list; moving by keyboard
    // presses nothing, but does change the selection.
    connect(goodsTree_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* node) { takeCandidateFromNode(node); });
    connect(goodsTree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = goodsTree_->selectedItems();
        // The selection can be empty, for instance once the tree is cleared; the candidate then
        // stays as it was.
        if (!selected.isEmpty())
            takeCandidateFromNode(selected.first());
    });
    connect(goodsTree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        // A double click on a category or the root takes no candidate. Adding regardless would
        // store the goods picked before.
        if (takeCandidateFromNode(node))
            AddSpecialPointsGoods();
    });

    goodsPages_ = new QTabWidget;
    goodsPages_->setObjectName(QStringLiteral("goodsPages"));
    // The flat list is the first page, the one LoadStartupSettings returns to by index 0.
    goodsPages_->addTab(buildGoodsList(), QStringLiteral("商品项目（清单）"));
    goodsPages_->addTab(goodsTree_, QStringLiteral("商品项目（列表）"));
    auto* allBox = new QGroupBox(QStringLiteral("所有商品"));
    allBox->setAccessibleName(allBox->title());
    (new QVBoxLayout(allBox))->addWidget(goodsPages_);

    auto* layout = new QHBoxLayout(group);
    layout->addWidget(chosenBox, 1);
    layout->addWidget(allBox, 1);
    return group;
}

QWidget* PointsSettingsPage::buildGoodsList()
{
    View& goods = DM().ADODS_spxm;
    goods.setColumnWidth(kCode, 60);
    goods.setColumnWidth(kName, 120);
    goods.setColumnWidth(QStringLiteral("单价"), 60);
    goodsList_ = new DataGrid;
    goodsList_->setObjectName(QStringLiteral("DBGrid14"));
    goodsList_->setAccessibleName(QStringLiteral("商品项目（清单）"));
    goodsList_->setView(&goods);
    OnRowChosen(goodsList_, [this](int row) { takeCandidateFromList(row); });
    connect(goodsList_, &DataGrid::cellDoubleClicked, this, [this](int row) {
        // Without rows takeCandidateFromList would leave the former candidate in place, and the
        // double click would add that one.
        if (!DM().ADODS_spxm.hasRows())
            return;
        takeCandidateFromList(row);
        AddSpecialPointsGoods();
    });

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("goodsSearch"));
    QPushButton* find = Button(QStringLiteral("查找"), QStringLiteral("BitBtn57"));
    connect(find, &QPushButton::clicked, this, &PointsSettingsPage::FindGoodsForPoints);
    // The caption over the field: beside it, it would leave the field too narrow to read.
    auto* label = new QLabel(QStringLiteral("商品名称或编号："));
    NameAfterLabel(label, search_);
    auto* searchLine = new QHBoxLayout;
    searchLine->addWidget(search_, 1);
    searchLine->addWidget(find);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(goodsList_, 1);
    layout->addWidget(label);
    layout->addLayout(searchLine);
    return page;
}

void PointsSettingsPage::ReloadViews()
{
    DM().ADODS_spxm.Open();
    // The key is hidden from the user but still needed: DeleteSpecialPointsGoods reads it from the
    // current row.
    DM().ADODS_jfsp.setHiddenColumns({QStringLiteral("编号")});
    DM().ADODS_jfsp.Open();
}

void PointsSettingsPage::LoadStartupSettings()
{
    // Forgets goods picked earlier, so adding cannot reuse a choice from before the reload.
    candidate_ = {};
    // Emptied before filling, so a repeated call does not list the rules twice. The items must be
    // in place before showSettings, which selects one by position.
    rule_->clear();
    rule_->addItems({QStringLiteral("储值时积分"), QStringLiteral("消费时积分")});
    goodsPages_->setCurrentIndex(0);
    showSettings(LoadPointsSettings(DM().mainADOC));
    search_->clear();
    // The search text and the filter are cleared together, so the field does not show a search the
    // list no longer follows.
    DM().ADODS_spxm.clearFilter();
    pointsPerPiece_->setText(QStringLiteral("1"));
    buildGoodsTree();
}

void PointsSettingsPage::showSettings(const PointsSettings& settings)
{
    enabled_->setChecked(settings.enabled);
    referralReward_->setChecked(settings.referralReward);
    carryRemainder_->setChecked(settings.carryRemainder);
    referralPoints_->setText(QString::number(settings.referralPoints));
    yuanPerPoint_->setText(settings.yuanPerPoint.toGeneral());
    threshold_->setText(settings.threshold.toGeneral());
    // The rule's number serves as the list position, so the items in LoadStartupSettings must
    // follow the order of the enumeration. SavePointsSettings sends the position back the same
    // way.
    rule_->setCurrentIndex(int(settings.rule));
}

// Read once, when the main window is made: goods added later show in the
// goods list at once but in the tree only from the next start. The nodes
// (tens of thousands in a large shop) are made when the page is first shown.
void PointsSettingsPage::buildGoodsTree()
{
    goodsTree_->clear();
    pendingTree_ = LoadPointsGoodsTree(DM().mainADOC);
    // A page already on screen gets no new show event, so its nodes are made at once.
    if (isVisible())
        showGoodsTree();
}

void PointsSettingsPage::showEvent(QShowEvent* event)
{
    // Holds a value only between reading the goods and making the nodes, so later showings skip
    // the work.
    if (pendingTree_)
        showGoodsTree();
    MainPage::showEvent(event);
}

void PointsSettingsPage::showGoodsTree()
{
    // The caller must have checked that pendingTree_ holds a value. Moving the list out leaves the
    // optional engaged, so the reset that follows is what marks the tree as made.
    const QList<PointsGoodsCategory> categories = std::move(*pendingTree_);
    pendingTree_.reset();
    const QIcon icon = NodeIcon();
    // Naming the parent in the constructor attaches the node, and the tree then owns it.
    auto* root = new QTreeWidgetItem(goodsTree_, {QStringLiteral("全部商品")});
    root->setIcon(0, icon);
    for (const PointsGoodsCategory& category : categories) {
        auto* categoryNode = new QTreeWidgetItem(root, {category.name});
        categoryNode->setIcon(0, icon);
        for (const PointsGoodsItem& goods : category.goods) {
            auto* node = new QTreeWidgetItem(categoryNode, {PointsGoodsNodeText(goods)});
            node->setIcon(0, icon);
            // Setting the code here is what makes a node count as goods; takeCandidateFromNode
            // tests for this role.
            node->setData(0, kCodeRole, goods.code);
            node->setData(0, kNameRole, goods.name);
        }
    }
    // Opens the first level, so the categories are in sight while their goods stay folded.
    root->setExpanded(true);
}

void PointsSettingsPage::takeCandidateFromList(int row)
{
    const View& goods = DM().ADODS_spxm;
    // A row outside the list leaves the candidate unchanged.
    if (row < 0 || row >= goods.rowCount())
        return;
    candidate_ = {goods.value(row, kCode).toString(), goods.value(row, kName).toString()};
}

bool PointsSettingsPage::takeCandidateFromNode(QTreeWidgetItem* node)
{
    // A category without goods has no children either, so the child count alone would let it
    // through; the missing code tells it apart. On false the candidate is left as it was.
    if (!node || node->childCount() > 0 || !node->data(0, kCodeRole).isValid())
        return false;
    candidate_ = {node->data(0, kCodeRole).toString(), node->data(0, kNameRole).toString()};
    return true;
}

void PointsSettingsPage::refuse(const Outcome& outcome)
{
    Prompter::current().tell(outcome.message, outcome.icon);
    // An outcome without a focus moves nothing, nor does a name that no widget on this page bears.
    if (QWidget* field = outcome.focus.isEmpty() ? nullptr : findChild<QWidget*>(outcome.focus))
        field->setFocus();
}

void PointsSettingsPage::SavePointsSettings()
{
    // The texts are handed over as typed. Checking them is left to the free function, which can
    // refuse and name the field.
    PointsSettingsEntry entry;
    entry.enabled = enabled_->isChecked();
    entry.yuanPerPoint = yuanPerPoint_->text();
    entry.referralReward = referralReward_->isChecked();
    entry.referralPoints = referralPoints_->text();
    entry.threshold = threshold_->text();
    entry.rulePosition = rule_->currentIndex();
    entry.carryRemainder = carryRemainder_->isChecked();
    const Outcome outcome = ::SavePointsSettings(DM().mainADOC, entry);
    if (!outcome) {
        refuse(outcome);
        // Leaves the typed values in the fields, so the user can correct them.
        return;
    }
    // Shows what the database now holds in place of the typed texts.
    ReopenAfterCommit([this] { showSettings(LoadPointsSettings(DM().mainADOC)); });
    Prompter::current().tell(QStringLiteral("信息保存成功！"), MessageIcon::Information);
}

void PointsSettingsPage::AddSpecialPointsGoods()
{
    // The candidate is still empty when nothing was picked yet; it is passed on all the same, and
    // a refusal is shown like any other.
    const Outcome outcome = ::AddSpecialPointsGoods(DM().mainADOC, candidate_, pointsPerPiece_->text());
    if (!outcome) {
        refuse(outcome);
        return;
    }
    View& chosen = DM().ADODS_jfsp;
    ReopenAfterCommit([&chosen] {
        chosen.Reopen();
        // The row count is that of the reopened list, so the current row has to be set after
        // Reopen; before it, the count would be the old one.
        chosen.setCurrentRow(chosen.rowCount() - 1);
    });
}

void PointsSettingsPage::DeleteSpecialPointsGoods()
{
    View& chosen = DM().ADODS_jfsp;
    DeleteCurrentRow(chosen, [&chosen] {
        // The key comes from the row current at confirmation. Declining is no error: the outcome
        // is done in both cases, so no refusal is reported.
        if (ConfirmDeletion())
            ::DeleteSpecialPointsGoods(DM().mainADOC, chosen.currentValue(QStringLiteral("编号")).toLongLong());
        return Outcome::done();
    });
}

void PointsSettingsPage::FindGoodsForPoints()
{
    // One text is tried on code and name, as the caption offers. Blanks around it are dropped, and
    // an empty text occurs in every value, so searching with an empty field brings the whole list
    // back.
    DM().ADODS_spxm.setFilter({kCode, kName}, search_->text().trimmed());
}
