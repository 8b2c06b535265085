#pragma once

#include <QList>

#include <functional>

class QWidget;

// Runs action when one of keys is pressed (without Ctrl or Alt) while the
// control has the focus, instead of the control's own use of the key: Enter
// on a list adds its current row, Delete removes it. Return and Enter of the
// keypad count as one key.
void OnKeys(QWidget* control, const QList<int>& keys, std::function<void()> action);
