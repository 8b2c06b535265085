#pragma once

#include "ui/form_dialog.h"

class QComboBox;
class QLineEdit;

// "换班登录": another operator takes over the running program.
class TreloginForm : public FormDialog {
    Q_OBJECT
public:
    TreloginForm();

    // Fills the list, empties the password and shows the window modally.
    void Open();
    void Relogin();

private:
    QComboBox* operators_;
    QLineEdit* password_;
};
