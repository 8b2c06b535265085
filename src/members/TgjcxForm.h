#pragma once

#include "members/member_search.h"
#include "ui/form_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class View;

// "高级查询": up to eighteen ticked criteria that narrow a list of members
// (the member page's or the SMS window's).
class TgjcxForm final : public FormDialog {
    Q_OBJECT
public:
    TgjcxForm();

    // Resets every criterion, remembers the list to narrow and shows the window modally.
    void OpenAdvancedQuery(View& target);
    // "查询": narrows the list by the ticked criteria and closes the window.
    void RunQuery();

private:
    // The controls of one criterion: its box, the text field or list, and
    // for a comparison or date range the operator list or the second date.
    struct Row {
        QCheckBox* box = nullptr;
        QLineEdit* text = nullptr;
        QComboBox* choice = nullptr;
        QComboBox* comparison = nullptr;
        QLineEdit* to = nullptr;
        QList<QWidget*> inputs() const;
    };
    void reset();
    MemberCriteria criteria() const;
    QWidget* fieldNamed(const QString& accessibleName) const;

    QList<Row> rows_;
    View* target_ = nullptr;
};

// Opens the advanced query for a list of members.
void OpenAdvancedQuery(View& target);
