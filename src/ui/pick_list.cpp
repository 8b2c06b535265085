/*
 * Shows the rows of a view in a grid and hands the chosen row number to a callback. Typing narrows
 * the view itself, and the grid, which displays that same view, serves for picking. The confirm
 * button and a double click both end in choose(). The filter belongs to the view and outlives the
 * list, so Open() and Close() each clear it.
 */
#include "ui/pick_list.h"

#include "store/view.h"
#include "ui/data_grid.h"
#include "ui/form_dialog.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PickList::PickList(View* view, const QString& searchLabel, QStringList searchedColumns,
                   std::function<void(int row)> onChosen, QWidget* parent)
    : QWidget(parent), view_(view), searched_(std::move(searchedColumns)), onChosen_(std::move(onChosen))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!searchLabel.isEmpty()) {
        search_ = NamedField(QStringLiteral("pickSearch"));
        MarkFreeText(search_);
        auto* row = new QGridLayout;
        AddLabeledField(row, 0, 0, searchLabel, search_);
        layout->addLayout(row);
        // Each change of the text replaces the filter; surrounding blanks are not searched for.
        connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
            view_->setFilter(searched_, text.trimmed());
        });
    }
    grid_ = new DataGrid;
    grid_->setView(view_);
    layout->addWidget(grid_);
    connect(grid_, &DataGrid::cellDoubleClicked, this, [this] { choose(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [caption, action] : {std::pair<QString, std::function<void()>>{QStringLiteral("确定"), [this] { choose(); }},
                                          {QStringLiteral("取消"), [this] { Close(); }}}) {
        auto* button = new QPushButton(caption);
        button->setAccessibleName(caption);
        // In a dialog, an auto-default button would be pressed by Enter typed in the search field.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    hide();
}

void PickList::Open()
{
    view_->clearFilter();
    view_->Open();
    if (search_)
        search_->clear();
    show();
    (search_ ? static_cast<QWidget*>(search_) : grid_)->setFocus();
}

void PickList::Close()
{
    view_->clearFilter();
    view_->Close();
    hide();
}

void PickList::choose()
{
    if (!view_->hasRows())
        return;
    const int row = view_->currentRow();
    // The callback runs before Close(), while the view is still open and filtered as the operator
    // saw it.
    onChosen_(row);
    Close();
}
