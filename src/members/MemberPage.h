#pragma once

#include "ui/main_page.h"

#include <functional>

class ListGroup;
class QLineEdit;
class QMenu;
class QPushButton;

// Page 1 of the main window, the members: the member list with its quick
// search, the member records, recharges and the card operations.
class MemberPage final : public MainPage {
    Q_OBJECT
public:
    // Each action behind a right asks allowed first (the shell's permission
    // check, which tells the operator a refusal).
    using RightCheck = std::function<bool(const QString& right)>;
    explicit MemberPage(RightCheck allowed, QWidget* parent = nullptr);

    // Opens the member list with its layout.
    void ReloadViews() override;

    ListGroup* members() const { return members_; }
    QLineEdit* searchField() const { return search_; }
    // The buttons and the list's pop-up menu whose actions belong to the
    // recharge, card operation, query and SMS windows.
    QPushButton* rechargeButton() const { return recharge_; }
    QPushButton* otherOperationsButton() const { return otherOperations_; }
    QPushButton* advancedQueryButton() const { return advancedQuery_; }
    QPushButton* groupSmsButton() const { return groupSms_; }
    QMenu* cardMenu() const { return cardMenu_; }

private:
    ListGroup* members_;
    QLineEdit* search_;
    QPushButton* recharge_;
    QPushButton* otherOperations_;
    QPushButton* advancedQuery_;
    QPushButton* groupSms_;
    QMenu* cardMenu_;
};
