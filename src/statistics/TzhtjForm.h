#pragma once

#include "statistics/StatisticsWindow.h"

#include "statistics/statistics_pages.h"

class QDateEdit;
class QRadioButton;

// "综合统计": the goods lines sold and the recharges made today, this month
// or over chosen days, side by side.
class TzhtjForm : public StatisticsWindow {
    Q_OBJECT
public:
    TzhtjForm();

    // "当日数据" chosen, both dates today and disabled, both lists opened for
    // today; shown modally.
    int Open();
    void RunStatistics();

protected:
    QList<View*> lists() const override;

private:
    ComprehensivePeriod period() const;
    QString rangeText() const;
    void showPeriod();

    QRadioButton* today_;
    QRadioButton* month_;
    QRadioButton* chosen_;
    QDateEdit* from_;
    QDateEdit* to_;
};
