#pragma once

#include "statistics/StatisticsWindow.h"

class QLineEdit;

// "员工提成统计": what each employee served and earned in commission over a
// day range, and the commission lines of the employee chosen in the summary.
class TygtctjForm : public StatisticsWindow {
    Q_OBJECT
public:
    TygtctjForm();

    // Both dates today, no name, both scratch tables emptied and their lists
    // opened empty; shown modally.
    int Open();

protected:
    QList<View*> lists() const override;

private:
    StatisticsPage* page_;
    QLineEdit* employee_;
};
