#pragma once

#include "ui/form_dialog.h"

#include <optional>

class QLineEdit;

// "员工设置": an employee's name, duty and contact data.
class TygszForm : public FormDialog {
    Q_OBJECT
public:
    TygszForm();

    // Empty fields; shows the window modally.
    void OpenToAdd();
    // The current row of the employee list, its name read-only: nothing on a
    // closed or empty list; shows the window modally.
    void OpenToModify();
    void Save();

private:
    void open(std::optional<qint64> row);

    QLineEdit* name_;
    QLineEdit* duty_;
    QLineEdit* phone_;
    QLineEdit* address_;
    QLineEdit* remark_;
    std::optional<qint64> row_; // the 编号 being changed; none when adding
};
