#pragma once

#include "points/points_goods_tree.h"
#include "points/points_settings.h"
#include "ui/main_page.h"

#include <optional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Page 7 of the main window, "积分设置": how members earn points ("普通商品积分")
// and the goods that earn a fixed number of points per piece instead
// ("特殊积分商品（已选的商品按消费的件数积分）"), picked from the goods list or tree.
class PointsSettingsPage final : public MainPage {
    Q_OBJECT
public:
    explicit PointsSettingsPage(QWidget* parent = nullptr);

    void ReloadViews() override;
    void LoadStartupSettings() override;

    // "保存", "增加", "删除" and "查找".
    void SavePointsSettings();
    void AddSpecialPointsGoods();
    void DeleteSpecialPointsGoods();
    void FindGoodsForPoints();

    // The goods the next "增加" appends; empty until the operator picks one.
    const PointsGoodsCandidate& candidate() const { return candidate_; }

private:
    QWidget* buildSettingsGroup();
    QWidget* buildSpecialGoodsGroup();
    QWidget* buildGoodsList();
    void showSettings(const PointsSettings& settings);
    void buildGoodsTree();
    void showGoodsTree();
    void showEvent(QShowEvent* event) override;
    void takeCandidateFromList(int row);
    // False for a category or the root: only goods nodes are candidates.
    bool takeCandidateFromNode(QTreeWidgetItem* node);
    void refuse(const Outcome& outcome);

    QCheckBox* enabled_;
    QLineEdit* yuanPerPoint_;
    QLineEdit* threshold_;
    QComboBox* rule_;
    QCheckBox* carryRemainder_;
    QCheckBox* referralReward_;
    QLineEdit* referralPoints_;

    DataGrid* chosenGoods_;
    DataGrid* goodsList_;
    QTreeWidget* goodsTree_;
    QTabWidget* goodsPages_;
    QLineEdit* search_;
    QLineEdit* pointsPerPiece_;

    PointsGoodsCandidate candidate_;
    // The goods read at start-up, made into tree nodes when the page is first shown.
    std::optional<QList<PointsGoodsCategory>> pendingTree_;
};
