#pragma once

#include "statistics/StatisticsWindow.h"

class QChart;
class QComboBox;
class QLineEdit;

// "会员情况统计": the member list with its filters, and a bar chart of all
// members by card level, birth year, discount scheme or work unit.
class ThyqktjForm : public StatisticsWindow {
    Q_OBJECT
public:
    ThyqktjForm();

    // The combo boxes filled and on their first entries, the fields empty,
    // all members listed without narrowing, the table page shown; modally.
    int Open();
    // "统计" of the chart page.
    void BuildChart();
    QChart* chart() const { return chart_; }

    void done(int result) override;

protected:
    QList<View*> lists() const override;

private:
    QWidget* chartPage();

    StatisticsPage* table_;
    QComboBox* level_;
    QComboBox* scheme_;
    QLineEdit* joinedFrom_;
    QLineEdit* joinedTo_;
    QLineEdit* card_;
    QLineEdit* name_;
    QComboBox* shown_ = nullptr;
    QChart* chart_ = nullptr;
};
