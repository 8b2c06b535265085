#pragma once

#include <QGroupBox>

class QCheckBox;
class QLineEdit;

// "提醒设置：" of the main window's other-settings page: which reminders the
// daily reminder window shows at login, and their advance days and threshold.
class ReminderSettingsGroup final : public QGroupBox {
    Q_OBJECT
public:
    explicit ReminderSettingsGroup(QWidget* parent = nullptr);

    // Reads the settings row into the controls (once, when the main window is made).
    void LoadReminderSettings();
    // "确定": stores the controls' settings.
    void SaveReminderSettings();

private:
    QCheckBox* birthdays_;
    QLineEdit* advanceDays_;
    QCheckBox* lowBalance_;
    QLineEdit* threshold_;
    QCheckBox* daily_;
};
