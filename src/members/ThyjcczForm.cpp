/*
 * Sells counted uses of services to one member in a modal window with two tabs: what the member
 * already has, and the new lines. Open checks the card, fills the labels, empties the working
 * lines and remembers the card in card_; Save books those lines for that card, then prints,
 * notifies, refreshes the member list and closes. The working view ADODS_tmpjccz is shared with
 * the member record window, so it has to be cleared before each use.
 */
#include "members/ThyjcczForm.h"

#include "members/TjcxfForm.h"
#include "members/counted_recharge.h"
#include "members/member_records.h"
#include "members/recharge_notice.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/values.h"
#include "ui/TVelaPreview.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

ThyjcczForm::ThyjcczForm() : FormDialog(QStringLiteral("ThyjcczForm"), QStringLiteral("会员计次充值"))
{
    TglossdeskDMForm& dm = DM();
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("pages"));

    auto* memberPage = new QWidget;
    auto* member = new QFormLayout;
    cardNumber_ = new QLabel;
    memberName_ = new QLabel;
    scheme_ = new QLabel;
    AddLabeledValue(member, QStringLiteral("会员卡号："), cardNumber_);
    AddLabeledValue(member, QStringLiteral("会员姓名："), memberName_);
    AddLabeledValue(member, QStringLiteral("优惠方式："), scheme_);
    auto* existing = new ListGroup(QStringLiteral("该会员已经存在的计次项目"), &dm.ADOQ_hyjcxx);
    // Jumps to the tab by its index, so the page with the new lines must stay the second one
    // added.
    existing->addButton(QStringLiteral("添加新的计次项目"), [this] { pages_->setCurrentIndex(1); });
    auto* memberLayout = new QVBoxLayout(memberPage);
    memberLayout->addLayout(member);
    memberLayout->addWidget(existing);
    pages_->addTab(memberPage, QStringLiteral("该会员计次消费情况"));

    auto* lines = new ListGroup(QStringLiteral("新的计次项目"), &dm.ADODS_tmpjccz);
    lines->addEditButtons(AddCountedLine, ModifyCountedLine, RemoveCountedLine);
    lines->addButton(QStringLiteral("保存"), [this] { Save(); });
    printReceipt_ = new QCheckBox(QStringLiteral("打印续费小票"));
    printReceipt_->setAccessibleName(printReceipt_->text());
    printReceipt_->setChecked(true);
    lines->addToButtonRow(printReceipt_);
    pages_->addTab(lines, QStringLiteral("添加新的计次项目"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(560, 420);
}

// Shows nothing until the card has passed its check; the fields of the window are then filled
// before exec, which returns only when the window closes.
void ThyjcczForm::Open(const QString& cardNumber)
{
    TglossdeskDMForm& dm = DM();
    const QString card = TrimmedCardNumber(cardNumber);
    const Outcome opening = CountedRechargeOpening(dm.mainADOC, card);
    // A failed check without a message ends quietly, as for a card without a member; one with a
    // message is shown.
    if (!opening) {
        if (!opening.message.isEmpty())
            refuse(opening);
        return;
    }
    const std::optional<StoredMember> stored = StoredMemberOf(dm.mainADOC, card);
    card_ = card;
    cardNumber_->setText(card);
    memberName_->setText(stored->fields.name);
    scheme_->setText(stored->fields.scheme);
    dm.ADOQ_hyjcxx.Open({{QStringLiteral("hykh"), card}});
    // Lines left from an earlier opening go before the view reads the table, so the second tab
    // starts empty.
    ClearCountedLines(dm.mainADOC);
    startWork(dm.mainADOC);
    dm.ADODS_tmpjccz.Open();
    pages_->setCurrentIndex(0);
    exec();
}

void ThyjcczForm::Save()
{
    TglossdeskDMForm& dm = DM();
    // The counterpart of startWork in Open: when the work was not kept, nothing is booked and the
    // window stays open.
    if (!workKept(dm.mainADOC))
        return;
    std::optional<CountedRecharge> booked;
    // The question is handed over as a callback, so CommitCountedRecharge decides when to ask it.
    // A refusal is shown to the operator; a good outcome that leaves booked empty just returns to
    // the window with the lines as they were.
    const Outcome outcome = CommitCountedRecharge(
        dm.mainADOC, card_, [] { return Prompter::current().ask(QStringLiteral("确定保存新添加的计次项目？")); }, booked);
    if (!outcome) {
        refuse(outcome);
        return;
    }
    if (!booked)
        return;
    // Receipt and notice take their data from the booked recharge, not from the window, and come
    // only after the commit, so neither can announce a purchase that failed.
    if (printReceipt_->isChecked())
        PreviewReport(CountedRechargeReceiptOf(dm.mainADOC, *booked, CurrentSession().CurrentOperator));
    NotifyRechargeBooked(booked->phone, booked->member.name, booked->member.cardNumber, booked->totals.amount);
    // Re-reads just this member's row in the member list instead of the whole list.
    ReopenAfterCommit([&dm, this] { dm.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), card_); });
    dm.ADOQ_hyjcxx.Close();
    dm.ADODS_tmpjccz.Close();
    accept();
}

void OpenCountedRecharge()
{
    View& members = DM().ADODS_hyxx;
    if (!members.hasRows())
        return;
    Window<ThyjcczForm>().Open(TextOf(members.currentValue(QStringLiteral("会员卡号"))));
}
