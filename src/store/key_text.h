#pragma once

#include "store/outcome.h"

#include <QString>

// The texts that link rows of different tables: card numbers, goods codes and
// the names of members, employees, operators, card levels, discount schemes
// and goods categories. Each is copied into every row that names it, looked up
// by exact match, printed on the 58 mm receipt ("会员卡号：" and twenty digits
// fill one line) and shown in list columns about ten characters wide. So a key
// text keeps to kKeyTextLength characters and holds no control character, line
// break or broken character, which would not print and could not be typed
// again to find the row.
inline constexpr int kKeyTextLength = 20;

// Done when the text, as trimmed, may be stored as the key named by caption
// ("会员卡号"); else the refusal that names it, with the focus on field.
Outcome KeyTextRefusal(const QString& text, const QString& caption, const QString& field);
