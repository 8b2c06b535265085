#pragma once

#include "ui/form_dialog.h"

class QCheckBox;
class QLabel;
class QTabWidget;

// "会员计次充值": buys counted uses of services for an existing member and
// prints the receipt of the purchase.
class ThyjcczForm : public FormDialog {
    Q_OBJECT
public:
    ThyjcczForm();

    // The member of that card: refused for the walk-in card and a card that
    // is not 可用, nothing for a card without member; otherwise the member's
    // counted services and an empty working list, shown modally.
    void Open(const QString& cardNumber);
    void Save();

private:
    QTabWidget* pages_;
    QLabel* cardNumber_;
    QLabel* memberName_;
    QLabel* scheme_;
    QCheckBox* printReceipt_;
    QString card_;
};

// "计次卡续费" of the member page: the current member of the member list.
void OpenCountedRecharge();
