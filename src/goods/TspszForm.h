#pragma once

#include "goods/goods_catalogue.h"
#include "ui/form_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class View;

// "商品信息设置": a goods item or service of the catalogue is added or changed.
class TspszForm : public FormDialog {
    Q_OBJECT
public:
    TspszForm();

    // Empty fields with the proposed code, for a new item; shown modally.
    int OpenToAdd();
    // The fields of the list's current item, for changing it; the code and
    // the stock stay as they are. Shown modally.
    int OpenToModify(const View& goods);
    void Save();

private:
    void fillCategories();
    void chooseCommission(CommissionKind kind);
    // The commission's caption and unit for the chosen kind.
    void showCommissionKind();
    void toggleHelp();

    GoodsMode mode_ = GoodsMode::Add;
    QString code_; // the item being changed

    QComboBox* category_;
    QLineEdit* codeField_;
    QLineEdit* name_;
    QLineEdit* barcode_;
    QLineEdit* unit_;
    QLineEdit* modelType_;
    QLineEdit* salePrice_;
    QLineEdit* purchasePrice_;
    QLineEdit* quantity_;
    QLineEdit* lowestDiscount_;
    QRadioButton* byPercentage_;
    QRadioButton* byAmount_;
    QLabel* commissionLabel_;
    QLineEdit* commission_;
    QLabel* commissionUnit_;
    QPushButton* helpButton_;
    QLabel* help_;
};
