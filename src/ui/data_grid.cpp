/*
 * Shows a View as a read-only list selected by whole rows and keeps the two in step. A reset or a
 * layout change lays the columns out afresh, while inserted or changed rows can only widen them.
 * The current row travels both ways, from the selection into the view and by the view's signal
 * back to the selection, and the trip ends once both name the same row.
 */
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

namespace {
// A list holds up to a hundred thousand rows: a column is measured on its
// first rows only, which are the ones an operator meets first.
constexpr int kMeasuredRows = 200;
} // namespace

int DataGrid::DefaultWidth(const QString& title) const
{
    // The floor is 80 pixels: a title 40 wide needs 64 and gets 80, one 100 wide gets 124.
    return std::max(80, horizontalHeader()->fontMetrics().horizontalAdvance(title) + 24);
}

int DataGrid::contentWidth(int column) const
{
    if (!view_)
        return 0;
    const auto layoutWidth = view_->columnWidth(column);
    const QString title = view_->headerData(column, Qt::Horizontal).toString();
    // A layout width is a lower bound, not a fixed width: 100 with a cell needing 130 gives 130.
    int width = std::max(layoutWidth.value_or(DefaultWidth(title)), horizontalHeader()->sectionSizeHint(column));
    const int rows = std::min(view_->rowCount(), kMeasuredRows);
    for (int row = 0; row < rows; ++row)
        width = std::max(width, DrawListCell::widthFor(fontMetrics(), view_->data(view_->index(row, column)).toString()));
    return width;
}

void DataGrid::setView(View* view)
{
    // Without this the former view would go on resizing and moving a grid that no longer shows it.
    if (view_)
        disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    setModel(view);
    connect(view, &QAbstractItemModel::modelReset, this, &DataGrid::applyLayout);
    connect(view, &View::layoutRulesChanged, this, &DataGrid::applyLayout);
    connect(view, &View::currentRowChanged, this, &DataGrid::followCurrentRow);
    // Rows count from 0, so a page appended at row 200 or later lies outside the measured ones and
    // costs no measuring.
    connect(view, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (first < kMeasuredRows)
            fitColumnsToContent();
    });
    connect(view, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (topLeft.row() < kMeasuredRows)
            fitColumnsToContent();
    });
    // setModel has given the grid a new selection model, so this connection has to come after it.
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
        if (isColumnHidden(c))
            continue;
        setColumnWidth(c, contentWidth(c));
        columnsWidth += columnWidth(c);
    }
    // Room for the vertical scroll bar is counted whether or not it shows, so its appearance
    // covers no column.
    if (allColumnsInView_)
        setMinimumWidth(columnsWidth + verticalHeader()->width() + 2 * frameWidth()
                        + verticalScrollBar()->sizeHint().width());
    // A model reset clears the selection's current index; the view's row is put back here.
    followCurrentRow(view_->currentRow());
}

void DataGrid::fitColumnsToContent()
{
    // A grid only widens as rows come: columns do not jump narrower under the operator's eyes.
    for (int c = 0; view_ && c < view_->columnCount(); ++c) {
        // A hidden column reports width 0 and would pass for one too narrow.
        if (isColumnHidden(c))
            continue;
        if (const int needed = contentWidth(c); columnWidth(c) < needed)
            setColumnWidth(c, needed);
    }
}

void DataGrid::followCurrentRow(int row)
{
    if (row < 0 || !selectionModel())
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    // Keeping the column spares the list a sideways jump; without a current cell it starts at
    // column 0.
    const QModelIndex target = model()->index(row, current.isValid() ? current.column() : 0);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
