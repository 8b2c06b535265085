/*
 * Measures how resident memory moves as the statistics windows are opened, queried over one year
 * and closed, one after another. A zero timer is set before each window opens, so that the query
 * and the closing run inside the window's modal loop while the opening call still waits. Each
 * round yields one figure, and a last one gives the start, the end and the peak.
 */
#include "statistics_memory.h"

#include "app/statistics_windows.h"
#include "statistics/StatisticsPage.h"
#include "statistics/StatisticsWindow.h"
#include "statistics/TtjbbForm.h"
#include "statistics/TzhtjForm.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTimer>

namespace {

const QDate kYearFrom(2026, 1, 1);
const QDate kYearTo(2026, 12, 31);

// Every page of the open window queried over the year, as an operator sets its days and presses "查询".
void QueryTheYear(StatisticsWindow& window)
{
    if (auto* comprehensive = qobject_cast<TzhtjForm*>(&window)) {
        for (QRadioButton* choice : comprehensive->findChildren<QRadioButton*>())
            if (choice->text() == QStringLiteral("从"))
                choice->click();
        // The first date edit found takes the start and the last the end, so the window must have
        // at least one.
        const QList<QDateEdit*> days = comprehensive->findChildren<QDateEdit*>();
        days.first()->setDate(kYearFrom);
        days.last()->setDate(kYearTo);
        comprehensive->RunStatistics();
    }
    for (StatisticsPage* page : window.pages()) {
        page->setDays(kYearFrom, kYearTo);
        page->runQuery();
    }
}

} // namespace

QList<Figure> StatisticsWindowsMemory()
{
    QList<Figure> figures;
    const double before = ResidentMegabytes();
    for (const QString& name : TtjbbForm::FunctionNames()) {
        double queried = 0;
        QElapsedTimer clock;
        clock.start();
        // Holds queried by reference, so it must fire within this round; queried stays 0 when no
        // statistics window is the active modal one.
        QTimer::singleShot(0, [&queried] {
            auto* window = qobject_cast<StatisticsWindow*>(QApplication::activeModalWidget());
            if (!window)
                return;
            QueryTheYear(*window);
            queried = ResidentMegabytes();
            window->reject();
        });
        OpenStatisticsWindow(name);
        // Gives a timer still pending its turn before queried goes out of scope.
        QCoreApplication::processEvents();
        figures.append({QStringLiteral("memory: %1 opened, queried over a year, closed").arg(name),
                        double(clock.elapsed()), -1,
                        QStringLiteral("%1 MB queried, %2 MB closed")
                            .arg(queried, 0, 'f', 0)
                            .arg(ResidentMegabytes(), 0, 'f', 0)});
    }
    figures.append({QStringLiteral("memory: every statistics window opened and closed"), 0, -1,
                    QStringLiteral("%1 MB before, %2 MB after, at most %3 MB")
                        .arg(before, 0, 'f', 0)
                        .arg(ResidentMegabytes(), 0, 'f', 0)
                        .arg(StatusMegabytes("VmHWM"), 0, 'f', 0)});
    return figures;
}
