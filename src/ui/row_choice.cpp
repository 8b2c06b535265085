#include "ui/row_choice.h"

#include "ui/data_grid.h"

#include <QItemSelectionModel>
#include <utility>

#include <memory>

void OnRowChosen(DataGrid* grid, std::function<void(int row)> onChosen)
{
    QObject::connect(grid, &DataGrid::cellClicked, grid, [onChosen](int row, int) { onChosen(row); });

    // The grid follows its view by moving the current index, which selects
    // the row and then announces the new current index; a selection with no
    // such announcement after it came from outside. So a selection is only
    // taken once the events of the moment are through.
    auto pending = std::make_shared<int>(-1);
    QItemSelectionModel* selection = grid->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, grid,
                     [grid, selection, pending, onChosen](const QItemSelection& selected) {
                         if (selected.isEmpty())
                             return;
                         *pending = selected.indexes().first().row();
                         QMetaObject::invokeMethod(
                             grid,
                             [selection, pending, onChosen] {
                                 const int row = std::exchange(*pending, -1);
                                 if (row >= 0 && selection->isRowSelected(row))
                                     onChosen(row);
                             },
                             Qt::QueuedConnection);
                     });
    QObject::connect(selection, &QItemSelectionModel::currentChanged, grid, [pending] { *pending = -1; });
}
