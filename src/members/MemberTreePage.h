#pragma once

#include "members/referral_tree.h"
#include "ui/main_page.h"

class ListGroup;
class QLabel;
class QLineEdit;
class QTreeView;

// Page 2 of the main window, the member tree: who recommended whom
// ("会员分级列表"), the member pressed in the tree ("当前会员信息") and the
// members it recommended (at first "所有会员").
class MemberTreePage final : public MainPage {
    Q_OBJECT
public:
    explicit MemberTreePage(QWidget* parent = nullptr);

    // Opens the list of members; rebuilds the tree once it has been built.
    void ReloadViews() override;

    // Empties the search field and builds the tree again from the members.
    void BuildReferralTree();
    // Shows a member node's member and the members it recommended; the root
    // shows every member.
    void ShowReferralNode(const QModelIndex& node);
    // Selects the node of the card number typed above the tree.
    void FindInReferralTree();

    QTreeView* tree() const { return tree_; }
    ReferralTree& model() { return model_; }

private:
    void showMember(const QString& card);
    void clearMember();

    ReferralTree model_;
    QTreeView* tree_;
    QLineEdit* search_;
    QList<QLabel*> fields_;
    ListGroup* members_;
    bool built_ = false;
};
