#pragma once

#include "statistics/StatisticsWindow.h"

class QComboBox;
class QLineEdit;

// "会员消费统计": the consumptions of a day range with their goods, the goods
// lines sold, the members who consumed most, and the bills put on account.
class ThyxftjForm : public StatisticsWindow {
    Q_OBJECT
public:
    ThyxftjForm();

    // Every combo box on its first entry, every date today, every text
    // empty, all four lists opened for today; shown modally.
    int Open();

protected:
    QList<View*> lists() const override;

private:
    StatisticsPage* summary_;
    StatisticsPage* detail_;
    StatisticsPage* ranking_;
    StatisticsPage* onAccount_;
    QComboBox* summaryLevel_;
    QComboBox* summaryOperator_;
    QComboBox* summaryState_;
    QLineEdit* summaryCard_;
    QComboBox* detailLevel_;
    QComboBox* detailOperator_;
    QLineEdit* detailCard_;
    QLineEdit* detailGoods_;
    QComboBox* rankingLevel_;
    QLineEdit* rankingCard_;
    QLineEdit* onAccountCard_;
};
