#pragma once

#include "ui/form_dialog.h"

class QComboBox;
class QLineEdit;

// "欢迎使用晴岚汽车俱乐部管理系统": the login window, the principal window of
// the run; closing it ends the program.
class TLoginForm : public FormDialog {
    Q_OBJECT
public:
    TLoginForm();

    void Login();
    QComboBox* operatorList() const { return operators_; }
    QLineEdit* passwordField() const { return password_; }

protected:
    // The operator list keeps its choice; typed keys go to the password.
    // The splash closes here: without a window manager it would stay in view.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QComboBox* operators_;
    QLineEdit* password_;
};
