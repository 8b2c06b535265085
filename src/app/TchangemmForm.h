#pragma once

#include "ui/form_dialog.h"

class QLineEdit;

// "更改密码": the current operator changes his password.
class TchangemmForm : public FormDialog {
    Q_OBJECT
public:
    TchangemmForm();

    // Empties the fields and shows the window modally for the current operator.
    void Open();
    void Confirm();

private:
    QString operator_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* confirmation_;
};
