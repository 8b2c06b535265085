#pragma once

#include "ui/form_dialog.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QTabWidget;
class QTimer;
class View;

// "每日提醒": whom to contact today, shown once at login: today's expiry
// reminders and the day's event and low-balance reminders.
class TmrtxForm final : public FormDialog {
    Q_OBJECT
public:
    TmrtxForm();

    // Shows the two lists, already open, modally; the expiry page first
    // unless it has no row.
    void ShowDailyReminderWindow();
    // The SMS window that "短信" opens with the numbers of the page shown.
    using SmsSender = std::function<void(const QStringList& numbers)>;
    void setSmsSender(SmsSender sender) { smsSender_ = std::move(sender); }
    // The non-empty telephone numbers of the page shown, in list order.
    QStringList phoneNumbersShown() const;

    void done(int result) override;

private:
    // "导出": the list of the page shown as a CSV file the operator names.
    void exportShownList();
    void closeSavingSwitch();

    QTabWidget* pages_;
    QCheckBox* showAtStart_;
    QLabel* picture_;
    QTimer* blink_;
    SmsSender smsSender_;
};

// The login's reminder step: makes the day's reminder rows and, when there
// is anything to contact today, shows the daily reminder window; returns
// when it is closed. Switched off, it does nothing.
void GenerateDailyReminders();
