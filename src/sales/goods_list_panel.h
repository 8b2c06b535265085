#pragma once

#include "sales/bill_lines.h"

#include <QWidget>

#include <functional>
#include <optional>

class DataGrid;
class QLineEdit;

// The goods list that "查询" opens inside the bill and return windows: the
// goods whose number or name holds the goods box's text, a quantity ("-"
// and "." allowed, empty becomes "1") and "确定" (also Enter or a double
// click) and "取消".
class GoodsListPanel final : public QWidget {
public:
    GoodsListPanel(const QString& quantityCaption, std::function<void()> onConfirm, std::function<void()> onCancel);

    // Opens the list filtered by the text, the quantity "1", the focus on the list.
    void open(const QString& text);
    // Closes the list, unfiltered.
    void close();

    // "确定": hands the current goods and the typed quantity to add and
    // returns its outcome, for the window to tell, with the focus on the
    // quantity after a refusal; on a closed or empty list nothing happens
    // (a refusal without message).
    Outcome take(const std::function<Outcome(const ChosenGoods& goods, const QString& quantity)>& add);

private:
    DataGrid* grid_;
    QLineEdit* quantity_;
};
