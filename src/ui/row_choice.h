#pragma once

#include <functional>

class DataGrid;

// Calls onChosen with the row the operator picks in a grid: by clicking it,
// or by selecting it through the accessibility interface (a screen reader
// selects without clicking). The grid following its view's current row after
// the list was opened or filtered is no choice and calls nothing. Call it
// after the grid got its view.
void OnRowChosen(DataGrid* grid, std::function<void(int row)> onChosen);
