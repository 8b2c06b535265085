#pragma once

#include "ui/main_page.h"

#include <functional>

class ListGroup;
class QLineEdit;
class QPoint;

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
    // The card number of the current member; empty when the list is closed or empty.
    QString currentCard() const;

signals:
    // "会员续费" for the current member.
    void rechargeRequested(const QString& cardNumber);
    // "其它操作", or the member list's context menu, for the current member at a screen position.
    void cardMenuRequested(const QPoint& globalPosition, const QString& cardNumber);
    // "短信群发": the SMS window, which sits above the members (its group sending picks them).
    void smsSendingRequested();

private:
    ListGroup* members_;
    QLineEdit* search_;
};
