#pragma once

#include "sales/bill_lines.h"
#include "ui/form_dialog.h"

#include <optional>

class DataGrid;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "选择消费商品": picks goods for the open bill from the goods list or the
// category tree, with a quantity or at a custom price.
class TxzxfspForm : public FormDialog {
    Q_OBJECT
public:
    TxzxfspForm();

    // Shows the goods, the bill's lines and its totals, modally, until "返回".
    void Open(OpenBill& bill);
    void AddLine();
    void DeleteLine();
    // The custom-price window for the current goods.
    void AddLineAtCustomPrice();

signals:
    // After a line was added or removed: the bill window shows the new totals.
    void billChanged();

protected:
    void done(int result) override;

private:
    void chooseRow(int row);
    void chooseLeaf(QTreeWidgetItem* item);
    void buildTree();
    void afterLineChange(const std::optional<LineEntry>& entry);
    void showTotals();

    QTabWidget* tabs_;
    QLineEdit* filter_;
    DataGrid* goods_;
    QTreeWidget* tree_;
    DataGrid* lines_;
    QLineEdit* quantityTotal_;
    QLineEdit* amountTotal_;
    QLineEdit* quantity_;
    OpenBill* bill_ = nullptr;
    std::optional<ChosenGoods> current_;
    bool treeBuilt_ = false;
};
