/*
 * Shows the referral tree on the left, and on the right the pressed member's details above a
 * member list. BuildReferralTree fills the model from the database; a press on a node goes through
 * ShowReferralNode, which either shows one member with those it recommended or, for the root,
 * clears the details and lists everyone. The search only moves the tree's selection.
 */
#include "members/MemberTreePage.h"

#include "members/referral_tree_lists.h"
#include "store/data_module.h"
#include "store/money.h"
#include "store/values.h"
#include "ui/busy_cursor.h"
#include "ui/data_grid.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The order is shared with the values in showMember, which are matched to these captions by index;
// change both together.
const char* const kMemberFields[] = {"会员卡号：", "会员姓名：", "加入日期：", "会员级别：", "会员积分：", "累计消费："};

} // namespace

MemberTreePage::MemberTreePage(QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("MemberTreePage"));

    search_ = NamedField(QStringLiteral("treeSearch"));
    tree_ = new QTreeView;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setAccessibleName(QStringLiteral("会员分级列表"));
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->setModel(&model_);
    auto* treeGroup = new QGroupBox(QStringLiteral("会员分级列表"));
    treeGroup->setAccessibleName(treeGroup->title());
    auto* searchRow = new QFormLayout;
    AddLabeledField(searchRow, QStringLiteral("会员卡号："), search_);
    auto* treeLayout = new QVBoxLayout(treeGroup);
    treeLayout->addLayout(searchRow);
    treeLayout->addWidget(tree_);
    connect(search_, &QLineEdit::returnPressed, this, &MemberTreePage::FindInReferralTree);
    // This signal comes from the mouse only. Moving the selection by keyboard, or from
    // FindInReferralTree, leaves the details on the right as they are.
    connect(tree_, &QTreeView::pressed, this, &MemberTreePage::ShowReferralNode);

    auto* memberGroup = new QGroupBox(QStringLiteral("当前会员信息"));
    memberGroup->setAccessibleName(memberGroup->title());
    auto* memberLayout = new QFormLayout(memberGroup);
    for (const char* caption : kMemberFields) {
        auto* value = new QLabel;
        value->setMinimumWidth(160);
        AddLabeledValue(memberLayout, QString::fromUtf8(caption), value);
        fields_.append(value);
    }

    members_ = new ListGroup(QStringLiteral("所有会员"), &DM().ADODS_hydjxx);
    members_->setAccessibleName(members_->title());
    members_->grid()->setObjectName(QStringLiteral("DBGrid6"));

    auto* right = new QVBoxLayout;
    right->addWidget(memberGroup);
    right->addWidget(members_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(treeGroup, 2);
    layout->addLayout(right, 3);
}

void MemberTreePage::ReloadViews()
{
    // Until BuildReferralTree has run once, a reload spares the cost of reading the whole tree and
    // only opens the list.
    if (built_) {
        BuildReferralTree();
        return;
    }
    ShowAllMembers(DM().ADODS_hydjxx);
}

void MemberTreePage::BuildReferralTree()
{
    // Keeps the busy cursor until the function returns, through the query and the build.
    const BusyCursor busy;
    search_->clear();
    // Read apart from the list's view: a filter another window set on it
    // must not hide members from the tree.
    TglossdeskDMForm& dm = DM();
    model_.Build(dm.mainADOC.QueryRows(dm.ADODS_listdjhy.statement()));
    built_ = true;
    // Opens the root only; deeper levels stay folded until the operator unfolds them.
    tree_->expand(model_.rootIndex());
}

void MemberTreePage::ShowReferralNode(const QModelIndex& node)
{
    if (!node.isValid())
        return;
    // The root stands for no single member, and its empty card number is how it is recognised.
    const QString card = model_.cardOf(node);
    if (card.isEmpty()) {
        clearMember();
        members_->setTitle(QStringLiteral("所有会员"));
        ShowAllMembers(DM().ADODS_hydjxx);
        return;
    }
    showMember(card);
}

void MemberTreePage::showMember(const QString& card)
{
    View& member = DM().ADOQ_hykhxx;
    member.Open({{QStringLiteral("hykh"), card}});
    // A card without a member row leaves the details, the title and the list as they were, rather
    // than half changed.
    if (!member.hasRows())
        return;
    const QString name = TextOf(member.currentValue(QStringLiteral("会员姓名")));
    // One value for each caption of kMemberFields, in that order. A null total spent reads as 0.
    const QStringList shown = {
        card,
        name,
        DateOf(member.currentValue(QStringLiteral("加入日期"))).toString(QStringLiteral("yyyy-MM-dd")),
        TextOf(member.currentValue(QStringLiteral("会员卡等级"))),
        TextOf(member.currentValue(QStringLiteral("会员积分"))) + QStringLiteral("分"),
        Money::fromDouble(member.currentValue(QStringLiteral("累计消费")).toDouble()).toGeneral() + QStringLiteral("元"),
    };
    // Runs over the labels, so a caption added without a value here would read past the end of the
    // list.
    for (int i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(shown[i]);
    members_->setTitle(name + QStringLiteral("的下级会员"));
    ShowRecommendedMembers(DM().ADODS_hydjxx, card);
}

void MemberTreePage::clearMember()
{
    for (QLabel* field : std::as_const(fields_))
        field->clear();
}

void MemberTreePage::FindInReferralTree()
{
    const QString card = search_->text().trimmed();
    if (card.isEmpty())
        return;
    // An unknown card number ends the search without a message and keeps the present selection.
    const QModelIndex node = model_.indexOfCard(card);
    if (!node.isValid())
        return;
    tree_->setCurrentIndex(node);
    tree_->scrollTo(node);
    // Moves the focus from the search field, so the arrow keys go on from the node found.
    tree_->setFocus();
}
