#pragma once

#include <QtGlobal>

class DataGrid;

// A grid over the open bill's lines ([临时消费商品]), as the bill window and
// the picking window both show them: the line number hidden, never edited.
DataGrid* BillLinesGrid();

// The 编号 of the current line; 0 when the bill has no line.
qint64 CurrentBillLineKey();
