#pragma once

#include "ui/form_dialog.h"

#include <optional>

class QLineEdit;

// "储值卡等级设置": a card level's code, name, discount rates and points range.
class TczkdjForm : public FormDialog {
    Q_OBJECT
public:
    TczkdjForm();

    // Empty fields, full-price rates; shows the window modally.
    void OpenToAdd();
    // The current row of the card level list: nothing on a closed or empty
    // list, a refusal for the walk-in level; shows the window modally.
    void OpenToModify();
    void Save();

private:
    void open(std::optional<qint64> row);

    QLineEdit* code_;
    QLineEdit* name_;
    QLineEdit* serviceRate_;
    QLineEdit* productRate_;
    QLineEdit* rangeStart_;
    QLineEdit* rangeEnd_;
    std::optional<qint64> row_; // the 编号 being changed; none when adding
};
