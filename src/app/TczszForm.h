#pragma once

#include "ui/form_dialog.h"

class DataGrid;

// "操作人员权限设置": operators are added and deleted and their rights
// switched on and off.
class TczszForm : public FormDialog {
    Q_OBJECT
public:
    TczszForm();

    // Opens both lists for the first operator and shows the window modally.
    void Open();
    void AddOperator();
    void DeleteOperator();
    void SelectOperator();
    void ToggleRight(int column);

    DataGrid* operatorGrid() const { return operators_; }
    DataGrid* rightsGrid() const { return rights_; }

private:
    // Shows the rights of the operator list's current row (none when empty).
    void showRightsOfCurrentOperator();

    DataGrid* operators_;
    DataGrid* rights_;
};
