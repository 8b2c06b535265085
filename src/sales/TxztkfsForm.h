#pragma once

#include "sales/refund_method.h"
#include "ui/form_dialog.h"

class QRadioButton;

// "选择退款方式": whether a return or a deleted consumption is paid back in
// cash or onto the stored-value card.
class TxztkfsForm : public FormDialog, public RefundMethodChooser {
    Q_OBJECT
public:
    TxztkfsForm();

    // Opens with "现金" chosen, modally: the method on "确定", nothing on "取消".
    std::optional<RefundMethod> choose() override;

private:
    QRadioButton* cash_;
    QRadioButton* card_;
};
