/*
 * Shows the reminders that fall due from today up to a number of days ahead, with a search by
 * member, and prints the list. Open resets the conditions, opens the shared list for today and
 * runs the dialog; ShowReminders opens the same list again for the typed conditions, and
 * PrintReminders takes its rows from whatever that list holds. done closes the list when the
 * dialog ends.
 */
#include "reminders/TdqtxForm.h"

#include "reminders/expiry_reminders.h"
#include "reports/statistics_layouts.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "ui/TVelaPreview.h"
#include "ui/captioned_widgets.h"
#include "ui/data_grid.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdqtxForm::TdqtxForm() : FormDialog(QStringLiteral("TdqtxForm"), QStringLiteral("到期提醒查看"))
{
    today_ = CaptionedRadio(QStringLiteral("当天到期提醒"));
    within_ = CaptionedRadio(QStringLiteral("查询"));
    days_ = NamedField(QStringLiteral("daysAhead"));
    DigitsField(days_);
    days_->setMaximumWidth(60);
    search_ = NamedField(QStringLiteral("reminderSearch"));
    // "当天到期提醒" is the same query with 0 days: the field is set to 0 and locked, so ShowReminders
    // can read the days from it without asking which button is chosen.
    connect(today_, &QRadioButton::toggled, this, [this](bool on) {
        days_->setEnabled(!on);
        if (on)
            days_->setText(QStringLiteral("0"));
    });

    auto* conditions = new QGridLayout;
    conditions->addWidget(today_, 0, 0);
    conditions->addWidget(within_, 0, 1);
    conditions->addWidget(days_, 0, 2);
    auto* daysLabel = new QLabel(QStringLiteral("天内到期的提醒"));
    NameAfterLabel(daysLabel, days_);
    conditions->addWidget(daysLabel, 0, 3);
    AddLabeledField(conditions, 1, 0, QStringLiteral("会员卡号或会员姓名："), search_);
    conditions->setColumnStretch(4, 1);

    // The widths are set on the shared list by column name, not on the grid that shows it.
    View& list = DM().ADOQ_dqtx;
    const std::pair<const char*, int> widths[] = {{"提醒名称", 120}, {"联系电话", 110}, {"联系地址", 220}, {"提醒备注", 200}};
    for (auto [column, width] : widths)
        list.setColumnWidth(QString::fromUtf8(column), width);
    auto* grid = new DataGrid;
    grid->setObjectName(QStringLiteral("dueReminderGrid"));
    grid->setView(&list);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"查看", [this] { ShowReminders(); }}, {"打印", [this] { PrintReminders(); }}, {"关闭", [this] { reject(); }}};
    // Each connection keeps its own copy of the function, so the local table may end with the
    // constructor.
    for (const auto& [caption, action] : actions) {
        QPushButton* button = addButton(QString::fromUtf8(caption));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(900, 520);
    EnterMovesFocus(this);
}

void TdqtxForm::Open()
{
    today_->setChecked(true);
    // setChecked emits toggled only when the state changes, so the field is set here directly
    // instead of relying on that signal.
    days_->setText(QStringLiteral("0"));
    days_->setEnabled(false);
    search_->clear();
    const QDate today = CurrentSession().today();
    // The same date at both ends limits the list to today, and the empty text searches for no
    // member in particular. The list is opened before exec, which returns only when the dialog is
    // closed.
    OpenRemindersDueBetween(DM().ADOQ_dqtx, today, today, QString());
    exec();
}

void TdqtxForm::ShowReminders()
{
    // The 0 is written into the field as well, so the operator sees which number was used.
    if (days_->text().isEmpty())
        days_->setText(QStringLiteral("0"));
    const std::optional<int> days = TypedWholeNumber(days_->text());
    // A refusal leaves the list of the last successful query in place.
    if (!days) {
        refuse(Outcome::refused(NotANumberMessage(days_->text())), days_);
        return;
    }
    const QDate today = CurrentSession().today();
    // The days are added to today's date: on the 10th, 3 days give the range from the 10th to the
    // 13th, and 0 days give today alone.
    OpenRemindersDueBetween(DM().ADOQ_dqtx, today, today.addDays(*days), search_->text());
}

void TdqtxForm::PrintReminders()
{
    const View& list = DM().ADOQ_dqtx;
    QList<ReportRecord> rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        ReportRecord record;
        // Values are stored under the column's heading, not its position, so a renamed heading
        // changes the names the report layout receives.
        for (int column = 0; column < list.columnCount(); ++column)
            record.insert(list.headerData(column, Qt::Horizontal).toString(), list.value(row, column));
        rows << record;
    }
    PreviewReport(StatisticsReport(StatisticsLayout::TdqtxreportForm, {{}, {}, CurrentSession().now()}, rows));
}

// Accepting and rejecting a dialog both end in done, so "关闭" and the Esc key pass through here
// too. The list outlives the dialog, so its filter is removed before it is closed and cannot carry
// over to the next opening.
void TdqtxForm::done(int result)
{
    View& list = DM().ADOQ_dqtx;
    list.clearFilter();
    list.Close();
    FormDialog::done(result);
}
