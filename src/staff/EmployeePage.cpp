/*
 * Shows the employee list in a grid and starts adding, changing and deleting. The constructor ties
 * the grid to the shared View of DM(), and ReloadViews opens it. Adding and changing go through
 * TygszForm, deleting through DeleteCurrentRow; the View's current row is the employee changed or
 * deleted.
 */
#include "staff/EmployeePage.h"

#include "staff/TygszForm.h"
#include "staff/employees.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/list_deletion.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QHeaderView>
#include <QVBoxLayout>

EmployeePage::EmployeePage(QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("EmployeePage"));
    employees_ = new ListGroup(QStringLiteral("员工信息列表"), &DM().ADODS_ygxx);
    employees_->grid()->setObjectName(QStringLiteral("employeeGrid"));
    employees_->grid()->horizontalHeader()->setStretchLastSection(true);
    employees_->addEditButtons([this] { AddEmployee(); }, [this] { ModifyEmployee(); }, [this] { RemoveEmployee(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(employees_);
}

void EmployeePage::ReloadViews()
{
    View& list = DM().ADODS_ygxx;
    // Hidden from the operator only: RemoveEmployee and TygszForm still read this key from the
    // current row.
    list.setHiddenColumns({QStringLiteral("编号")});
    const std::pair<const char*, int> widths[] = {{"员工姓名", 100}, {"职务", 100}, {"联系电话", 130}, {"联系地址", 240}};
    for (auto [column, width] : widths)
        list.setColumnWidth(QString::fromUtf8(column), width);
    list.Open();
}

void EmployeePage::AddEmployee()
{
    Window<TygszForm>().OpenToAdd();
}

void EmployeePage::ModifyEmployee()
{
    Window<TygszForm>().OpenToModify();
}

void EmployeePage::RemoveEmployee()
{
    View& list = DM().ADODS_ygxx;
    // DeleteEmployee gets the question as a function and asks it just before its delete statement;
    // after a "no" the callback returns done() as well.
    DeleteCurrentRow(list, [&list] {
        ::DeleteEmployee(DM().mainADOC, list.currentValue(QStringLiteral("编号")).toLongLong(), [] { return ConfirmDeletion(); });
        return Outcome::done();
    });
}
