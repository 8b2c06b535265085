#pragma once

#include "ui/form_dialog.h"

class LineCommission;
class QLabel;
class QLineEdit;

// "多员工提成设置": the share of a line's commission one employee takes.
class TtcszForm : public FormDialog {
    Q_OBJECT
public:
    TtcszForm();

    // Proposes the whole remaining share for the employee, modally; true
    // once "确定" gave the share.
    bool Open(LineCommission& commission, const QString& employee);
    void Confirm();

private:
    QLabel* message_;
    QLabel* shareLabel_;
    QLineEdit* share_;
    QLabel* unit_;
    LineCommission* commission_ = nullptr;
    QString employee_;
};
