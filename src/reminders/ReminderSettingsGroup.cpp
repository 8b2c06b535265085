/*
 * Lays out the reminder settings and moves them between the controls and the database.
 * LoadReminderSettings fills the controls; SaveReminderSettings passes the number fields on as
 * text, and the storing function checks them and answers with an outcome. On a refusal the
 * controls keep what was typed.
 */
#include "reminders/ReminderSettingsGroup.h"

#include "reminders/reminder_settings.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "ui/captioned_widgets.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ReminderSettingsGroup::ReminderSettingsGroup(QWidget* parent) : QGroupBox(QStringLiteral("提醒设置："), parent)
{
    setObjectName(QStringLiteral("ReminderSettingsGroup"));
    setAccessibleName(title());
    birthdays_ = CaptionedBox(QStringLiteral("启用生日提前提醒"));
    // The field gets the name that a refusal carries in its focus, as does the threshold below;
    // SaveReminderSettings compares against it.
    advanceDays_ = NamedField(kAdvanceDaysField);
    DigitsField(advanceDays_);
    lowBalance_ = CaptionedBox(QStringLiteral("会员卡余额不足提醒"));
    threshold_ = NamedField(kBalanceThresholdField);
    DecimalField(threshold_);
    daily_ = CaptionedBox(QStringLiteral("系统运行时显示每日提醒窗口"));
    for (QLineEdit* field : {advanceDays_, threshold_})
        field->setMaximumWidth(80);
    QPushButton* save = CaptionedButton(QStringLiteral("确定"));
    connect(save, &QPushButton::clicked, this, &ReminderSettingsGroup::SaveReminderSettings);

    auto* grid = new QGridLayout(this);
    grid->addWidget(birthdays_, 0, 0);
    AddLabeledField(grid, 0, 1, QStringLiteral("生日提前"), advanceDays_);
    grid->addWidget(new QLabel(QStringLiteral("天提醒")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("（如果要在生日当天提醒就输入提前0天提醒）")), 1, 0, 1, 5);
    grid->addWidget(lowBalance_, 2, 0);
    AddLabeledField(grid, 2, 1, QStringLiteral("可用余额少于"), threshold_);
    grid->addWidget(new QLabel(QStringLiteral("元提醒")), 2, 3);
    grid->addWidget(daily_, 3, 0, 1, 4);
    grid->addWidget(save, 4, 0, Qt::AlignLeft);
    // The boxes, labels, fields and unit texts use columns 0 to 3; the empty column 4 takes the
    // spare width and keeps them together on the left.
    grid->setColumnStretch(4, 1);
}

void ReminderSettingsGroup::LoadReminderSettings()
{
    const ReminderSettings settings = ReadReminderSettings(DM().mainADOC);
    birthdays_->setChecked(settings.birthdays.on);
    advanceDays_->setText(QString::number(settings.birthdays.advanceDays));
    lowBalance_->setChecked(settings.lowBalance);
    threshold_->setText(settings.balanceThreshold.toGeneral());
    daily_->setChecked(settings.daily);
}

void ReminderSettingsGroup::SaveReminderSettings()
{
    // An empty day count is shown and stored as 0, which means a reminder on the birthday itself.
    // The threshold gets no such default and is passed on as it stands.
    if (advanceDays_->text().isEmpty())
        advanceDays_->setText(QStringLiteral("0"));
    // The leading :: is needed: without it the name would find this method, which takes no
    // arguments, instead of the function that stores the settings.
    const Outcome outcome = ::SaveReminderSettings(
        DM().mainADOC, {birthdays_->isChecked(), advanceDays_->text(), lowBalance_->isChecked(), threshold_->text(),
                        daily_->isChecked()});
    if (!outcome) {
        // Only two fields can be typed in, so a refusal that does not name the advance days puts
        // the focus on the threshold.
        Prompter::current().tell(outcome.message, outcome.icon);
        (outcome.focus == kAdvanceDaysField ? advanceDays_ : threshold_)->setFocus();
        return;
    }
    Prompter::current().tell(kSettingsSavedMessage, MessageIcon::Warning);
}
