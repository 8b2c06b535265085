#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// A toolbar picture: a rounded tile in the given colour with one character
// on it, so that every button of a bar has a picture of the same kind.
QIcon TileIcon(const QString& glyph, const QColor& colour);
