#pragma once

#include "store/outcome.h"

#include <QtGlobal>

class DataGrid;
class QHBoxLayout;
class QLabel;

// A grid over the open bill's lines ([临时消费商品]), as the bill window and
// the picking window both show them: the line number hidden, never edited.
DataGrid* BillLinesGrid();

// The row under the lines: "商品金额合计：" and the amount total's value label.
QHBoxLayout* AmountTotalRow(QLabel* amountTotal);

// The 编号 of the current line; 0 when the bill has no line.
qint64 CurrentBillLineKey();

struct OpenBill;
// "删除" of the bill and return windows: the current line goes after the
// question "是否要删除该商品？", and the lines are shown again; the window
// tells a refusal.
Outcome DeleteCurrentBillLine(OpenBill& bill);
