#pragma once

class QWidget;

// In a dialog, Enter in a field moves the focus to the next field in tab
// order instead of reaching the field; buttons still take Enter as a click
// and multi-line text fields keep it as a new line.
void EnterMovesFocus(QWidget* window);
