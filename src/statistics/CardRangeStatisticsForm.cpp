/*
 * Puts one StatisticsPage with two dates and a card text into a window; the two subclasses supply
 * only names, list, layout and range label. The page's query runs RunStatisticsQuery with what the
 * fields hold, while Open queries the list directly for today.
 */
#include "statistics/CardRangeStatisticsForm.h"

#include "statistics/StatisticsPage.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/session.h"

#include <QLineEdit>

CardRangeStatisticsForm::CardRangeStatisticsForm(const QString& className, const QString& caption, View& list,
                                                 StatisticsLayout layout, const QString& rangeLabel)
    : StatisticsWindow(className, caption), list_(list)
{
    page_ = addPage(new StatisticsPage(caption, list, layout));
    // The page places fields in the order they are added: from, to, card text.
    page_->addRange(rangeLabel);
    card_ = page_->addText(QStringLiteral("会员卡号："));
    page_->addButtons();
    page_->query = [this] {
        return RunStatisticsQuery(list_, page_->fromText(), page_->toText(), CardOrNameFilters(card_->text()));
    };
}

int CardRangeStatisticsForm::Open()
{
    const QDate today = CurrentSession().today();
    // Clears what an earlier showing left in the fields, so they agree with the unfiltered query
    // for today below.
    page_->resetFilters();
    page_->setDays(today, today);
    QueryStatisticsList(list_, {today, today}, {});
    return showFirstPage();
}

QList<View*> CardRangeStatisticsForm::lists() const
{
    return {&list_};
}

ThycztjForm::ThycztjForm()
    : CardRangeStatisticsForm(QStringLiteral("ThycztjForm"), QStringLiteral("会员充值统计"), DM().ADOQ_hycz,
                              StatisticsLayout::ThycztjreportForm, QStringLiteral("充值时间："))
{
}

TdhsptjForm::TdhsptjForm()
    : CardRangeStatisticsForm(QStringLiteral("TdhsptjForm"), QStringLiteral("兑换商品统计"), DM().ADOQ_dhsptj,
                              StatisticsLayout::TdhsptjreportForm, QStringLiteral("兑换时间："))
{
}
