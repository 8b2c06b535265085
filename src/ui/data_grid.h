#pragma once

#include <QTableView>

class View;
class DrawListCell;

// A read-only grid over a view of the data module: it follows the view's
// column layout (hidden columns, widths, centred titles), widens a column
// whose title or first rows need more room, draws its cells with
// DrawListCell (a cell still too narrow shows its whole text as a tip) and
// keeps the view's current row in step with its own. Tab leaves it; the
// arrow keys move inside it.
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

    // The width a column needs to show its title and the texts of a bounded
    // sample of its rows whole: at least its layout width, never less.
    int contentWidth(int column) const;

signals:
    // A click on a cell, after the current row moved there.
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

private:
    void applyLayout();
    int DefaultWidth(const QString& title) const;
    // Widens the columns to their content after new rows came in.
    void fitColumnsToContent();
    void followCurrentRow(int row);

    View* view_ = nullptr;
    DrawListCell* drawer_;
    bool allColumnsInView_ = false;
};
