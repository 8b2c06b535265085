/*
 * Puts one period bar above two list pages, so goods lines and recharges are worked out for the
 * same days. The constructor wires bar, buttons and pages; Open resets the bar to today, runs the
 * statistics once and then blocks in the modal window. The period is kept nowhere else: period()
 * and rangeText() read the radio buttons and date fields at each call. The two lists belong to the
 * data module, and lists() names them for closing when the window is left.
 */
#include "statistics/TzhtjForm.h"

#include "statistics/StatisticsPage.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/busy_cursor.h"
#include "ui/date_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QRadioButton* PeriodChoice(const QString& caption)
{
    auto* choice = new QRadioButton(caption);
    choice->setAccessibleName(caption);
    return choice;
}

} // namespace

TzhtjForm::TzhtjForm() : StatisticsWindow(QStringLiteral("TzhtjForm"), QStringLiteral("综合统计"))
{
    TglossdeskDMForm& dm = DM();
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    today_ = PeriodChoice(QStringLiteral("当日数据"));
    month_ = PeriodChoice(QStringLiteral("当月数据"));
    chosen_ = PeriodChoice(QStringLiteral("从"));
    from_ = new DateField(QStringLiteral("from"));
    to_ = new DateField(QStringLiteral("to"));
    // The choice "从" names the first date; the label "至" the second.
    from_->setAccessibleName(chosen_->text());
    auto* until = new QLabel(QStringLiteral("至"));
    until->setBuddy(to_);
    to_->setAccessibleName(until->text());
    // Adding the choices to this row makes them children of the bar. Sharing that parent is what
    // makes the three radio buttons exclude each other.
    for (QWidget* part : std::initializer_list<QWidget*>{today_, month_, chosen_, from_, until, to_})
        row->addWidget(part);
    row->addStretch(1);
    // Both pages added below are list pages, so currentPage() finds one for printing and
    // exporting.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"统计", [this] { RunStatistics(); }},
        {"打印", [this] { currentPage()->print(); }},
        {"导出", [this] { currentPage()->exportList(); }},
        {"退出", [this] { close(); }},
    };
    for (const auto& [caption, action] : buttons) {
        QPushButton* button = addButton(QString::fromUtf8(caption));
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
    }
    setTopBar(bar);

    // Handed over as a function, not a text, so that the pages get the range as the bar stands
    // when they ask for it.
    const auto range = [this] { return rangeText(); };
    addPage(new StatisticsPage(QStringLiteral("消费记录"), dm.ADOQ_spxfmx, StatisticsLayout::TspxfmxreportForm))
        ->setRangeText(QStringLiteral("统计时间："), range);
    addPage(new StatisticsPage(QStringLiteral("充值记录"), dm.ADOQ_hycz, StatisticsLayout::ThycztjreportForm))
        ->setRangeText(QStringLiteral("充值时间："), range);
    for (QRadioButton* choice : {today_, month_, chosen_})
        connect(choice, &QRadioButton::toggled, this, &TzhtjForm::showPeriod);
}

ComprehensivePeriod TzhtjForm::period() const
{
    // Today is the fallback, so it also answers while no choice is checked.
    if (month_->isChecked())
        return ComprehensivePeriod::ThisMonth;
    return chosen_->isChecked() ? ComprehensivePeriod::Chosen : ComprehensivePeriod::Today;
}

QString TzhtjForm::rangeText() const
{
    DayRange range;
    QString text;
    ComprehensiveRange(period(), CurrentSession().today(), from_->text(), to_->text(), range, text);
    return text;
}

void TzhtjForm::showPeriod()
{
    const bool chosen = chosen_->isChecked();
    from_->setEnabled(chosen);
    to_->setEnabled(chosen);
}

int TzhtjForm::Open()
{
    const QDate today = CurrentSession().today();
    today_->setChecked(true);
    from_->setDate(today);
    to_->setDate(today);
    // setChecked signals only a change, so the date fields are set here whatever was chosen
    // before.
    showPeriod();
    // Has to come before showFirstPage, which returns only when the window is closed.
    RunStatistics();
    return showFirstPage();
}

void TzhtjForm::RunStatistics()
{
    BusyCursor busy;
    StatisticsPage::tell(
        RunComprehensiveStatistics(DM(), period(), CurrentSession().today(), from_->text(), to_->text()));
}

QList<View*> TzhtjForm::lists() const
{
    TglossdeskDMForm& dm = DM();
    return {&dm.ADOQ_spxfmx, &dm.ADOQ_hycz};
}
