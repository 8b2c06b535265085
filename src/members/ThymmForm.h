#pragma once

#include "members/card_operations.h"
#include "ui/form_dialog.h"

class QLabel;
class QLineEdit;

// "会员密码": asks a member's card password before a card is used, reported
// lost or released again.
class ThymmForm : public FormDialog {
    Q_OBJECT
public:
    ThymmForm();

    // Shows the card with an empty password field, modally; true when the
    // password matched (and the mode's change was made), false on "取消".
    bool Ask(const QString& cardNumber, PasswordMode mode);
    void Confirm();

private:
    QLabel* card_;
    QLabel* name_;
    QLineEdit* password_;
    PasswordMode mode_ = PasswordMode::Verify;
};

// The member password check that the sales, counted-consumption and return
// windows ask before a card pays: the password window in its verify mode.
bool AskMemberPassword(const QString& cardNumber);
