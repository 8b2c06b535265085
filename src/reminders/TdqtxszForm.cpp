/*
 * Edits one expiry reminder in a modal dialog. Open reads the stored row or fills in defaults and
 * keeps the card, row and callback that SaveExpiryReminder later uses; a refused save leaves the
 * dialog up with what was typed. A second editor in a hidden panel maintains the shop's event
 * names through the shared view ADODS_sjmc, which is opened when the panel is shown and closed
 * when it is hidden. Name changes are written by their own buttons, apart from the reminder, and
 * each one refills the name choice.
 */
#include "reminders/TdqtxszForm.h"

#include "reminders/expiry_reminders.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/captioned_widgets.h"
#include "ui/data_grid.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

TdqtxszForm::TdqtxszForm() : FormDialog(QStringLiteral("TdqtxszForm"), QStringLiteral("到期提醒设置"))
{
    eventName_ = new QComboBox;
    eventName_->setObjectName(kEventNameField);
    auto* panelButton = new QToolButton;
    panelButton->setText(QStringLiteral("…"));
    panelButton->setToolTip(QStringLiteral("设置提醒内容"));
    panelButton->setAccessibleName(QStringLiteral("设置提醒内容"));
    connect(panelButton, &QToolButton::clicked, this, &TdqtxszForm::ToggleEventNamePanel);
    auto* nameBox = new QWidget;
    auto* nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(eventName_, 1);
    nameRow->addWidget(panelButton);
    dueDate_ = NamedField(kDueDateField);
    dueDate_->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    remark_ = NamedField(QStringLiteral("remark"));
    MarkFreeText(remark_);

    auto* fields = new QFormLayout;
    NameAfterLabel(AddLabeledField(fields, QStringLiteral("事件名称："), nameBox), eventName_);
    AddLabeledField(fields, QStringLiteral("到期时间："), dueDate_);
    AddLabeledField(fields, QStringLiteral("备    注："), remark_);

    panel_ = buildEventNamePanel();
    // The panel must exist before this call, which places it under the fields. The explicit hide
    // that follows keeps it from appearing with the dialog when the dialog is shown.
    layOut({fields, panel_}, [this] { SaveExpiryReminder(); }, 400);
    panel_->hide();
    EnterMovesFocus(this);
}

QWidget* TdqtxszForm::buildEventNamePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("eventNamePanel"));
    View& list = DM().ADODS_sjmc;
    // Hidden from the operator only: changing and removing a name still read 编号 from the current
    // row.
    list.setHiddenColumns({QStringLiteral("编号")});
    names_ = new DataGrid;
    names_->setObjectName(QStringLiteral("eventNameGrid"));
    names_->setView(&list);
    names_->setMinimumHeight(140);
    connect(names_, &DataGrid::cellDoubleClicked, this, [this] { takeEventName(); });
    typedName_ = NamedField(QStringLiteral("typedEventName"));
    MarkFreeText(typedName_);
    auto* typed = new QFormLayout;
    AddLabeledField(typed, QStringLiteral("名称："), typedName_);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"增加", [this] { saveEventName(true); }}, {"修改", [this] { saveEventName(false); }},
        {"删除", [this] { removeEventName(); }},   {"选用", [this] { takeEventName(); }},
        {"关闭", [this] { hideEventNamePanel(); }},
    };
    for (const auto& [caption, action] : actions) {
        QPushButton* button = CaptionedButton(QString::fromUtf8(caption));
        // The connection keeps its own copy of the function, so the handlers outlive the local
        // array.
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(names_);
    layout->addLayout(typed);
    layout->addLayout(buttons);
    // The typed name follows the grid's row, so "修改" starts from the name it changes; a row of -1
    // or an empty list clears the field. With the field as context, the connection ends when the
    // field is destroyed, even if the view lives on.
    connect(&list, &View::currentRowChanged, typedName_, [this, &list](int row) {
        typedName_->setText(row >= 0 && list.hasRows() ? list.value(row, QStringLiteral("事件名称")).toString() : QString());
    });
    return panel;
}

void TdqtxszForm::Open(const QString& card, std::optional<qint64> row, std::function<void()> afterCommit)
{
    std::optional<ExpiryReminderEntry> stored;
    // A row that can't be read ends here, before any field or member is touched, and the dialog
    // isn't shown.
    if (row && !(stored = ReadExpiryReminder(DM().mainADOC, *row)))
        return;
    card_ = card;
    row_ = row;
    afterCommit_ = std::move(afterCommit);
    fillEventNames(stored ? stored->eventName : QString());
    dueDate_->setText(stored ? stored->dueDate : CurrentSession().today().toString(QStringLiteral("yyyy-MM-dd")));
    remark_->setText(stored ? stored->remark : QString());
    hideEventNamePanel();
    eventName_->setFocus();
    exec();
}

// The list is rebuilt from the database and the choice found again by its text. Callers may pass
// currentText(), since that is a copy made before the clear. A name no longer listed gives index
// -1 and leaves the choice blank: after "A" is renamed to "B", a selected "A" is deselected.
void TdqtxszForm::fillEventNames(const QString& selected)
{
    eventName_->clear();
    eventName_->addItems(EventNames(DM().mainADOC));
    eventName_->setCurrentIndex(eventName_->findText(selected));
}

void TdqtxszForm::SaveExpiryReminder()
{
    // The :: is needed because this method hides the free function of the same name. An empty row_
    // stands for a new reminder.
    const Outcome outcome = ::SaveExpiryReminder(
        DM().mainADOC, {card_, eventName_->currentText(), dueDate_->text(), remark_->text()}, row_);
    if (!outcome) {
        refuse(outcome, outcome.focus == kDueDateField ? static_cast<QWidget*>(dueDate_) : eventName_);
        return;
    }
    if (afterCommit_)
        ReopenAfterCommit(afterCommit_);
    accept();
}

void TdqtxszForm::ToggleEventNamePanel()
{
    if (panel_->isVisible()) {
        hideEventNamePanel();
        return;
    }
    DM().ADODS_sjmc.Open();
    panel_->show();
    adjustSize();
    names_->setFocus();
}

bool TdqtxszForm::eventNamePanelShown() const
{
    return panel_->isVisible();
}

// A new name carries no row number, while a change takes the 编号 of the current row and does
// nothing on an empty list. After a refusal the typed text stays for correction.
void TdqtxszForm::saveEventName(bool asNew)
{
    View& list = DM().ADODS_sjmc;
    if (!asNew && !list.hasRows())
        return;
    const std::optional<qint64> row = asNew ? std::nullopt : std::optional(list.currentValue(QStringLiteral("编号")).toLongLong());
    const Outcome outcome = SaveEventName(DM().mainADOC, typedName_->text(), row);
    if (!outcome) {
        refuse(outcome, typedName_);
        return;
    }
    ReopenAfterCommit(list, asNew ? std::optional(INT_MAX) : std::nullopt);
    fillEventNames(eventName_->currentText());
}

void TdqtxszForm::removeEventName()
{
    View& list = DM().ADODS_sjmc;
    if (!list.hasRows())
        return;
    DeleteEventName(DM().mainADOC, list.currentValue(QStringLiteral("编号")).toLongLong());
    ReopenAfterCommit(list);
    fillEventNames(eventName_->currentText());
}

// Serves both "选用" and a double click. The name is read before the panel is hidden, because hiding
// closes the view it comes from. With no rows the earlier choice stays, and the panel closes all
// the same.
void TdqtxszForm::takeEventName()
{
    const View& list = DM().ADODS_sjmc;
    if (list.hasRows())
        eventName_->setCurrentIndex(eventName_->findText(list.currentValue(QStringLiteral("事件名称")).toString()));
    hideEventNamePanel();
    eventName_->setFocus();
}

// Also called when the panel is already hidden, by Open and done.
void TdqtxszForm::hideEventNamePanel()
{
    panel_->hide();
    DM().ADODS_sjmc.Close();
    adjustSize();
}

// Accepting, rejecting and closing a QDialog all pass through done, so the names view doesn't stay
// open behind a closed dialog.
void TdqtxszForm::done(int result)
{
    hideEventNamePanel();
    FormDialog::done(result);
}
