#pragma once

#include "members/card_summary_fields.h"
#include "ui/form_dialog.h"

class QLineEdit;

// "会员换卡": gives a member a new card number and password; the member's
// history moves with him.
class ThyhkForm : public FormDialog {
    Q_OBJECT
public:
    ThyhkForm();

    // The card's checks, then the window modally with empty fields.
    void Open(const QString& cardNumber);
    void Confirm();

private:
    CardSummaryFields member_;
    QLineEdit* newCard_;
    QLineEdit* oldPassword_;
    QLineEdit* newPassword_;
    QLineEdit* confirmation_;
    QString cardNumber_;
};
