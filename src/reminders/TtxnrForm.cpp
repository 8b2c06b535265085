/*
 * Edits one event reminder in a modal dialog. Both ways of opening first call reset, which gives
 * every field a known value; OpenToModify then lays the stored row over it and sets row_, so that
 * the save changes that row instead of adding one. The position in the mode choice selects the
 * schedule page shown. The member is either fixed by the caller or picked from the shared view
 * ADODS_txhy, which is closed after a pick, on reset and in done. SaveEventReminder gathers all
 * the fields and closes the dialog only if they are accepted.
 */
#include "reminders/TtxnrForm.h"

#include "reminders/event_reminders.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/values.h"
#include "ui/captioned_widgets.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"
#include "ui/pick_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The whole text is saved, but OpenToModify recognises a state by its leading digit alone.
const QString kStates[] = {QStringLiteral("1:未联系"), QStringLiteral("2:已联系")};
// One caption for each schedule page. Birthday, at position 4, has no entry and must be handled
// before this array is indexed.
const char* const kModeCaptions[] = {"一次性提醒", "每周提醒", "每月提醒", "每年提醒"};
const char* const kWeekdayCaptions[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
constexpr int kYearlyPosition = 3;
constexpr int kBirthdayPosition = 4;

// Items are two digits wide and start at 01, so the value n sits at index n - 1: 9 is "09" at
// index 8. The code that selects a day or month relies on this offset.
QComboBox* NumberChoice(int last)
{
    auto* choice = new QComboBox;
    for (int n = 1; n <= last; ++n)
        choice->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    return choice;
}

QString DateFieldText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A row of labels and controls from left to right, ending in a stretch.
QWidget* Row(const QList<QWidget*>& parts)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    for (QWidget* part : parts)
        layout->addWidget(part);
    layout->addStretch(1);
    return row;
}

QLabel* Caption(const char* text, QWidget* field = nullptr)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    if (field)
        NameAfterLabel(label, field);
    return label;
}

} // namespace

TtxnrForm::TtxnrForm() : FormDialog(QStringLiteral("TtxnrForm"), QStringLiteral("添加提醒内容"))
{
    mode_ = new QComboBox;
    mode_->setObjectName(QStringLiteral("reminderMode"));
    for (const QString& mode : kModeTexts)
        mode_->addItem(mode);
    // The activated signal comes from the operator's choice, not from setCurrentIndex. That lets
    // OpenToModify select the birthday mode without the warning, and lets modeChosen move the
    // choice without calling itself again.
    connect(mode_, &QComboBox::activated, this, &TtxnrForm::modeChosen);
    state_ = new QComboBox;
    state_->setObjectName(QStringLiteral("reminderState"));
    for (const QString& state : kStates)
        state_->addItem(state);
    content_ = NamedField(QStringLiteral("reminderContent"));
    result_ = NamedField(QStringLiteral("contactResult"));
    for (QLineEdit* field : {content_, result_})
        MarkFreeText(field);

    auto* choices = new QFormLayout;
    AddLabeledField(choices, QStringLiteral("提醒方式："), mode_);
    AddLabeledField(choices, QStringLiteral("提醒状态："), state_);
    auto* texts = new QFormLayout;
    AddLabeledField(texts, QStringLiteral("提醒内容："), content_);
    AddLabeledField(texts, QStringLiteral("联系结果："), result_);

    // Called ahead of the list below because it also creates members_, which that list reads.
    QWidget* memberRow = buildMemberRow();
    layOut({memberRow, members_, choices, buildScheduleGroup(), texts}, [this] { SaveEventReminder(); }, 560);
    members_->hide();
    EnterMovesFocus(this);
}

QWidget* TtxnrForm::buildMemberRow()
{
    auto* box = new QWidget;
    search_ = NamedField(QStringLiteral("memberSearch"));
    MarkFreeText(search_);
    searchButton_ = CaptionedButton(QStringLiteral("查询"));
    connect(searchButton_, &QPushButton::clicked, this, &TtxnrForm::searchMembers);
    card_ = ValueLabel(QStringLiteral("memberCard"));
    name_ = ValueLabel(QStringLiteral("memberName"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    AddLabeledField(grid, 0, 0, QStringLiteral("请输入会员卡号或姓名："), search_);
    grid->addWidget(searchButton_, 0, 2);
    auto* cardCaption = new QLabel(QStringLiteral("会员卡号："));
    cardCaption->setBuddy(card_);
    auto* nameCaption = new QLabel(QStringLiteral("会员姓名："));
    nameCaption->setBuddy(name_);
    grid->addWidget(cardCaption, 1, 0);
    grid->addWidget(card_, 1, 1);
    grid->addWidget(nameCaption, 2, 0);
    grid->addWidget(name_, 2, 1);

    View& list = DM().ADODS_txhy;
    // Both values are copied out before the view is closed, since they come from its rows. The
    // pick then folds the list away and moves on to the mode, the next thing to fill in.
    members_ = new PickList(&list, QString(), {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, [this, &list](int row) {
        card_->setText(TextOf(list.value(row, QStringLiteral("会员卡号"))));
        name_->setText(TextOf(list.value(row, QStringLiteral("会员姓名"))));
        members_->hide();
        list.Close();
        adjustSize();
        mode_->setFocus();
    });
    members_->setMinimumHeight(180);
    return box;
}

// Pages are added in the order of the mode positions: 0 once, 1 weekly, 2 monthly, 3 yearly.
// showMode uses the position as the page index, so a page put in between would shift those after
// it.
QGroupBox* TtxnrForm::buildScheduleGroup()
{
    schedule_ = new QGroupBox;
    schedule_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    modes_ = new QStackedWidget;
    onceDate_ = NamedField(kOnceDateField);
    onceDate_->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    onceDate_->setMaximumWidth(120);
    modes_->addWidget(Row({Caption("提醒时间：", onceDate_), onceDate_, Caption("日提醒会员")}));

    QList<QWidget*> days;
    // Index 0 is Monday, and the same index is used for the stored schedule and for the entry that
    // is saved.
    for (int i = 0; i < 7; ++i) {
        weekdays_[i] = CaptionedBox(QString::fromUtf8(kWeekdayCaptions[i]));
        days << weekdays_[i];
    }
    modes_->addWidget(Row(days));

    monthDay_ = NumberChoice(31);
    monthDay_->setObjectName(QStringLiteral("monthDay"));
    modes_->addWidget(Row({Caption("每月的", monthDay_), monthDay_, Caption("号提醒会员")}));

    yearMonth_ = NumberChoice(12);
    yearMonth_->setObjectName(QStringLiteral("yearMonth"));
    yearDay_ = NumberChoice(31);
    yearDay_->setObjectName(QStringLiteral("yearDay"));
    modes_->addWidget(Row({Caption("每年的", yearMonth_), yearMonth_, Caption("月", yearDay_), yearDay_, Caption("号提醒会员")}));

    auto* layout = new QVBoxLayout(schedule_);
    layout->addWidget(modes_);
    return schedule_;
}

// Clears whatever the previous opening left, including an unfinished member search. A fixed member
// fills the two labels and takes the search out of use, so that the card can't be changed.
void TtxnrForm::reset(const std::optional<Member>& fixed)
{
    members_->hide();
    DM().ADODS_txhy.Close();
    search_->clear();
    search_->setEnabled(!fixed);
    searchButton_->setVisible(!fixed);
    card_->setText(fixed ? fixed->card : QString());
    name_->setText(fixed ? fixed->name : QString());
    content_->clear();
    result_->clear();
    // Modifying a birthday reminder disables these two fields, so each opening has to enable them
    // again.
    mode_->setEnabled(true);
    onceDate_->setEnabled(true);
    mode_->setCurrentIndex(0);
    state_->setCurrentIndex(0);
    const QDate today = CurrentSession().today();
    onceDate_->setText(DateFieldText(today));
    // On 5 March the month index is 2 and the day index 4, showing "03" and "05".
    monthDay_->setCurrentIndex(today.day() - 1);
    yearMonth_->setCurrentIndex(today.month() - 1);
    yearDay_->setCurrentIndex(today.day() - 1);
    for (QCheckBox* box : weekdays_)
        box->setChecked(false);
    // Without a row the save adds a reminder; OpenToModify sets the number after this call.
    row_.reset();
    showMode(0);
}

// Birthday shares the yearly page: position 4 is cut to 3 for the page but keeps its own title.
// The test for it also keeps the caption array from being read past its four entries. The position
// must not be negative.
void TtxnrForm::showMode(int position)
{
    modes_->setCurrentIndex(std::min(position, kYearlyPosition));
    schedule_->setTitle(position == kBirthdayPosition ? QStringLiteral("生日提醒")
                                                      : QString::fromUtf8(kModeCaptions[position]));
    schedule_->setAccessibleName(schedule_->title());
}

// A birthday reminder can't be chosen by hand: the operator is told so, and both the choice and
// the page fall back to yearly.
void TtxnrForm::modeChosen(int position)
{
    if (position == kBirthdayPosition) {
        Prompter::current().tell(kBirthdayByHandMessage, MessageIcon::Warning);
        position = kYearlyPosition;
        mode_->setCurrentIndex(position);
    }
    showMode(position);
}

// The text, without blanks at its ends, is looked for in card number and name alike, and the
// filter is set once the list is open.
void TtxnrForm::searchMembers()
{
    members_->Open();
    DM().ADODS_txhy.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, search_->text().trimmed());
    adjustSize();
}

// With a fixed member there is nothing to search, so the focus starts on the mode instead of the
// search field.
void TtxnrForm::OpenToAdd(const std::optional<Member>& fixed, AfterSave afterSave)
{
    reset(fixed);
    afterSave_ = std::move(afterSave);
    (fixed ? static_cast<QWidget*>(mode_) : search_)->setFocus();
    exec();
}

void TtxnrForm::OpenToModify(const View& list, const std::optional<Member>& fixed, AfterSave afterSave)
{
    if (!list.hasRows())
        return;
    // Reset comes first, so the schedule pages of the other modes hold today's defaults if the
    // operator switches mode.
    reset(fixed);
    afterSave_ = std::move(afterSave);
    const auto value = [&list](const char* column) { return TextOf(list.currentValue(QString::fromUtf8(column))); };
    // A fixed member's card and name take precedence over those in the row.
    if (!fixed) {
        card_->setText(value("会员卡号"));
        name_->setText(value("会员姓名"));
    }
    content_->setText(value("提醒内容"));
    result_->setText(value("联系结果"));
    // Any text that doesn't begin with 2, an empty one included, counts as not contacted.
    state_->setCurrentIndex(value("提醒状态").startsWith(u'2') ? 1 : 0);
    const QString format = value("提醒格式");
    const ReminderMode mode = ModeOf(value("提醒方式"));
    const std::optional<EventSchedule> schedule = ReadSchedule(value("提醒方式"), format);
    // Mode values are one ahead of the positions: 2 selects position 1, weekly. A value of 0 would
    // give -1 and is raised to 0, the one-time mode.
    mode_->setCurrentIndex(std::max(0, int(mode) - 1));
    // A format that can't be read leaves the defaults from reset in the schedule fields.
    if (schedule) {
        switch (mode) {
        // The one-time date is taken from the 提醒时间 column, not from the schedule that was read.
        case ReminderMode::Once: onceDate_->setText(DateFieldText(DateOf(value("提醒时间")))); break;
        case ReminderMode::Weekly:
            for (int i = 0; i < 7; ++i)
                weekdays_[i]->setChecked(schedule->weekdays[i]);
            break;
        case ReminderMode::Monthly: monthDay_->setCurrentIndex(schedule->day - 1); break;
        case ReminderMode::Yearly:
            yearMonth_->setCurrentIndex(schedule->month - 1);
            yearDay_->setCurrentIndex(schedule->day - 1);
            break;
        case ReminderMode::Birthday:
            onceDate_->setText(schedule->month == 0 ? QString()
                                                    : DateFieldText(DayInMonth(CurrentSession().today().year(),
                                                                               schedule->month, schedule->day)));
            mode_->setEnabled(false);
            onceDate_->setEnabled(false);
            break;
        case ReminderMode::None: break;
        }
    }
    // Needed because setting the choice from code doesn't run modeChosen, so the page would stay
    // at the one reset showed.
    showMode(mode_->currentIndex());
    row_ = list.currentValue(QStringLiteral("编号")).toLongLong();
    content_->setFocus();
    exec();
}

// The fields of all schedule pages are collected, shown or not, and the mode text goes with them.
void TtxnrForm::SaveEventReminder()
{
    EventReminderEntry entry;
    entry.card = card_->text();
    entry.name = name_->text();
    entry.state = state_->currentText();
    entry.mode = mode_->currentText();
    entry.onceDate = onceDate_->text();
    for (int i = 0; i < 7; ++i)
        entry.weekdays[i] = weekdays_[i]->isChecked();
    entry.monthDay = monthDay_->currentText();
    entry.yearMonth = yearMonth_->currentText();
    entry.yearDay = yearDay_->currentText();
    entry.content = content_->text();
    entry.result = result_->text();
    const Outcome outcome = ::SaveEventReminder(DM().mainADOC, entry, row_);
    if (!outcome) {
        refuse(outcome, outcome.focus == kOnceDateField ? static_cast<QWidget*>(onceDate_) : search_);
        return;
    }
    // The card is captured by value because entry is local to this call, while the callback may
    // run after it.
    if (afterSave_)
        ReopenAfterCommit([this, card = entry.card] { afterSave_(card); });
    accept();
}

// A search given up halfway leaves the member view open, so it is closed on every way out.
void TtxnrForm::done(int result)
{
    members_->hide();
    DM().ADODS_txhy.Close();
    FormDialog::done(result);
}
