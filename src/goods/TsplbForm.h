#pragma once

#include "ui/form_dialog.h"

#include <optional>

class QLineEdit;

// "商品类别设置": a goods category is added or its number and name changed.
class TsplbForm : public FormDialog {
    Q_OBJECT
public:
    TsplbForm();

    // Empty fields, for a new category; shown modally.
    int OpenToAdd();
    // The fields of the category with this key, for changing it; shown modally.
    int OpenToModify(qint64 key, const QString& number, const QString& name);
    void Save();

private:
    int openWith(std::optional<qint64> key, const QString& number, const QString& name);

    std::optional<qint64> key_;
    QLineEdit* number_;
    QLineEdit* name_;
};
