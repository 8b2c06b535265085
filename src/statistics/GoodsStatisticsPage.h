#pragma once

#include "statistics/StatisticsPage.h"

// A statistics page over goods: narrowed to a category entry and a goods
// name, over a day range when it has one (rangeLabel not empty), else over
// the list as it was opened.
class GoodsStatisticsPage : public StatisticsPage {
    Q_OBJECT
public:
    GoodsStatisticsPage(const QString& title, View& list, StatisticsLayout layout, const QString& rangeLabel,
                        const QString& categoryLabel);

    // Fills the category combo box ("所有类别" first) and empties the filters.
    void reset(const QStringList& categories);

private:
    QComboBox* category_;
    QLineEdit* name_;
};
