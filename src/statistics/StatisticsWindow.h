#pragma once

#include "ui/form_dialog.h"

#include <QList>

class QTabWidget;
class StatisticsPage;
class View;

// What every statistics window shares: its pages (on tabs when there are
// several), shown modally; leaving it by "退出", Esc or the close box closes
// its lists with their narrowing switched off.
class StatisticsWindow : public FormDialog {
    Q_OBJECT
public:
    StatisticsWindow(const QString& className, const QString& caption);

    const QList<StatisticsPage*>& pages() const { return pages_; }
    // The page shown, if it is a list page.
    StatisticsPage* currentPage() const;
    void done(int result) override;

protected:
    // Adds a page; the first one added is shown on opening.
    StatisticsPage* addPage(StatisticsPage* page);
    // A page that shows no list (a chart).
    void addOtherPage(QWidget* page, const QString& title);
    // The widget above the pages, for a window with one filter bar for all of them.
    void setTopBar(QWidget* bar);
    // Shows the first page and runs the window modally.
    int showFirstPage();
    // The lists to close, details after their masters.
    virtual QList<View*> lists() const = 0;

private:
    QTabWidget* tabs_;
    QList<StatisticsPage*> pages_;
    bool enterMovesFocus_ = false;
};
