/*
 * Binds one page to two scratch lists: its query callback recomputes summary and detail, while
 * choosing a summary row recomputes the detail alone. Both callbacks read the fields when they
 * run, so nothing typed is kept in this class.
 */
#include "statistics/TygtctjForm.h"

#include "statistics/StatisticsPage.h"
#include "statistics/commission_statistics.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/busy_cursor.h"

#include <QLineEdit>

TygtctjForm::TygtctjForm() : StatisticsWindow(QStringLiteral("TygtctjForm"), QStringLiteral("员工提成统计"))
{
    TglossdeskDMForm& dm = DM();
    page_ = addPage(new StatisticsPage(QStringLiteral("员工提成统计"), dm.ADODS_ygtchz, StatisticsLayout::TygtctjreportForm));
    employee_ = page_->addText(QStringLiteral("员工姓名："));
    page_->addRange(QStringLiteral("统计日期："));
    page_->addButtons();
    // A summary row chosen by click or key computes that employee's detail
    // with the dates now in the fields.
    page_->addDetail(
        QStringLiteral(" 员工提成明细"), dm.ADODS_ygtcmx,
        [this, &dm](int row) {
            // The row can lie outside the list, -1 for instance. An empty name is then passed on,
            // which empties the detail.
            const bool shown = row >= 0 && row < dm.ADODS_ygtchz.rowCount();
            BusyCursor busy;
            StatisticsPage::tell(ComputeCommissionDetail(
                dm, shown ? dm.ADODS_ygtchz.value(row, QStringLiteral("员工姓名")).toString() : QString(),
                page_->fromText(), page_->toText()));
        },
        StatisticsPage::DetailAfterQuery::OpenedByQuery);
    page_->query = [this, &dm] {
        return ComputeCommissionSummary(dm, page_->fromText(), page_->toText(), employee_->text());
    };
}

int TygtctjForm::Open()
{
    const QDate today = CurrentSession().today();
    page_->resetFilters();
    page_->setDays(today, today);
    // Clearing comes before the window is shown, so that rows left in the scratch tables by an
    // earlier use do not appear under today's date.
    ClearCommissionStatistics(DM());
    return showFirstPage();
}

QList<View*> TygtctjForm::lists() const
{
    TglossdeskDMForm& dm = DM();
    return {&dm.ADODS_ygtchz, &dm.ADODS_ygtcmx};
}
