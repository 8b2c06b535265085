#pragma once

#include <QTableView>

class View;
class DrawListCell;

// A read-only grid over a view of the data module: it follows the view's
// column layout (hidden columns, widths, centred titles), draws its cells
// with DrawListCell and keeps the view's current row in step with its own.
// Tab leaves it; the arrow keys move inside it.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setView(View* view);
    View* view() const { return view_; }
    // Draws yes/no cells as check boxes.
    void setDrawsCheckBoxes(bool on);
    // The grid is never narrower than its visible columns and a scroll bar, so
    // that no column hides behind the horizontal scroll bar.
    void keepAllColumnsInView();

signals:
    // A click on a cell, after the current row moved there.
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

private:
    void applyLayout();
    int DefaultWidth(const QString& title) const;
    void followCurrentRow(int row);

    View* view_ = nullptr;
    DrawListCell* drawer_;
    bool allColumnsInView_ = false;
};
