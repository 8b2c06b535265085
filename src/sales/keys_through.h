#pragma once

class QDialog;
class QWidget;

// The commission dialogs open in the middle of scanning, over the bill or
// the picking window. A dialog that blocks the window under it loses the
// keys the window system still sends there until the dialog has taken the
// keyboard: the rest of a code scanned meanwhile. These dialogs therefore
// block no window's keys, only the mouse: while one is shown, a press or
// wheel anywhere outside the dialogs goes nowhere and brings the dialog
// back to the front. The windows under it act on keys only when they are
// on top again (IsOnTop), and the bill keeps a code typed meanwhile for later.
void LetKeysThrough(QDialog* dialog);

// Whether the window is the modal window in front, the one the operator works in.
bool IsOnTop(const QWidget* window);
