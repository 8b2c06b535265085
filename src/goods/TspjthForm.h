#pragma once

#include "goods/stock_movements.h"
#include "ui/form_dialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class View;

// "商品进退货": a purchase from the supplier or a return to him is booked for
// the goods item chosen on the goods page.
class TspjthForm : public FormDialog {
    Q_OBJECT
public:
    TspjthForm();

    // Empty quantity and note, kind "商品进货", and the list's current item
    // shown; shown modally.
    int Open(const View& goods);
    void Book();

private:
    // The quantity's caption for the chosen kind.
    void showKind();
    StockKind kind() const;

    QRadioButton* stockIn_;
    QRadioButton* stockReturn_;
    QLabel* quantityLabel_;
    QLineEdit* quantity_;
    QLineEdit* note_;
    QLabel* code_;
    QLabel* name_;
    QLabel* purchasePrice_;
    QLabel* salePrice_;
    QLabel* stock_;
};
