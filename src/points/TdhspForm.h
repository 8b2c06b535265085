#pragma once

#include "ui/form_dialog.h"

#include <optional>

class QLineEdit;
class View;

// "兑换商品设置": a gift of the exchange catalogue is added or its name, stock
// and points changed; its code stays once saved.
class TdhspForm : public FormDialog {
    Q_OBJECT
public:
    TdhspForm();

    // Empty fields with the code editable, for a new gift; shown modally.
    int OpenToAdd();
    // The fields of the catalogue's current gift, the code locked; shown modally.
    int OpenToModify(const View& gifts);
    void Save();

private:
    std::optional<qint64> key_;
    QString code_; // the gift being changed
    QLineEdit* codeField_;
    QLineEdit* name_;
    QLineEdit* stock_;
    QLineEdit* points_;
};
