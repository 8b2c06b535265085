/*
 * Recharges a stored-value card. Open has OpenRecharge check the card and keeps the resulting
 * member for as long as the window shows, since both the suggested credit and the commit work from
 * it. Typing a paid amount fills the credited amount, which the operator may then overwrite.
 * Commit stores the entry, refreshes the member list, signals the result and previews a receipt if
 * there is one.
 */
#include "members/ThyxfForm.h"

#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/TVelaPreview.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

ThyxfForm::ThyxfForm() : FormDialog(QStringLiteral("ThyxfForm"), QStringLiteral("会员续费"))
{
    card_ = ValueLabel(QStringLiteral("cardNumber"));
    name_ = ValueLabel(QStringLiteral("memberName"));
    scheme_ = ValueLabel(QStringLiteral("scheme"));
    balance_ = ValueLabel(QStringLiteral("balance"));
    auto* member = new QFormLayout;
    AddLabeledValue(member, QStringLiteral("会员卡号："), card_);
    AddLabeledValue(member, QStringLiteral("会员姓名："), name_);
    AddLabeledValue(member, QStringLiteral("优惠方式："), scheme_);
    AddLabeledValue(member, QStringLiteral("卡内余额："), balance_);

    paid_ = NamedField(kPaidField);
    DecimalField(paid_, {});
    credited_ = NamedField(kCreditedField);
    DecimalField(credited_, {});
    note_ = NamedField(QStringLiteral("note"));
    printReceipt_ = new QCheckBox(QStringLiteral("打印续费小票"));
    printReceipt_->setAccessibleName(printReceipt_->text());
    printReceipt_->setChecked(true); // keeps the operator's last choice for the run
    auto* entry = new QFormLayout;
    AddLabeledField(entry, QStringLiteral("续费金额："), paid_);
    AddLabeledField(entry, QStringLiteral("实际续费："), credited_);
    AddLabeledField(entry, QStringLiteral("备注信息："), note_);
    entry->addRow(printReceipt_);

    layOut({member, entry}, [this] { Commit(); }, 340);
    // Typed, not set by the program: the credit follows the paid amount until overwritten.
    connect(paid_, &QLineEdit::textEdited, this, &ThyxfForm::fillCredited);
    EnterMovesFocus(this);
}

void ThyxfForm::Open(const QString& cardNumber, RechargeCaller caller)
{
    RechargeMember member;
    const Outcome opened = OpenRecharge(DM().mainADOC, cardNumber, caller, member);
    if (!opened) {
        refuse(opened);
        return;
    }
    // Kept before exec, because fillCredited needs the multiplier and Commit the whole member
    // while the window is open.
    member_ = member;
    caller_ = caller;
    card_->setText(member.cardNumber);
    name_->setText(member.name);
    scheme_->setText(member.schemeDescription);
    balance_->setText(member.balanceText);
    // clear does not raise textEdited, so emptying the paid amount does not start a credit
    // calculation.
    paid_->clear();
    credited_->clear();
    note_->clear();
    paid_->setFocus();
    exec();
}

// Runs at each edit of the paid amount and replaces the credited amount, even one typed by hand. A
// differing credit therefore has to be entered after the paid amount.
void ThyxfForm::fillCredited()
{
    QString credited;
    const Outcome outcome = CreditedForPaid(paid_->text(), member_.multiplier, credited);
    // Set before the outcome is looked at, so a refused amount does not leave the credit of the
    // previous one standing beside it.
    credited_->setText(credited);
    if (!outcome)
        refuse(outcome, paid_);
}

void ThyxfForm::Commit()
{
    RechargeResult result;
    // Filled by position: the first three are all texts, so swapping paid and credited would
    // compile and book the wrong amounts.
    const RechargeEntry entry{paid_->text(), credited_->text(), note_->text(), printReceipt_->isChecked()};
    // The member comes from the opening check, not from the labels, so Commit depends on Open
    // having succeeded.
    const Outcome outcome = CommitRecharge(DM().mainADOC, member_, entry, result);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // The member's row shows the new balance, points and level; the rest of the list is unchanged.
    ReopenAfterCommit([this] { DM().ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), member_.cardNumber); });
    // Sent after the commit and before the preview, so directly connected listeners have the
    // result before the receipt is shown.
    emit recharged(member_.cardNumber, result);
    // The ticked box is just a part of the entry; whether a preview opens depends on a receipt
    // being in the result.
    if (result.receipt)
        PreviewReport(ThyczdjreportForm(*result.receipt));
    accept();
}
