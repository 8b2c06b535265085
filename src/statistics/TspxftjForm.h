#pragma once

#include "statistics/StatisticsWindow.h"

class GoodsStatisticsPage;

// "商品消费统计": the goods sold in a day range, summed per goods item and line by line.
class TspxftjForm : public StatisticsWindow {
    Q_OBJECT
public:
    TspxftjForm();

    // Both category boxes on "所有类别", all dates today, both names empty,
    // both lists opened for today; shown modally.
    int Open();

protected:
    QList<View*> lists() const override;

private:
    GoodsStatisticsPage* summary_;
    GoodsStatisticsPage* lines_;
};
