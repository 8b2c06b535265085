#pragma once

#include "ui/main_page.h"

class ListGroup;

// Page 8 of the main window: "员工信息列表", the employees who earn commission.
class EmployeePage final : public MainPage {
    Q_OBJECT
public:
    explicit EmployeePage(QWidget* parent = nullptr);

    void ReloadViews() override;

    void AddEmployee();
    void ModifyEmployee();
    void RemoveEmployee();

private:
    ListGroup* employees_;
};
