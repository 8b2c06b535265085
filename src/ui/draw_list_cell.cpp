#include "ui/draw_list_cell.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// The text keeps clear of the cell's left edge and of the grid line on its right.
constexpr int kTextLeft = 2;
constexpr int kTextRight = 3;
const QColor kGridLine(255, 150, 50);
const QColor kSelectedFill(50, 255, 50);
const QColor kSelectedText(255, 50, 50);
} // namespace

void DrawListCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant check = index.data(Qt::CheckStateRole);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    if (checkBoxes_ && check.isValid()) {
        painter->fillRect(option.rect, selected ? kSelectedFill : option.palette.base().color());
        drawCheckBox(painter, option, check.toInt() == Qt::Checked);
    } else {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        if (selected) {
            painter->fillRect(option.rect, kSelectedFill);
        } else {
            // The style draws the cell without its text; the text follows on the common baseline.
            item.text.clear();
            const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
        }
        painter->setPen(selected ? kSelectedText : option.palette.text().color());
        drawOnBaseline(painter, option, item.displayAlignment, text);
    }
    if (!selected) {
        painter->setPen(kGridLine);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
    painter->restore();
}

void DrawListCell::drawOnBaseline(QPainter* painter, const QStyleOptionViewItem& option, Qt::Alignment alignment,
                                  const QString& text) const
{
    // Laid out as a block, a line with Chinese characters takes the taller
    // metrics of the fallback font and sits lower than a line of digits; drawn
    // at a point, every cell of a row shares the baseline of the grid's font.
    const QFontMetrics& metrics = option.fontMetrics;
    const QRect room = option.rect.adjusted(kTextLeft, 0, -kTextRight, 0);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room.width());
    const int width = metrics.horizontalAdvance(shown);
    int x = room.left();
    if (alignment & Qt::AlignRight)
        x = room.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    const int baseline = room.top() + (room.height() - metrics.height()) / 2 + metrics.ascent();
    painter->setFont(option.font);
    painter->drawText(QPoint(x, baseline), shown);
}

int DrawListCell::widthFor(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text) + kTextLeft + kTextRight + 1;
}

bool DrawListCell::clips(const QFontMetrics& metrics, const QString& text, int cellWidth)
{
    return widthFor(metrics, text) > cellWidth;
}

bool DrawListCell::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (tip.isEmpty() && clips(option.fontMetrics, text, option.rect.width())) {
            QToolTip::showText(event->globalPos(), text, view, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void DrawListCell::drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const
{
    QStyleOptionButton box;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    box.rect = QRect(option.rect.center() - indicator.center(), indicator.size());
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawControl(QStyle::CE_CheckBox, &box, painter, option.widget);
}

