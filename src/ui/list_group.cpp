#include "ui/list_group.h"

#include "store/prompter.h"
#include "ui/data_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ListGroup::ListGroup(const QString& title, View* view, QWidget* parent) : QGroupBox(parent)
{
    grid_ = new DataGrid;
    setTitle(title);
    grid_->setView(view);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons_);
}

void ListGroup::setTitle(const QString& title)
{
    QGroupBox::setTitle(title);
    setAccessibleName(title);
    grid_->setAccessibleName(title);
}

void ListGroup::addToButtonRow(QWidget* widget)
{
    buttons_->addWidget(widget);
}

QPushButton* ListGroup::addButton(const QString& caption, std::function<void()> onClick)
{
    auto* button = new QPushButton(caption);
    button->setAccessibleName(caption);
    button->setMinimumWidth(80);
    buttons_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

void ListGroup::addEditButtons(std::function<void()> add, std::function<void()> modify, std::function<void()> remove)
{
    addButton(QStringLiteral("添加"), std::move(add));
    // Passed as a copy, because the double click below needs the same callback.
    addButton(QStringLiteral("修改"), modify);
    addButton(QStringLiteral("删除"), std::move(remove));
    connect(grid_, &DataGrid::cellDoubleClicked, this, [modify] { modify(); });
}

bool ConfirmDeletion(const QString& question)
{
    return Prompter::current().ask(question, QStringLiteral("删除"));
}
