#pragma once

#include "members/card_summary_fields.h"
#include "ui/form_dialog.h"

class QLineEdit;
class QRadioButton;
class TransferTargetList;

// "会员卡转帐": moves the stored value of one card, whole or in part, to another.
class ThykzzForm : public FormDialog {
    Q_OBJECT
public:
    ThykzzForm();
    ~ThykzzForm() override;

    // The source card's checks, then the window modally with "全部金额" and no target.
    void Open(const QString& cardNumber);
    // "查询": the member list, narrowed to the card numbers holding the typed text.
    void ChooseTarget();
    void Confirm();

private:
    // The member of the target field's card number, or nothing when there is none.
    void showTarget();
    void showAmountKind();

    CardSummaryFields source_;
    CardSummaryFields target_;
    QRadioButton* whole_;
    QRadioButton* given_;
    QLineEdit* amount_;
    QLineEdit* targetCard_;
    TransferTargetList* targetList_;
    QString sourceCard_;
};
