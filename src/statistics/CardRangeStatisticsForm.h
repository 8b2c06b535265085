#pragma once

#include "statistics/StatisticsWindow.h"

#include "reports/statistics_layouts.h"

class QLineEdit;

// A statistics window of one list over a day range, narrowed to the rows
// whose card number or member name holds the typed text: the recharges and
// the gift exchanges.
class CardRangeStatisticsForm : public StatisticsWindow {
    Q_OBJECT
public:
    // Both dates today, no card text, the list opened for today; shown modally.
    int Open();

protected:
    CardRangeStatisticsForm(const QString& className, const QString& caption, View& list, StatisticsLayout layout,
                            const QString& rangeLabel);
    QList<View*> lists() const override;

private:
    View& list_;
    StatisticsPage* page_;
    QLineEdit* card_;
};

// "会员充值统计": the stored-value recharges of a day range.
class ThycztjForm : public CardRangeStatisticsForm {
    Q_OBJECT
public:
    ThycztjForm();
};

// "兑换商品统计": the gift exchanges of a day range.
class TdhsptjForm : public CardRangeStatisticsForm {
    Q_OBJECT
public:
    TdhsptjForm();
};
