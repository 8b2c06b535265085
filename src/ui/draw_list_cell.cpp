#include "ui/draw_list_cell.h"

#include <QApplication>
#include <QPainter>

namespace {
const QColor kGridLine(255, 150, 50);
const QColor kSelectedFill(50, 255, 50);
const QColor kSelectedText(255, 50, 50);
} // namespace

void DrawListCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant check = index.data(Qt::CheckStateRole);
    const bool selected = option.state & QStyle::State_Selected;
    if (checkBoxes_ && check.isValid()) {
        painter->fillRect(option.rect, selected ? kSelectedFill : option.palette.base().color());
        drawCheckBox(painter, option, check.toInt() == Qt::Checked);
        if (!selected) {
            painter->setPen(kGridLine);
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
        return;
    }
    if (selected) {
        painter->fillRect(option.rect, kSelectedFill);
        painter->setPen(kSelectedText);
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(2, 2, -1, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(kGridLine);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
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

