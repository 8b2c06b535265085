/*
 * Transfers stored value from a source card fixed in Open to a target card that is typed or picked
 * from a list. The target's number lives in its text field, and the summary below it is a display
 * that is read again when the number changes. Confirm sends the source number, the target text and
 * the amount choice to TransferBalance, which asks for the source member's password through a
 * callback. The pick list is a window of its own that returns a card number or nothing.
 */
#include "members/ThykzzForm.h"

#include "members/ThymmForm.h"
#include "members/card_number.h"
#include "members/card_menu.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// "选择转入会员": the members a transfer can go to, by card number.
class TransferTargetList : public FormDialog {
public:
    TransferTargetList() : FormDialog(QStringLiteral("TransferTargetList"), QStringLiteral("选择转入会员"))
    {
        grid_ = new DataGrid;
        grid_->setView(&DM().ADODS_zrhy);
        grid_->setAccessibleName(QStringLiteral("会员列表"));
        layOut({grid_}, [this] { take(); }, 480);
        setMinimumHeight(360);
        connect(grid_, &DataGrid::cellDoubleClicked, this, [this] { take(); });
    }

    // The card number picked, or nothing on "取消".
    std::optional<QString> Choose(const QString& typed)
    {
        View& list = DM().ADODS_zrhy;
        // The view may still be open from an earlier choice; then just the filter below is
        // renewed.
        if (!list.isOpen())
            list.Open();
        list.setFilter({QStringLiteral("会员卡号")}, typed.trimmed());
        // Emptied before the window shows, so that a cancelled choice returns nothing instead of
        // the card picked last time.
        chosen_.reset();
        grid_->setFocus();
        exec();
        return chosen_;
    }

private:
    // Serves both the confirm button and a double click on a row. With no row to take, the window
    // stays open and chosen_ stays empty.
    void take()
    {
        const View& list = DM().ADODS_zrhy;
        if (!list.hasRows())
            return;
        chosen_ = list.currentValue(QStringLiteral("会员卡号")).toString();
        accept();
    }

    DataGrid* grid_;
    std::optional<QString> chosen_;
};

ThykzzForm::ThykzzForm()
    : FormDialog(QStringLiteral("ThykzzForm"), QStringLiteral("会员卡转帐")),
      source_({CardField::Number, CardField::Name, CardField::Balance, CardField::Accumulated}, AmountForm::Fixed2),
      target_({CardField::Name, CardField::Balance, CardField::Accumulated}, AmountForm::Fixed2, QStringLiteral("target")),
      targetList_(new TransferTargetList)
{
    auto* sourceBox = new QGroupBox(QStringLiteral("转出会员"));
    sourceBox->setAccessibleName(sourceBox->title());
    sourceBox->setLayout(source_.layout());

    whole_ = new QRadioButton(QStringLiteral("全部金额"));
    given_ = new QRadioButton(QStringLiteral("指定金额"));
    for (QRadioButton* kind : {whole_, given_})
        kind->setAccessibleName(kind->text());
    amount_ = NamedField(kTransferAmountField);
    DecimalField(amount_, {});
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(whole_);
    kinds->addWidget(given_);
    kinds->addStretch(1);
    auto* amountFields = new QFormLayout;
    amountFields->addRow(kinds);
    AddLabeledField(amountFields, QStringLiteral("转帐金额："), amount_);

    targetCard_ = NamedField(QStringLiteral("targetCard"));
    QPushButton* find = addButton(QStringLiteral("查询"));
    auto* targetBox = new QGroupBox(QStringLiteral("转入会员"));
    targetBox->setAccessibleName(targetBox->title());
    auto* targetLayout = new QVBoxLayout(targetBox);
    auto* cardRow = new QFormLayout;
    auto* cardWithFind = new QHBoxLayout;
    cardWithFind->addWidget(targetCard_, 1);
    cardWithFind->addWidget(find);
    auto* cardCaption = new QLabel(QStringLiteral("转入会员卡号："));
    NameAfterLabel(cardCaption, targetCard_);
    cardRow->addRow(cardCaption, cardWithFind);
    targetLayout->addLayout(cardRow);
    targetLayout->addLayout(target_.layout());

    layOut({sourceBox, amountFields, targetBox}, [this] { Confirm(); }, 360);
    connect(find, &QPushButton::clicked, this, &ThykzzForm::ChooseTarget);
    // Radio buttons with the same parent exclude each other, so watching this one covers a change
    // in either direction.
    connect(given_, &QRadioButton::toggled, this, &ThykzzForm::showAmountKind);
    // A number typed by hand is the target as well: its member shows once the field is left.
    connect(targetCard_, &QLineEdit::textEdited, this, [this] { target_.clear(); });
    connect(targetCard_, &QLineEdit::editingFinished, this, [this] { showTarget(); });
}

// The pick window is created without a parent, so Qt does not delete it with this form. The
// destructor stands here because its class is complete in this file, while the header just
// declares the name.
ThykzzForm::~ThykzzForm()
{
    delete targetList_;
}

void ThykzzForm::Open(const QString& cardNumber)
{
    CardSummary source;
    const Outcome opened = TransferOpening(DM().mainADOC, cardNumber, source);
    if (!opened) {
        refuse(opened);
        return;
    }
    // Confirm and the password question both use this number, so it is set before the window can
    // be used.
    sourceCard_ = source.cardNumber;
    source_.show(source);
    whole_->setChecked(true);
    // Called by hand because the toggled signal comes with a change alone. On the first opening
    // the second button was never ticked, so no signal would disable the amount field.
    showAmountKind();
    amount_->clear();
    targetCard_->clear();
    // Clearing the card field by program does not raise textEdited, so the previous target's
    // summary has to be cleared separately.
    target_.clear();
    targetCard_->setFocus();
    exec();
}

void ThykzzForm::showAmountKind()
{
    amount_->setEnabled(given_->isChecked());
}

void ThykzzForm::ChooseTarget()
{
    if (const std::optional<QString> chosen = targetList_->Choose(targetCard_->text())) {
        // setText raises neither textEdited nor editingFinished, so the summary is refreshed by
        // the next call. A cancelled choice leaves the typed number as it was.
        targetCard_->setText(*chosen);
        showTarget();
    }
}

void ThykzzForm::showTarget()
{
    // A number without a member blanks the summary and gives no message here; the text itself is
    // kept and is judged in Confirm.
    if (const std::optional<CardSummary> target = ReadCardSummary(DM().mainADOC, targetCard_->text()))
        target_.show(*target);
    else
        target_.clear();
}

void ThykzzForm::Confirm()
{
    // The amount text goes along even when the whole balance is chosen; the flag before it tells
    // TransferBalance which case applies.
    const TransferEntry entry{sourceCard_, targetCard_->text(), whole_->isChecked(), amount_->text()};
    // The password window opens when TransferBalance calls back, not before, and its yes or no is
    // the callback's answer.
    const Outcome outcome =
        TransferBalance(DM().mainADOC, entry, [this] { return AskMemberPassword(sourceCard_); });
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // Both cards are refreshed because the transfer changes both balances. The target is trimmed,
    // since the field may hold surrounding blanks.
    RefreshMemberRows({sourceCard_, TrimmedCardNumber(entry.targetCard)});
    Prompter::current().tell(outcome.message, MessageIcon::Information);
    accept();
}
