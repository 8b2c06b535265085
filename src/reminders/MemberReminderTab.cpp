/*
 * Shows the reminders of one member in a single grid that switches between two shared lists, one
 * for expiry and one for event reminders. The chosen radio button decides which list is loaded and
 * which editor or delete function is used; card_ holds the member, and an empty card means none.
 * showFor sets the card and loads, and both editors get a callback that loads again through
 * LoadMemberReminderRecords.
 */
#include "reminders/MemberReminderTab.h"

#include "members/member_records.h"
#include "reminders/TdqtxszForm.h"
#include "reminders/TtxnrForm.h"
#include "reminders/event_list.h"
#include "reminders/event_reminders.h"
#include "reminders/event_rows.h"
#include "reminders/expiry_reminders.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "store/session.h"
#include "ui/captioned_widgets.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kChooseMemberFirst = QStringLiteral("不能增加提醒，请首先选择会员！");

// Both lists belong to the data module and not to this widget, so they are fetched through DM() at
// each use and are never owned here.
View& ExpiryList()
{
    return DM().ADOQ_xfdqtx;
}

View& EventList()
{
    return DM().ADODS_tmpgrtx;
}

} // namespace

MemberReminderTab::MemberReminderTab(RightCheck checkRight, QWidget* parent)
    : QWidget(parent), checkRight_(std::move(checkRight))
{
    setObjectName(QStringLiteral("MemberReminderTab"));
    expiry_ = CaptionedRadio(QStringLiteral("到期提醒"));
    events_ = CaptionedRadio(QStringLiteral("事件提醒"));
    // Checked before the signals are connected, so building the tab loads nothing.
    expiry_->setChecked(true);
    // A switch makes both buttons emit toggled, one with false and one with true. Acting on true
    // alone loads the list once per switch.
    for (QRadioButton* kind : {expiry_, events_})
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                LoadMemberReminderRecords();
        });
    auto* top = new QHBoxLayout;
    top->addWidget(expiry_);
    top->addWidget(events_);
    top->addStretch(1);
    const std::pair<const char*, void (MemberReminderTab::*)()> actions[] = {
        {"增加提醒", &MemberReminderTab::AddReminder},
        {"修改提醒", &MemberReminderTab::ModifyReminder},
        {"删除提醒", &MemberReminderTab::RemoveReminder},
    };
    for (auto [caption, action] : actions) {
        QPushButton* button = CaptionedButton(QString::fromUtf8(caption));
        connect(button, &QPushButton::clicked, this, action);
        top->addWidget(button);
    }
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("memberReminderGrid"));
    grid_->setView(&ExpiryList());
    connect(grid_, &DataGrid::cellDoubleClicked, this, &MemberReminderTab::ModifyReminder);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
}

void MemberReminderTab::ReloadViews()
{
    // The card is cleared first, so that a later switch of the radio buttons finds no member and
    // loads nothing.
    card_.clear();
    grid_->setView(&ExpiryList());
    // kNoMatchKey takes the place of a card, which leaves the list open but without rows.
    OpenMemberRemindersDue(ExpiryList(), kNoMatchKey, CurrentSession().today());
}

void MemberReminderTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing without a member needs this: once the expiry list is open, or a card
    // is set, showing the tab again leaves the list as it is.
    if (card_.isEmpty() && !ExpiryList().isOpen())
        ReloadViews();
}

void MemberReminderTab::showFor(const QString& card)
{
    card_ = card;
    if (card.isEmpty())
        ReloadViews();
    else
        LoadMemberReminderRecords();
}

bool MemberReminderTab::showsExpiryReminders() const
{
    return expiry_->isChecked();
}

void MemberReminderTab::LoadMemberReminderRecords()
{
    // Also reached from the radio buttons and the editors' callbacks, where there may be no member
    // on screen.
    if (card_.isEmpty())
        return;
    const QDate today = CurrentSession().today();
    if (showsExpiryReminders()) {
        grid_->setView(&ExpiryList());
        OpenMemberRemindersDue(ExpiryList(), card_, today);
        return;
    }
    // Event reminders take two steps: the rows due for this card are built first, then the list is
    // opened on them. Rows that could not be used are named to the operator in between, and the
    // others are still shown.
    const QStringList skipped = BuildMemberEventReminderView(DM().mainADOC, card_, today);
    if (!skipped.isEmpty())
        Prompter::current().tell(SkippedRowsMessage(skipped), MessageIcon::Warning);
    grid_->setView(&EventList());
    OpenEventList(EventList());
}

void MemberReminderTab::AddReminder()
{
    if (!checkRight_(QStringLiteral("添加提醒")))
        return;
    if (card_.isEmpty()) {
        Prompter::current().tell(kChooseMemberFirst, MessageIcon::Warning);
        return;
    }
    // The callback reads card_ and the chosen kind when the editor calls it, so it loads the list
    // for whoever is on screen at that moment.
    const auto reload = [this] { LoadMemberReminderRecords(); };
    // No record key (std::nullopt) means a new expiry reminder; ModifyReminder passes the key of
    // the current row in the same place. The event editor has a separate call for each case and
    // needs the member's name as well.
    if (showsExpiryReminders())
        Window<TdqtxszForm>().Open(card_, std::nullopt, reload);
    else
        Window<TtxnrForm>().OpenToAdd(TtxnrForm::Member{card_, MemberNameOf(DM().mainADOC, card_)},
                                      [reload](const QString&) { reload(); });
}

void MemberReminderTab::ModifyReminder()
{
    if (!checkRight_(QStringLiteral("修改提醒")))
        return;
    View& list = showsExpiryReminders() ? ExpiryList() : EventList();
    // An empty list ends silently, before the message about a missing member can appear.
    if (!list.hasRows())
        return;
    if (card_.isEmpty()) {
        Prompter::current().tell(QStringLiteral("请首先选择会员！"), MessageIcon::Warning);
        return;
    }
    const auto reload = [this] { LoadMemberReminderRecords(); };
    if (showsExpiryReminders())
        Window<TdqtxszForm>().Open(card_, list.currentValue(QStringLiteral("编号")).toLongLong(), reload);
    else
        Window<TtxnrForm>().OpenToModify(list, TtxnrForm::Member{card_, MemberNameOf(DM().mainADOC, card_)},
                                         [reload](const QString&) { reload(); });
}

void MemberReminderTab::RemoveReminder()
{
    if (!checkRight_(QStringLiteral("删除提醒")))
        return;
    View& list = showsExpiryReminders() ? ExpiryList() : EventList();
    // The test for rows comes first, so the question is asked only when there is something to
    // delete.
    if (!list.hasRows() || !ConfirmDeletion(QStringLiteral("确定删除该提醒吗？")))
        return;
    const qint64 row = list.currentValue(QStringLiteral("编号")).toLongLong();
    // The key alone does not tell the kind of reminder, so it must go to the delete function that
    // belongs to the list it was read from. EventListTable::Member names this tab's event list,
    // where the reminder page passes Page.
    if (showsExpiryReminders())
        DeleteExpiryReminder(DM().mainADOC, row);
    else
        DeleteEventReminder(DM().mainADOC, row, EventListTable::Member);
    ReopenAfterCommit(list);
}
