#pragma once

#include "ui/form_dialog.h"

class QComboBox;
class QLineEdit;

// "提醒内容过滤": lists on the event reminder page the reminders that fall
// due at least once in a day range, by contact state and mode.
class TtxnrglForm final : public FormDialog {
    Q_OBJECT
public:
    TtxnrglForm();

    // Both dates today, both choices "全部"; shows modally.
    void Open();
    // "确定": rebuilds the page's list and closes.
    void Filter();

private:
    QLineEdit* from_;
    QLineEdit* to_;
    QComboBox* state_;
    QComboBox* mode_;
};
