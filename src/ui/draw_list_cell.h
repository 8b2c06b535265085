#pragma once

#include <QStyledItemDelegate>

// How every data list draws its cells: unselected cells get an orange line
// along their bottom and right edges; the selected cell is filled green with
// its value in red. Text cells share one baseline, whatever their script.
// Yes/no cells are drawn as check boxes where the list
// shows them so.
class DrawListCell final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DrawListCell(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setDrawsCheckBoxes(bool on) { checkBoxes_ = on; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const;
    void drawOnBaseline(QPainter* painter, const QStyleOptionViewItem& option, Qt::Alignment alignment,
                        const QString& text) const;

    bool checkBoxes_ = false;
};

