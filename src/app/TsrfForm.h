#pragma once

#include "ui/form_dialog.h"

class QComboBox;

// "设置输入法": the input method that the free-text fields switch on from the next start.
class TsrfForm : public FormDialog {
    Q_OBJECT
public:
    TsrfForm();

    void Open();
    void Save();

private:
    QComboBox* methods_;
};
