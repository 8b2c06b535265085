/*
 * Adds a category box and a goods name to a StatisticsPage and sets its query: with a range label
 * it runs over the typed days, without one it only narrows the list.
 */
#include "statistics/GoodsStatisticsPage.h"

#include "statistics/statistics_pages.h"

#include <QComboBox>
#include <QLineEdit>

GoodsStatisticsPage::GoodsStatisticsPage(const QString& title, View& list, StatisticsLayout layout,
                                         const QString& rangeLabel, const QString& categoryLabel)
    : StatisticsPage(title, list, layout)
{
    if (!rangeLabel.isEmpty())
        addRange(rangeLabel);
    category_ = addEntries(categoryLabel);
    name_ = addText(QStringLiteral("商品名称："));
    addButtons();
    // Copied into the lambda, because the rangeLabel reference may be gone when the query runs.
    const bool ranged = !rangeLabel.isEmpty();
    query = [this, ranged] {
        const QList<ListFilter> filters = CategoryAndNameFilters(EntryOf(category_), name_->text());
        if (ranged)
            return RunStatisticsQuery(this->list(), fromText(), toText(), filters);
        NarrowStatisticsList(this->list(), filters);
        return Outcome::done();
    };
}

void GoodsStatisticsPage::reset(const QStringList& categories)
{
    category_->clear();
    category_->addItems(categories);
    // Comes after the refill, so that the first of the new categories is chosen.
    resetFilters();
}
