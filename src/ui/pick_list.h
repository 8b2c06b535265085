#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class DataGrid;
class QLineEdit;
class View;

// A list shown inside a window to pick one row of a view: an optional search
// field that narrows the list to rows holding the typed text literally in
// the searched columns, the grid, and "确定" and "取消". "确定" or a double
// click hands the current row to onChosen and hides the list; "取消" hides it.
class PickList : public QWidget {
    Q_OBJECT
public:
    PickList(View* view, const QString& searchLabel, QStringList searchedColumns, std::function<void(int row)> onChosen,
             QWidget* parent = nullptr);

    // Opens the view unfiltered, clears the search and shows the list.
    void Open();
    void Close();
    DataGrid* grid() const { return grid_; }

private:
    void choose();

    View* view_;
    QStringList searched_;
    std::function<void(int)> onChosen_;
    QLineEdit* search_ = nullptr;
    DataGrid* grid_;
};
