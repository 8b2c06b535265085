/*
 * Holds a hidden page's reload back until its next show event, then moves the focus to the start
 * field.
 */
#include "ui/main_page.h"


void MainPage::ReloadViewsWhenShown()
{
    viewsPending_ = !isVisible();
    if (!viewsPending_)
        ReloadViews();
}

void MainPage::showEvent(QShowEvent* event)
{
    if (viewsPending_) {
        viewsPending_ = false;
        ReloadViews();
    }
    QWidget::showEvent(event);
    if (startField_)
        startField_->setFocus(Qt::OtherFocusReason);
}
