#pragma once

#include "ui/main_page.h"

class ListGroup;

// Page 4 of the main window: the card levels ("会员等级设置") and the
// discount schemes ("优惠方式设置") with their add, modify and delete buttons.
class CardSettingsPage final : public MainPage {
    Q_OBJECT
public:
    explicit CardSettingsPage(QWidget* parent = nullptr);

    void ReloadViews() override;

    void AddLevel();
    void ModifyLevel();
    void RemoveLevel();
    void AddScheme();
    void ModifyScheme();
    void RemoveScheme();

private:
    ListGroup* levels_;
    ListGroup* schemes_;
};
