#pragma once

#include "ui/form_dialog.h"

class QLineEdit;

// "公司信息设置": the shop's own data, which names it in the title and on receipts.
class TuserinfoForm : public FormDialog {
    Q_OBJECT
public:
    TuserinfoForm();

    // Reads the shop's data into the fields and shows the window modally.
    void Open();
    void Save();

private:
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* email_;
    QLineEdit* website_;
    QLineEdit* address_;
};
