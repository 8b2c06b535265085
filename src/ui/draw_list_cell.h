#pragma once

#include <QStyledItemDelegate>

// How every data list draws its cells: unselected cells get an orange line
// along their bottom and right edges; the selected cell is filled green with
// its value in red. Text cells share one baseline, whatever their script.
// Yes/no cells are drawn as check boxes where the list
// shows them so. A text too long for its cell ends in "…" and shows whole
// as the cell's tip.
class DrawListCell final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DrawListCell(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setDrawsCheckBoxes(bool on) { checkBoxes_ = on; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell too narrow for its text shows the text cut with "…" and the
    // whole text as its tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The width of a cell that shows this text whole.
    static int widthFor(const QFontMetrics& metrics, const QString& text);
    // Whether a cell of this width cuts the text.
    static bool clips(const QFontMetrics& metrics, const QString& text, int cellWidth);

private:
    void drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const;
    void drawOnBaseline(QPainter* painter, const QStyleOptionViewItem& option, Qt::Alignment alignment,
                        const QString& text) const;

    bool checkBoxes_ = false;
};

