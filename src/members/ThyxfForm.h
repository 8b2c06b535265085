#pragma once

#include "members/recharge.h"
#include "ui/form_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "会员续费": puts money on a member's stored-value card, from the member
// page or in the middle of a sale.
class ThyxfForm : public FormDialog {
    Q_OBJECT
public:
    ThyxfForm();

    // Checks the card, then shows the window modally for it: the caller's
    // own card number, as the member list or the bill holds it. The right
    // "会员续费" is checked by the shell before (OpenRechargeWindow).
    void Open(const QString& cardNumber, RechargeCaller caller = RechargeCaller::MemberPage);
    void Commit();

signals:
    // After a committed recharge: the consumption window shows the new
    // balance and points and offers card payment again.
    void recharged(const QString& cardNumber, const RechargeResult& result);

private:
    void fillCredited();

    QLabel* card_;
    QLabel* name_;
    QLabel* scheme_;
    QLabel* balance_;
    QLineEdit* paid_;
    QLineEdit* credited_;
    QLineEdit* note_;
    QCheckBox* printReceipt_;
    RechargeMember member_;
    RechargeCaller caller_ = RechargeCaller::MemberPage;
};
