/*
 * Asks which share of a line's commission one employee takes. Open fills the labels, unit and
 * proposed share from the LineCommission, and Confirm hands the typed text back to it through
 * AddShare. The dialog only accepts once AddShare succeeds; after a refusal it stays open with the
 * text selected for retyping.
 */
#include "sales/TtcszForm.h"

#include "sales/commission.h"
#include "sales/keys_through.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TtcszForm::TtcszForm() : FormDialog(QStringLiteral("TtcszForm"), QStringLiteral("多员工提成设置"))
{
    message_ = ValueLabel(QStringLiteral("message"));
    message_->setWordWrap(true);
    share_ = NamedField(kCommissionShareField);
    DecimalField(share_);
    unit_ = new QLabel;
    auto* fields = new QGridLayout;
    fields->addWidget(message_, 0, 0, 1, 3);
    shareLabel_ = AddLabeledField(fields, 1, 0, QString(), share_);
    fields->addWidget(unit_, 1, 2);
    layOut({fields}, [this] { Confirm(); }, 340);
    EnterMovesFocus(this);
    LetKeysThrough(this);
}

bool TtcszForm::Open(LineCommission& commission, const QString& employee)
{
    // Only the address is kept, so the commission must outlive the modal run, in which Confirm
    // adds to it.
    commission_ = &commission;
    employee_ = employee;
    message_->setText(commission.shareWindowMessage());
    shareLabel_->setText(commission.shareLabel());
    share_->setAccessibleName(commission.shareLabel());
    unit_->setText(commission.shareUnit());
    share_->setText(commission.proposedShareText());
    share_->setFocus();
    share_->selectAll();
    return exec() == QDialog::Accepted;
}

void TtcszForm::Confirm()
{
    const Outcome outcome = commission_->AddShare(DM().mainADOC, employee_, share_->text());
    if (!outcome) {
        refuse(outcome, share_);
        share_->selectAll();
        return;
    }
    accept();
}
