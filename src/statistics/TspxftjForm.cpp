/*
 * Shows goods consumption on two pages that share the same captions and kinds of filter, one list
 * for each. Open puts both into the same starting state, and the base class closes both lists at
 * the end.
 */
#include "statistics/TspxftjForm.h"

#include "statistics/GoodsStatisticsPage.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/session.h"

TspxftjForm::TspxftjForm() : StatisticsWindow(QStringLiteral("TspxftjForm"), QStringLiteral("商品消费统计"))
{
    TglossdeskDMForm& dm = DM();
    const QString dates = QStringLiteral("统计时间：");
    const QString category = QStringLiteral("所属类别：");
    summary_ = new GoodsStatisticsPage(QStringLiteral("商品消费汇总"), dm.ADOQ_spxfhz, StatisticsLayout::TspxfhzreportForm,
                                       dates, category);
    addPage(summary_);
    lines_ = new GoodsStatisticsPage(QStringLiteral("商品消费明细"), dm.ADOQ_spxfmx, StatisticsLayout::TspxfmxreportForm,
                                     dates, category);
    addPage(lines_);
}

int TspxftjForm::Open()
{
    const QStringList categories = GoodsCategoryEntries(DM().mainADOC);
    const QDate today = CurrentSession().today();
    // Categories and day are fetched once before the loop, so both pages agree. The fields are set
    // to today and the list is queried for today, which keeps the shown range true to the rows.
    for (GoodsStatisticsPage* page : {summary_, lines_}) {
        page->reset(categories);
        page->setDays(today, today);
        QueryStatisticsList(page->list(), {today, today}, {});
    }
    return showFirstPage();
}

QList<View*> TspxftjForm::lists() const
{
    TglossdeskDMForm& dm = DM();
    return {&dm.ADOQ_spxfhz, &dm.ADOQ_spxfmx};
}
