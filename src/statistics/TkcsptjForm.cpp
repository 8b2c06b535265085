/*
 * Pairs a stock list with a list of goods movements, each on a page that brings its own filter
 * fields. The constructor builds the pages; Open gives both the same categories, opens the lists
 * and shows the window.
 */
#include "statistics/TkcsptjForm.h"

#include "statistics/GoodsStatisticsPage.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/session.h"

TkcsptjForm::TkcsptjForm() : StatisticsWindow(QStringLiteral("TkcsptjForm"), QStringLiteral("库存商品统计"))
{
    TglossdeskDMForm& dm = DM();
    stock_ = new GoodsStatisticsPage(QStringLiteral("商品库存情况"), dm.ADODS_kcsptj, StatisticsLayout::TspkcreportForm,
                                     {}, QStringLiteral("商品类别："));
    addPage(stock_);
    movements_ = new GoodsStatisticsPage(QStringLiteral("商品进退货情况"), dm.ADOQ_spjth, StatisticsLayout::TspjthreportForm,
                                         QStringLiteral("统计时间："), QStringLiteral("所属类别："));
    movements_->addNote(QStringLiteral("（进货数量负数为退货）"));
    addPage(movements_);
}

int TkcsptjForm::Open()
{
    TglossdeskDMForm& dm = DM();
    const QStringList categories = GoodsCategoryEntries(dm.mainADOC);
    const QDate today = CurrentSession().today();
    stock_->reset(categories);
    movements_->reset(categories);
    movements_->setDays(today, today);
    // The stock list takes no dates: a narrowing left from before is cleared and the list opened
    // whole. The movements depend on a day range, so they are queried for today instead.
    dm.ADODS_kcsptj.clearFilter();
    dm.ADODS_kcsptj.Open();
    QueryStatisticsList(dm.ADOQ_spjth, {today, today}, {});
    return showFirstPage();
}

QList<View*> TkcsptjForm::lists() const
{
    TglossdeskDMForm& dm = DM();
    return {&dm.ADODS_kcsptj, &dm.ADOQ_spjth};
}
