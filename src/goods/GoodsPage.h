#pragma once

#include "ui/main_page.h"

class ListGroup;
class QComboBox;
class QLineEdit;

// Page 5 of the main window, the goods settings: the goods categories, the
// exchange gifts and the goods catalogue with its filter and stock booking.
class GoodsPage final : public MainPage {
    Q_OBJECT
public:
    explicit GoodsPage(QWidget* parent = nullptr);

    // Opens the category, gift and goods lists with their layouts.
    void ReloadViews() override;
    // Fills the category filter ("所有类别" and every category) and clears the
    // name filter.
    void LoadStartupSettings() override;

    void AddCategory();
    void ModifyCategory();
    void RemoveCategory();
    void AddGift();
    void ModifyGift();
    void RemoveGift();
    void AddGoods();
    void ModifyGoods();
    void RemoveGoods();
    void BookStock();

    ListGroup* categories() const { return categories_; }
    ListGroup* gifts() const { return gifts_; }
    ListGroup* goods() const { return goods_; }

private:
    void filterGoods();

    ListGroup* categories_;
    ListGroup* gifts_;
    ListGroup* goods_;
    QComboBox* categoryFilter_;
    QLineEdit* nameFilter_;
};
