#include "ui/data_grid.h"

#include "store/view.h"
#include "ui/draw_list_cell.h"

#include <QHeaderView>
#include <QScrollBar>

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), drawer_(new DrawListCell(this))
{
    setItemDelegate(drawer_);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Tab and Shift+Tab leave the list for the next control, as in every
    // form; the arrow keys move inside it.
    setTabKeyNavigation(false);
    setAlternatingRowColors(false);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        emit cellClicked(index.row(), index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(index.row(), index.column());
    });
}

int DataGrid::DefaultWidth(const QString& title) const
{
    return std::max(80, horizontalHeader()->fontMetrics().horizontalAdvance(title) + 24);
}

void DataGrid::setView(View* view)
{
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    setModel(view);
    connect(view, &QAbstractItemModel::modelReset, this, &DataGrid::applyLayout);
    connect(view, &View::layoutRulesChanged, this, &DataGrid::applyLayout);
    connect(view, &View::currentRowChanged, this, &DataGrid::followCurrentRow);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (view_ && current.isValid())
                    view_->setCurrentRow(current.row());
            });
    applyLayout();
}

void DataGrid::setDrawsCheckBoxes(bool on)
{
    drawer_->setDrawsCheckBoxes(on);
    viewport()->update();
}

void DataGrid::keepAllColumnsInView()
{
    allColumnsInView_ = true;
    applyLayout();
}

void DataGrid::applyLayout()
{
    if (!view_)
        return;
    int columnsWidth = 0;
    for (int c = 0; c < view_->columnCount(); ++c) {
        setColumnHidden(c, view_->isColumnHidden(c));
        const auto width = view_->columnWidth(c);
        setColumnWidth(c, width ? *width : DefaultWidth(view_->headerData(c, Qt::Horizontal).toString()));
        if (!isColumnHidden(c))
            columnsWidth += columnWidth(c);
    }
    if (allColumnsInView_)
        setMinimumWidth(columnsWidth + verticalHeader()->width() + 2 * frameWidth()
                        + verticalScrollBar()->sizeHint().width());
    followCurrentRow(view_->currentRow());
}

void DataGrid::followCurrentRow(int row)
{
    if (row < 0 || !selectionModel())
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    const QModelIndex target = model()->index(row, current.isValid() ? current.column() : 0);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
