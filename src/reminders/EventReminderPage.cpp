/*
 * Builds the event reminder page and runs its actions on one shared list of the data module.
 * BuildEventReminderView fills that list for a mode and a date, and the view is then opened again
 * to show it. mode_ keeps which kind was asked for last, so that a reminder saved in the editor
 * brings back the same kind of list. Adding, changing and deleting ask checkRight_ before anything
 * else.
 */
#include "reminders/EventReminderPage.h"

#include "reminders/TtxnrForm.h"
#include "reminders/TtxnrglForm.h"
#include "reminders/event_list.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/captioned_widgets.h"
#include "ui/data_grid.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EventReminderPage::EventReminderPage(RightCheck checkRight, QWidget* parent)
    : MainPage(parent), checkRight_(std::move(checkRight))
{
    setObjectName(QStringLiteral("EventReminderPage"));
    search_ = NamedField(QStringLiteral("eventSearch"));
    search_->setMaximumWidth(160);
    connect(search_, &QLineEdit::returnPressed, this, &EventReminderPage::ShowDueToday);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("输入会员卡号或姓名："));
    NameAfterLabel(label, search_);
    top->addWidget(label);
    top->addWidget(search_);
    // Each caption is paired with the method its button calls, in the order the buttons stand in
    // the row. A new action needs only a new pair here.
    const std::pair<const char*, void (EventReminderPage::*)()> actions[] = {
        {"查询", &EventReminderPage::ShowDueToday},       {"全部", &EventReminderPage::ShowAll},
        {"添加提醒内容", &EventReminderPage::AddReminder}, {"修改提醒内容", &EventReminderPage::ModifyReminder},
        {"删除提醒内容", &EventReminderPage::RemoveReminder}, {"提醒内容过滤", &EventReminderPage::FilterReminders},
    };
    for (auto [caption, action] : actions) {
        QPushButton* button = CaptionedButton(QString::fromUtf8(caption));
        connect(button, &QPushButton::clicked, this, action);
        top->addWidget(button);
    }
    top->addStretch(1);

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("eventReminderGrid"));
    grid_->setView(&DM().ADODS_tmpsjtx);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // A double click takes the same way as the button, so the right "修改提醒" is asked for here too.
    connect(grid_, &DataGrid::cellDoubleClicked, this, &EventReminderPage::ModifyReminder);
    auto* group = new QGroupBox(QStringLiteral("事件提醒"));
    group->setAccessibleName(group->title());
    auto* inner = new QVBoxLayout(group);
    inner->addLayout(top);
    inner->addWidget(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void EventReminderPage::ReloadViews()
{
    // A reload goes back to today's reminders even if all were shown before; mode_ has to follow,
    // or the next saved reminder would rebuild the other kind.
    mode_ = EventListMode::Today;
    BuildEventReminderView(DM().mainADOC, EventListMode::Today, CurrentSession().today());
    OpenEventList(DM().ADODS_tmpsjtx);
}

void EventReminderPage::rebuild(EventListMode mode)
{
    mode_ = mode;
    // The callback hands the rows it could not use back through its parameter; the mode is
    // captured by value and does not depend on later changes of mode_.
    RebuildEventList([mode](QStringList& skipped) {
        skipped = BuildEventReminderView(DM().mainADOC, mode, CurrentSession().today());
        return Outcome::done();
    });
}

void EventReminderPage::ShowDueToday()
{
    View& list = DM().ADODS_tmpsjtx;
    // The old filter goes before the rebuild and the new one is set after it, so that it works on
    // the fresh rows. The search covers only what is due today: a member whose reminder falls on
    // another day is not found this way.
    list.clearFilter();
    rebuild(EventListMode::Today);
    list.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, search_->text().trimmed());
}

void EventReminderPage::ShowAll()
{
    DM().ADODS_tmpsjtx.clearFilter();
    rebuild(EventListMode::All);
}

void EventReminderPage::AddReminder()
{
    if (!checkRight_(QStringLiteral("添加提醒")))
        return;
    // The callback reads mode_ when the editor calls it, not when the window is opened, so it
    // follows the kind of list shown by then.
    Window<TtxnrForm>().OpenToAdd(std::nullopt, [this](const QString&) { rebuild(mode_); });
}

void EventReminderPage::ModifyReminder()
{
    if (!checkRight_(QStringLiteral("修改提醒")))
        return;
    Window<TtxnrForm>().OpenToModify(DM().ADODS_tmpsjtx, std::nullopt, [this](const QString&) { rebuild(mode_); });
}

void EventReminderPage::RemoveReminder()
{
    if (!checkRight_(QStringLiteral("删除提醒")))
        return;
    View& list = DM().ADODS_tmpsjtx;
    // With an empty list the operator is not even asked, and there is no current row whose key
    // could be read below.
    if (!list.hasRows() || !ConfirmDeletion())
        return;
    DeleteEventReminder(DM().mainADOC, list.currentValue(QStringLiteral("编号")).toLongLong(), EventListTable::Page);
    ReopenAfterCommit(list);
}

void EventReminderPage::FilterReminders()
{
    Window<TtxnrglForm>().Open();
}
