#pragma once

#include "members/discount_schemes.h"
#include "ui/form_dialog.h"

class QComboBox;
class QLineEdit;
class QStackedWidget;

// "优惠方式设置": a discount scheme's code, name, kind and its amounts.
class TyhfsForm : public FormDialog {
    Q_OBJECT
public:
    TyhfsForm();

    // Empty code and name, the first kind with multiplier 1; shows the window modally.
    void OpenToAdd();
    // The current row of the scheme list, its code and name read-only:
    // nothing on a closed or empty list, a refusal for "不优惠"; shows the window modally.
    void OpenToModify();
    void Save();

private:
    // Code and name (read-only for a change), multiplier 1, step and cash 0.
    void reset(SchemeSave mode, const QString& code, const QString& name);
    SchemeKind kind() const;

    QLineEdit* code_;
    QLineEdit* name_;
    QComboBox* kind_;
    QStackedWidget* amounts_; // the amounts of the chosen kind; the others hidden
    QLineEdit* multiplier_;
    QLineEdit* step_;
    QLineEdit* cash_;
    SchemeSave mode_ = SchemeSave::Add;
};
