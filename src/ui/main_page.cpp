#include "ui/main_page.h"

#include <QGroupBox>
#include <QVBoxLayout>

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
}

GroupTitlesPage::GroupTitlesPage(const QString& objectName, const QStringList& groupTitles, QWidget* parent)
    : MainPage(parent)
{
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    for (const QString& title : groupTitles) {
        auto* group = new QGroupBox(title);
        group->setAccessibleName(title);
        layout->addWidget(group, 1);
    }
}
