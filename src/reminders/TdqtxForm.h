#pragma once

#include "ui/form_dialog.h"

class QLineEdit;
class QRadioButton;

// "到期提醒查看": the expiry reminders due today or within a number of days,
// narrowed by card number or name, and printed.
class TdqtxForm final : public FormDialog {
    Q_OBJECT
public:
    TdqtxForm();

    // Today's reminders, days field 0 and disabled, no search; shows modally.
    void Open();
    // "查看": the reminders due from today through today + the days.
    void ShowReminders();
    // "打印": the shown rows through the print preview.
    void PrintReminders();

    void done(int result) override;

private:
    QRadioButton* today_;
    QRadioButton* within_;
    QLineEdit* days_;
    QLineEdit* search_;
};
