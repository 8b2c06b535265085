#pragma once

#include "sales/commission.h"
#include "ui/form_dialog.h"

#include <optional>

class DataGrid;
class QLabel;
class QPushButton;

// "员工提成": which employees share the commission of a line just added to
// a bill, and how much each takes.
class TygtcForm : public FormDialog {
    Q_OBJECT
public:
    TygtcForm();

    // Starts the split of the line with every employee available, modally;
    // on "确定" the split is kept with the bill line and the employee names
    // are returned, each followed by ";". Closed otherwise, the line has no
    // commission.
    std::optional<QString> Collect(const CommissionRequest& request);
    void AddShare();
    void RemoveShare();
    void Confirm();

private:
    void showShares();

    QLabel* number_;
    QLabel* name_;
    QLabel* price_;
    QLabel* quantity_;
    DataGrid* available_;
    DataGrid* shared_;
    QPushButton* add_;
    QPushButton* confirm_;
    LineCommission commission_;
    QString names_;
};

// The commission dialog for a line just added, when its goods carry a commission.
void CollectLineCommission(const LineEntry& entry);
