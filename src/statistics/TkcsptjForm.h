#pragma once

#include "statistics/StatisticsWindow.h"

class GoodsStatisticsPage;

// "库存商品统计": the stock of every goods item with its value, and the goods
// in and returns of a day range.
class TkcsptjForm : public StatisticsWindow {
    Q_OBJECT
public:
    TkcsptjForm();

    // Both category boxes on "所有类别", both dates today, both names empty,
    // the stock list (all goods) and today's movements opened; shown modally.
    int Open();

protected:
    QList<View*> lists() const override;

private:
    GoodsStatisticsPage* stock_;
    GoodsStatisticsPage* movements_;
};
