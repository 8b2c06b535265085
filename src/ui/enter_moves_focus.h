#pragma once

class QWidget;

// In a dialog, Enter in a field (check boxes and choices too) moves the focus
// to the next control in tab order instead of reaching the field; a push
// button keeps Enter, which presses it (FormDialog), and multi-line text
// fields keep it as a new line.
void EnterMovesFocus(QWidget* window);
