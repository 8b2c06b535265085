/*
 * Edits one employee in a modal window. OpenToAdd and OpenToModify fill the fields and call open,
 * which keeps the key in row_ and runs the dialog. Save passes fields and key to SaveEmployee,
 * then reopens the shared list and closes the window.
 */
#include "staff/TygszForm.h"

#include "staff/employees.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <climits>

TygszForm::TygszForm() : FormDialog(QStringLiteral("TygszForm"), QStringLiteral("员工设置"))
{
    auto* fields = new QFormLayout;
    // Pointers to the member pointers let the loop create each field and store it in its member.
    const std::pair<QLineEdit**, const char*> rows[] = {
        {&name_, "员工姓名："}, {&duty_, "所任职务："}, {&phone_, "联系电话："},
        {&address_, "联系地址："}, {&remark_, "备    注："},
    };
    for (auto [field, label] : rows) {
        *field = new QLineEdit;
        AddLabeledField(fields, QString::fromUtf8(label), *field);
    }
    name_->setObjectName(kEmployeeNameField);
    for (QLineEdit* field : {name_, duty_, phone_, address_, remark_})
        MarkFreeText(field);

    layOut({fields}, [this] { Save(); }, 380);

    EnterMovesFocus(this);
}

void TygszForm::OpenToAdd()
{
    for (QLineEdit* field : {name_, duty_, phone_, address_, remark_})
        field->clear();
    open(std::nullopt);
}

void TygszForm::OpenToModify()
{
    const View& list = DM().ADODS_ygxx;
    if (!list.hasRows())
        return;
    const std::pair<QLineEdit*, const char*> columns[] = {
        {name_, "员工姓名"}, {duty_, "职务"}, {phone_, "联系电话"}, {address_, "联系地址"}, {remark_, "备注"},
    };
    for (auto [field, column] : columns)
        field->setText(list.currentValue(QString::fromUtf8(column)).toString());
    open(list.currentValue(QStringLiteral("编号")).toLongLong());
}

void TygszForm::open(std::optional<qint64> row)
{
    row_ = row;
    // SaveEmployee does not write the name on a change, so it is locked and the focus starts on
    // the duty. It is set at each opening, as either mode may come after the other.
    name_->setReadOnly(row.has_value());
    (row ? duty_ : name_)->setFocus();
    exec();
}

void TygszForm::Save()
{
    const EmployeeFields fields{name_->text(), duty_->text(), phone_->text(), address_->text(), remark_->text()};
    const Outcome outcome = SaveEmployee(DM().mainADOC, fields, row_);
    // After a refusal the window stays open with the typed values and row_ unchanged, so saving
    // can be tried again.
    if (!outcome) {
        refuse(outcome, name_);
        return;
    }
    View& list = DM().ADODS_ygxx;
    // Read before the list is reopened, so a change can return to the row it came from.
    const int current = row_ ? list.currentRow() : INT_MAX; // a new employee is the last row
    ReopenAfterCommit(list, current);
    accept();
}
