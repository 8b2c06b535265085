/*
 * Draws a vertically shaded rounded square of 64 pixels with the glyph centred in white, and
 * returns it as an icon.
 */
#include "ui/tile_icon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon TileIcon(const QString& glyph, const QColor& colour)
{
    constexpr int size = 64;
    QPixmap tile(size, size);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, size);
    shade.setColorAt(0, colour.lighter(135));
    shade.setColorAt(1, colour.darker(115));
    QPainterPath shape;
    // The 3 pixel margin leaves room for the outline: its 2 pixel pen is centred on this path and
    // reaches 1 pixel outside.
    shape.addRoundedRect(QRectF(3, 3, size - 6, size - 6), 12, 12);
    painter.fillPath(shape, shade);
    painter.setPen(QPen(colour.darker(140), 2));
    painter.drawPath(shape);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile.rect(), Qt::AlignCenter, glyph);
    return QIcon(tile);
}
