#pragma once

#include <QGroupBox>

#include <functional>

class DataGrid;
class QHBoxLayout;
class QPushButton;
class View;

// A titled group of a page: a grid over a view and a row of buttons below it.
// The settings pages are made of these.
class ListGroup : public QGroupBox {
    Q_OBJECT
public:
    ListGroup(const QString& title, View* view, QWidget* parent = nullptr);

    DataGrid* grid() const { return grid_; }
    // Shows the title and names the group and its grid after it, so that a
    // screen reader reads the title shown; in place of QGroupBox::setTitle,
    // which would leave the names as they were.
    void setTitle(const QString& title);
    // A label or field at the end of the button row, before the buttons that follow.
    void addToButtonRow(QWidget* widget);
    // A button at the end of the button row, named after its caption.
    QPushButton* addButton(const QString& caption, std::function<void()> onClick);
    // The usual "添加", "修改" (also a double click on the grid) and "删除".
    void addEditButtons(std::function<void()> add, std::function<void()> modify, std::function<void()> remove);

private:
    DataGrid* grid_;
    QHBoxLayout* buttons_;
};

// The deletion question, caption "删除"; true for OK.
bool ConfirmDeletion(const QString& question = QStringLiteral("您确定删除本记录吗？"));
