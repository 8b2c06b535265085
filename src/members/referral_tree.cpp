/*
 * Serves a flat list of members to Qt views as a tree. Build makes one pass that settles the
 * parent, position and children of the rows it can place; the model methods then just look these
 * up. An index carries the row number plus one, with 0 for the root, and index, parent and idOf
 * must agree on that. The rows have to be sorted by card, because findCard halves its search range
 * and Build looks among earlier rows only.
 */
#include "members/referral_tree.h"

#include <algorithm>

namespace {

// Negative like kRoot but distinct from it, so a test for below zero catches both.
constexpr int kNotInTree = -2;

} // namespace

void ReferralTree::Build(RowSet members)
{
    beginResetModel();
    members_ = std::move(members);
    cardColumn_ = members_.column(QStringLiteral("会员卡号"));
    nameColumn_ = members_.column(QStringLiteral("会员姓名"));
    const int recommenderColumn = members_.column(QStringLiteral("介绍人"));
    const int count = members_.rowCount();
    // Rows that find no place below keep this mark.
    parent_.assign(size_t(count), kNotInTree);
    position_.assign(size_t(count), 0);
    rootChildren_.clear();
    children_.clear();
    for (int m = 0; m < count; ++m) {
        // In card order a recommender already read has its place settled.
        QList<int>* siblings = nullptr;
        const QByteArrayView recommender = members_.utf8(m, recommenderColumn);
        if (recommender.isEmpty()) {
            parent_[m] = kRoot;
            // Searching the rows before m rules out the member itself and later cards. With 1001
            // under the root, 1002 recommended by 1001, 1003 by 1004 and 1004 by 1002, row 1003
            // stays out and 1004 goes under 1002.
            siblings = &rootChildren_;
        } else if (const int r = findCard(recommender, m); r >= 0 && parent_[r] != kNotInTree) {
            parent_[m] = r;
            // The pointer is used up before the next round, as a later insertion into the hash may
            // move its lists.
            siblings = &children_[r];
        }
        if (siblings) {
            position_[m] = int(siblings->size());
            siblings->append(m);
        }
    }
    built_ = true;
    endResetModel();
}

void ReferralTree::Clear()
{
    beginResetModel();
    built_ = false;
    members_ = RowSet();
    parent_.clear();
    position_.clear();
    rootChildren_.clear();
    children_.clear();
    endResetModel();
}

int ReferralTree::findCard(QByteArrayView card, int before) const
{
    // The rows are in card order, which for text is the order of its UTF-8 bytes.
    int low = 0;
    int high = before;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Bytes are compared unsigned: where char is signed, the bytes of non-ASCII characters
        // would otherwise sort before ASCII and break the search.
        if (std::lexicographical_compare(members_.utf8(middle, cardColumn_).begin(), members_.utf8(middle, cardColumn_).end(),
                                         card.begin(), card.end(),
                                         [](char a, char b) { return uchar(a) < uchar(b); }))
            low = middle + 1;
        else
            high = middle;
    }
    // The search ends at the first card not below the wanted one, so equality must still be
    // checked; among duplicates the first row wins.
    return low < before && members_.utf8(low, cardColumn_) == card ? low : kNotInTree;
}

QModelIndex ReferralTree::rootIndex() const
{
    return built_ ? createIndex(0, 0, quintptr(0)) : QModelIndex();
}

QModelIndex ReferralTree::indexOfCard(const QString& card) const
{
    const int m = built_ ? findCard(card.toUtf8(), members_.rowCount()) : kNotInTree;
    if (m < 0 || parent_[m] == kNotInTree)
        return {};
    return createIndex(position_[m], 0, quintptr(m + 1));
}

QString ReferralTree::cardOf(const QModelIndex& index) const
{
    const int id = idOf(index);
    return id >= 0 ? members_.value(id, cardColumn_).toString() : QString();
}

int ReferralTree::idOf(const QModelIndex& index) const
{
    // An invalid index must not read as the root, whose id is 0 - 1 = -1.
    return index.isValid() ? int(index.internalId()) - 1 : kNotInTree;
}

const QList<int>& ReferralTree::childrenOf(int id) const
{
    static const QList<int> none;
    if (id == kRoot)
        return rootChildren_;
    // constFind leaves the hash unchanged for a member without children.
    const auto found = children_.constFind(id);
    return found == children_.cend() ? none : *found;
}

QModelIndex ReferralTree::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || !built_)
        return {};
    if (!parent.isValid())
        return row == 0 ? rootIndex() : QModelIndex();
    const QList<int>& children = childrenOf(idOf(parent));
    return row < children.size() ? createIndex(row, 0, quintptr(children[row] + 1)) : QModelIndex();
}

QModelIndex ReferralTree::parent(const QModelIndex& child) const
{
    const int id = idOf(child);
    // The root and an invalid index both have no parent.
    if (id < 0)
        return {};
    const int p = parent_[id];
    // Qt expects the parent's own row here, its place among its siblings, not the child's.
    return p == kRoot ? rootIndex() : createIndex(position_[p], 0, quintptr(p + 1));
}

int ReferralTree::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only the first column has children.
    if (!built_ || parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return 1;
    return int(childrenOf(idOf(parent)).size());
}

int ReferralTree::columnCount(const QModelIndex&) const
{
    return 1;
}

bool ReferralTree::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant ReferralTree::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const int id = idOf(index);
    if (id == kRoot)
        return QStringLiteral("所有会员");
    return id >= 0 ? QVariant(cardOf(index) + QLatin1Char(':') + members_.value(id, nameColumn_).toString()) : QVariant();
}
