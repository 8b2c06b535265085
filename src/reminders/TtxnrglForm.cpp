/*
 * Asks for a day range, a contact state and a mode, and has the event list rebuilt from them. Open
 * puts every condition back to its default, so an earlier filter isn't remembered. The dialog
 * closes only when both dates can be read and the rebuild succeeds.
 */
#include "reminders/TtxnrglForm.h"

#include "reminders/event_list.h"
#include "reminders/event_reminders.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TtxnrglForm::TtxnrglForm() : FormDialog(QStringLiteral("TtxnrglForm"), QStringLiteral("提醒内容过滤"))
{
    from_ = NamedField(QStringLiteral("filterFrom"));
    to_ = NamedField(QStringLiteral("filterTo"));
    state_ = new QComboBox;
    // The position, not the text, is passed to the query, as for the modes below: 0 is "全部" and
    // "已联系" is 2. Reordering the items would change what is filtered.
    state_->addItems({QStringLiteral("全部"), QStringLiteral("未联系"), QStringLiteral("已联系")});
    mode_ = new QComboBox;
    mode_->addItems({QStringLiteral("全部"), QStringLiteral("一次性"), QStringLiteral("每周"), QStringLiteral("每月"),
                     QStringLiteral("每年"), QStringLiteral("生日提醒")});
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("起始日期："), from_);
    AddLabeledField(fields, QStringLiteral("截止日期："), to_);
    AddLabeledField(fields, QStringLiteral("提醒状态："), state_);
    AddLabeledField(fields, QStringLiteral("提醒方式："), mode_);
    layOut({new QLabel(QStringLiteral("请选择要查询的条件")), fields}, [this] { Filter(); }, 320);
    EnterMovesFocus(this);
}

void TtxnrglForm::Open()
{
    const QString today = CurrentSession().today().toString(QStringLiteral("yyyy-MM-dd"));
    from_->setText(today);
    to_->setText(today);
    state_->setCurrentIndex(0);
    mode_->setCurrentIndex(0);
    from_->setFocus();
    exec();
}

void TtxnrglForm::Filter()
{
    const std::optional<QDate> from = TypedDate(from_->text());
    const std::optional<QDate> to = TypedDate(to_->text());
    // One date is refused at a time, the start date first: if both are unreadable, the message and
    // the focus go to the start.
    if (!from || !to) {
        refuse(Outcome::refused(NotADateMessage(from ? to_->text() : from_->text())), from ? to_ : from_);
        return;
    }
    // When the rebuild reports failure the dialog stays open with its conditions.
    if (!RebuildEventList([&](QStringList& skipped) {
            return BuildFilteredEventReminderView(DM().mainADOC, {*from, *to, state_->currentIndex(), mode_->currentIndex()},
                                                  skipped);
        }))
        return;
    accept();
}
