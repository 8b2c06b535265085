#pragma once

#include "ui/form_dialog.h"

#include <optional>

class PickList;
class QLabel;
class QLineEdit;
class QPushButton;

// "计次续费": one purchase line of counted uses on the working list
// [临时计次充值], for the counted recharge and for a member being added.
class TjcxfForm : public FormDialog {
    Q_OBJECT
public:
    TjcxfForm();

    // An empty line with the service search; shows the window modally.
    void OpenToAdd();
    // The current line of the working list, without the service search;
    // nothing on a closed or empty list.
    void OpenToModify();
    void Save();

private:
    void open(std::optional<int> position);

    QLineEdit* serviceCode_;
    QLabel* serviceName_;
    QPushButton* search_;
    PickList* services_;
    QLineEdit* uses_;
    QLineEdit* amount_;
    std::optional<int> position_; // the line being changed; none when adding
};

// "添加", "修改" and "删除" of a working list of counted lines: what the
// member window's counted page and the counted recharge both offer.
void AddCountedLine();
void ModifyCountedLine();
void RemoveCountedLine();
