#pragma once

#include "ui/form_dialog.h"

class QLineEdit;

// "操作人员": a new operator with his password; all his rights start refused.
class TgzrysingleForm : public FormDialog {
    Q_OBJECT
public:
    TgzrysingleForm();

    // Empties the fields and shows the window modally.
    int Open();
    void Confirm();

private:
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
};
