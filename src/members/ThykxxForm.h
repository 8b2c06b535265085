#pragma once

#include "members/card_summary_fields.h"
#include "ui/form_dialog.h"

// "会员卡信息": a member card's data, to look at.
class ThykxxForm : public FormDialog {
    Q_OBJECT
public:
    ThykxxForm();

    // Nothing for a card that has no member; else the window modally.
    void Open(const QString& cardNumber);

private:
    CardSummaryFields member_;
};
