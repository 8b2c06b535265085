/*
 * Runs four member consumption lists, each on its own page with its own filters. The constructor
 * ties every page to its list and gives it a query function that turns the page's fields into
 * filters. Two pages are masters whose current row decides what their lower grid shows. Open fills
 * the combo boxes from the database, then resets each page and queries its list for today, so
 * fields and rows agree when the window appears.
 */
#include "statistics/ThyxftjForm.h"

#include "statistics/StatisticsPage.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/session.h"

#include <QComboBox>
#include <QLineEdit>

ThyxftjForm::ThyxftjForm() : StatisticsWindow(QStringLiteral("ThyxftjForm"), QStringLiteral("会员消费统计"))
{
    TglossdeskDMForm& dm = DM();
    const QString dates = QStringLiteral("消费日期：");
    const QString level = QStringLiteral("会员类型：");
    const QString card = QStringLiteral("会员卡号：");

    // Pages get their tabs in the order they are added, so this one is shown on opening.
    summary_ = addPage(new StatisticsPage(QStringLiteral("会员消费汇总"), dm.ADOQ_hyxfhz, StatisticsLayout::ThyxfhzreportForm));
    summary_->addRange(dates);
    summaryLevel_ = summary_->addEntries(level);
    summaryOperator_ = summary_->addEntries(QStringLiteral("操作员："));
    summaryState_ = summary_->addEntries(QStringLiteral("结帐状态："));
    // These entries are filled once here, which is why Open refills the level and operator boxes
    // but leaves this one alone.
    summaryState_->addItems(SettlementStateEntries());
    summaryCard_ = summary_->addText(card);
    summary_->addButtons();
    // The detail is found through the master's 消费编号 column. That column is hidden from the grid
    // further down but must stay in the master's query. The row is -1 when the master has no
    // current row.
    summary_->addDetail(QStringLiteral(" 会员消费详细记录"), dm.ADOQ_hyxfhzmx, [&dm](int row) {
        OpenDetailOfRow(dm.ADOQ_hyxfhzmx, QStringLiteral("xfbh"), dm.ADOQ_hyxfhz, QStringLiteral("消费编号"), row);
    });
    summary_->setMemberTypeEntry(summaryLevel_);
    // The fields are read at each run, so the function keeps no filter values of its own.
    summary_->query = [this, &dm] {
        return RunStatisticsQuery(dm.ADOQ_hyxfhz, summary_->fromText(), summary_->toText(),
                                  ConsumptionSummaryFilters(EntryOf(summaryLevel_), EntryOf(summaryOperator_),
                                                            EntryOf(summaryState_), summaryCard_->text()));
    };

    detail_ = addPage(new StatisticsPage(QStringLiteral("会员消费明细"), dm.ADOQ_hyxfmx, StatisticsLayout::ThyxfmxreportForm));
    detail_->addRange(dates);
    detailLevel_ = detail_->addEntries(level);
    detailOperator_ = detail_->addEntries(QStringLiteral("操作员："));
    detailCard_ = detail_->addText(card);
    detailGoods_ = detail_->addText(QStringLiteral("商品名称："));
    detail_->addButtons();
    detail_->setMemberTypeEntry(detailLevel_);
    detail_->query = [this, &dm] {
        return RunStatisticsQuery(dm.ADOQ_hyxfmx, detail_->fromText(), detail_->toText(),
                                  ConsumptionDetailFilters(EntryOf(detailLevel_), EntryOf(detailOperator_),
                                                           detailCard_->text(), detailGoods_->text()));
    };

    ranking_ = addPage(new StatisticsPage(QStringLiteral("会员消费排行"), dm.ADOQ_hyxfph, StatisticsLayout::ThyxfphreportForm));
    ranking_->addRange(dates);
    rankingLevel_ = ranking_->addEntries(level);
    rankingCard_ = ranking_->addText(card);
    ranking_->addButtons();
    ranking_->setMemberTypeEntry(rankingLevel_);
    ranking_->query = [this, &dm] {
        return RunStatisticsQuery(dm.ADOQ_hyxfph, ranking_->fromText(), ranking_->toText(),
                                  ConsumptionRankingFilters(EntryOf(rankingLevel_), rankingCard_->text()));
    };

    onAccount_ = addPage(new StatisticsPage(QStringLiteral("会员挂账查询"), dm.ADOQ_gzdcx, StatisticsLayout::ThygzcxreportForm));
    onAccount_->addRange(dates);
    onAccountCard_ = onAccount_->addText(card);
    onAccount_->addButtons();
    // Works as on the summary page, but the master's 挂帐单号 supplies the value for xfbh.
    onAccount_->addDetail(QStringLiteral(" 会员挂帐消费详细记录"), dm.ADOQ_gzdmx, [&dm](int row) {
        OpenDetailOfRow(dm.ADOQ_gzdmx, QStringLiteral("xfbh"), dm.ADOQ_gzdcx, QStringLiteral("挂帐单号"), row);
    });
    onAccount_->query = [this, &dm] {
        return RunStatisticsQuery(dm.ADOQ_gzdcx, onAccount_->fromText(), onAccount_->toText(),
                                  OnAccountBillFilters(onAccountCard_->text()));
    };

    // The summary hides the consumption number, the on-account bills their key.
    dm.ADOQ_hyxfhz.setHiddenColumns({QStringLiteral("消费编号")});
    dm.ADOQ_gzdcx.setHiddenColumns({QStringLiteral("编号")});
}

int ThyxftjForm::Open()
{
    Database& db = DM().mainADOC;
    // Each set of entries is read once and shared, so the boxes of all pages offer the same
    // choices.
    const QStringList levels = CardLevelEntries(db, kAllTypes);
    const QStringList operators = OperatorEntries(db);
    for (QComboBox* entries : {summaryLevel_, detailLevel_, rankingLevel_}) {
        entries->clear();
        entries->addItems(levels);
    }
    for (QComboBox* entries : {summaryOperator_, detailOperator_}) {
        entries->clear();
        entries->addItems(operators);
    }
    // Taken once before the loop, so all four pages show the same day even if midnight passes
    // meanwhile.
    const QDate today = CurrentSession().today();
    for (StatisticsPage* page : pages()) {
        page->resetFilters();
        page->setDays(today, today);
        // No filters are passed, matching the fields just reset. The list is queried directly
        // instead of through runQuery, so the detail has to be opened separately afterwards. The
        // loop does this for every page, also for the two without a lower grid.
        QueryStatisticsList(page->list(), {today, today}, {});
        page->openDetail();
    }
    return showFirstPage();
}

QList<View*> ThyxftjForm::lists() const
{
    TglossdeskDMForm& dm = DM();
    // Each master stands before its own detail, the order the base class asks for.
    return {&dm.ADOQ_hyxfhz, &dm.ADOQ_hyxfhzmx, &dm.ADOQ_hyxfmx, &dm.ADOQ_hyxfph, &dm.ADOQ_gzdcx, &dm.ADOQ_gzdmx};
}
