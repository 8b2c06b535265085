#pragma once

#include "store/row_set.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <vector>


// The referral tree: under the root "所有会员" the members without a
// recommender, under each member the members it recommended, each shown as
// card number + ":" + name. A member stands under its recommender only when
// the recommender comes before it in card-number order and stands in the
// tree itself; others (recommended by the walk-in customer, by a card that
// is no member, by a later card, or in a ring of recommenders) are not
// shown. Placing members only under earlier cards keeps every chain finite.
//
// The members are grouped by recommender once when the tree is built; a
// tree view makes the nodes of a member's children when it is expanded.
class ReferralTree : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Builds the tree from members in card-number order with the columns
    // 会员卡号, 会员姓名 and 介绍人.
    void Build(RowSet members);
    void Clear();

    QModelIndex rootIndex() const;
    // The node of a card number; invalid when the member is not in the tree.
    QModelIndex indexOfCard(const QString& card) const;
    // The card number of a node; empty for the root.
    QString cardOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static constexpr int kRoot = -1;
    // Node ids: kRoot, or a member's position in the list; internal ids are id + 1.
    int idOf(const QModelIndex& index) const;
    const QList<int>& childrenOf(int id) const;

    // The member of a card among the first rows; kNotInTree when none.
    int findCard(QByteArrayView card, int before) const;

    bool built_ = false;
    RowSet members_;
    int cardColumn_ = -1;
    int nameColumn_ = -1;
    std::vector<int> parent_;   // kRoot, a member's id, or -2 when not in the tree
    std::vector<int> position_; // among its parent's children
    QList<int> rootChildren_;
    QHash<int, QList<int>> children_;
};
