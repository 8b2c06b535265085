/*
 * Shows the member list on one tab and a bar chart of member counts on another. The constructor
 * builds both pages; Open refills the combo boxes, resets the filters and opens the list
 * unfiltered before the window appears. The table page narrows that open list through its query
 * function, while the chart is drawn only when "统计" is pressed. Closing removes the bars and then
 * lets the base class close the lists.
 */
#include "statistics/ThyqktjForm.h"

#include "statistics/StatisticsPage.h"
#include "statistics/member_chart.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/schema.h"
#include "ui/busy_cursor.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// The member columns after 备注 (the 21st), from 会员密码 on: the grid hides them.
QStringList ColumnsAfterRemarks()
{
    QStringList hidden;
    for (const SchemaTable& table : DatabaseSchema()) {
        if (table.name != QStringLiteral("会员信息"))
            continue;
        // The flag is raised after the test, so 备注 itself stays visible and hiding begins with the
        // column behind it. This relies on the column order in the schema; without a 备注 column
        // nothing is hidden.
        bool after = false;
        for (const SchemaColumn& column : table.columns) {
            if (after)
                hidden << column.name;
            after = after || column.name == QStringLiteral("备注");
        }
    }
    return hidden;
}

// Colours far apart on the colour wheel, one for each bar.
QColor BarColour(int bar)
{
    // Steps of 137 degrees keep neighbouring bars apart: bars 0, 1, 2 and 3 get the hues 200, 337,
    // 114 and 251. The remainder keeps the hue within 0 to 359.
    return QColor::fromHsv((bar * 137 + 200) % 360, 150, 215);
}

} // namespace

ThyqktjForm::ThyqktjForm() : StatisticsWindow(QStringLiteral("ThyqktjForm"), QStringLiteral("会员情况统计"))
{
    TglossdeskDMForm& dm = DM();
    table_ = addPage(new StatisticsPage(QStringLiteral("表格显示"), dm.ADODS_hyqktj, StatisticsLayout::ThyqktjreportForm));
    level_ = table_->addEntries(QStringLiteral("会员等级："));
    scheme_ = table_->addEntries(QStringLiteral("优惠方式："));
    joinedFrom_ = table_->addText(QStringLiteral("加入时间："));
    joinedTo_ = table_->addText(QStringLiteral("至"));
    card_ = table_->addText(QStringLiteral("会员卡号："));
    name_ = table_->addText(QStringLiteral("会员姓名："));
    table_->addButtons();
    // The fields are read when the query runs, not here, so each run uses what they hold at that
    // moment.
    table_->query = [this, &dm] {
        return NarrowMemberSituation(dm.mainADOC, dm.ADODS_hyqktj,
                                     {joinedFrom_->text(), joinedTo_->text(), EntryOf(level_), EntryOf(scheme_),
                                      card_->text(), name_->text()});
    };
    dm.ADODS_hyqktj.setHiddenColumns(ColumnsAfterRemarks());
    addOtherPage(chartPage(), QStringLiteral("图表显示"));
}

QWidget* ThyqktjForm::chartPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("图表显示"));
    shown_ = new QComboBox;
    shown_->addItems(MemberChartEntries());
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("显示内容："));
    label->setBuddy(shown_);
    shown_->setAccessibleName(label->text());
    bar->addWidget(label);
    bar->addWidget(shown_);
    for (const char* caption : {"统计", "退出"}) {
        auto* button = new QPushButton(QString::fromUtf8(caption));
        button->setAccessibleName(button->text());
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        bar->addWidget(button);
        if (button->text() == QStringLiteral("统计"))
            connect(button, &QPushButton::clicked, this, &ThyqktjForm::BuildChart);
        else
            connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
    bar->addStretch(1);
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignRight);
    auto* view = new QChartView(chart_);
    view->setObjectName(QStringLiteral("chart"));
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(bar);
    layout->addWidget(view, 1);
    return page;
}

int ThyqktjForm::Open()
{
    TglossdeskDMForm& dm = DM();
    // The window can be opened again, so the old entries go first; without this they would be
    // listed twice. The filters are reset only after the filling, when there is a first entry to
    // choose.
    level_->clear();
    level_->addItems(CardLevelEntries(dm.mainADOC, kAllNames));
    scheme_->clear();
    scheme_->addItems(SchemeEntries(dm.mainADOC));
    table_->resetFilters();
    shown_->setCurrentIndex(0);
    dm.ADODS_hyqktj.clearFilter();
    dm.ADODS_hyqktj.Open();
    return showFirstPage();
}

void ThyqktjForm::BuildChart()
{
    // The index is -1 when no entry is selected, and that matches no chart kind.
    if (shown_->currentIndex() < 0)
        return;
    BusyCursor busy;
    // The position in the combo box is cast straight to the chart kind, so MemberChartEntries must
    // list its texts in the order of the MemberChartKind values.
    const QList<ChartBar> bars = BuildMemberChart(DM(), MemberChartKind(shown_->currentIndex()));
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes())
        chart_->removeAxis(axis);
    chart_->setTitle(shown_->currentText());
    // One set per bar, so that every bar has its own colour and a legend entry.
    auto* series = new QBarSeries;
    int highest = 0;
    for (int i = 0; i < bars.size(); ++i) {
        auto* set = new QBarSet(bars[i].label.isEmpty() ? QStringLiteral("（空）") : bars[i].label);
        *set << bars[i].count;
        set->setColor(BarColour(i));
        series->append(set);
        highest = std::max(highest, bars[i].count);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart_->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(QStringLiteral("人数"));
    auto* counts = new QValueAxis;
    // Leaves headroom for the labels above the bars: a highest count of 40 gives 40 + 5 + 1 = 46,
    // and 7 gives 8 because the division drops the fraction. With no bars the axis runs from 0 to
    // 1.
    counts->setRange(0, std::max(1, highest + highest / 8 + 1));
    counts->setLabelFormat(QStringLiteral("%d"));
    chart_->addAxis(categories, Qt::AlignBottom);
    chart_->addAxis(counts, Qt::AlignLeft);
    // An axis can be attached only once it and the series both belong to the chart, hence this
    // comes last.
    series->attachAxis(categories);
    series->attachAxis(counts);
}

void ThyqktjForm::done(int result)
{
    // Bars from this session would otherwise still stand there, out of date, at the next opening.
    chart_->removeAllSeries();
    StatisticsWindow::done(result);
}

QList<View*> ThyqktjForm::lists() const
{
    TglossdeskDMForm& dm = DM();
    return {&dm.ADODS_hyqktj, &dm.ADODS_hyqk, &dm.ADODS_csrqtj};
}
