#include "statistics/StatisticsWindow.h"

#include "statistics/StatisticsPage.h"
#include "statistics/statistics_lists.h"
#include "ui/enter_moves_focus.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

StatisticsWindow::StatisticsWindow(const QString& className, const QString& caption) : FormDialog(className, caption)
{
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pages"));
    tabs_->tabBar()->setAutoHide(true);
    // Tab reaches the tab bar itself while it shows; the tab widget, whose
    // focus goes to the bar, would otherwise stop Tab on a hidden bar.
    tabs_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(1000, 660);
    setSizeGripEnabled(true);
}

StatisticsPage* StatisticsWindow::addPage(StatisticsPage* page)
{
    pages_.append(page);
    tabs_->addTab(page, page->title());
    return page;
}

void StatisticsWindow::addOtherPage(QWidget* page, const QString& title)
{
    tabs_->addTab(page, title);
}

void StatisticsWindow::setTopBar(QWidget* bar)
{
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
}

StatisticsPage* StatisticsWindow::currentPage() const
{
    return qobject_cast<StatisticsPage*>(tabs_->currentWidget());
}

int StatisticsWindow::showFirstPage()
{
    // The pages are complete by the first opening: Enter in their fields moves on.
    if (!enterMovesFocus_) {
        EnterMovesFocus(this);
        enterMovesFocus_ = true;
    }
    tabs_->setCurrentIndex(0);
    return exec();
}

void StatisticsWindow::done(int result)
{
    // lists() is answered by the subclass, so this must run while that object is still whole. The
    // lists are closed before the base class ends the dialog.
    CloseStatisticsLists(lists());
    FormDialog::done(result);
}
