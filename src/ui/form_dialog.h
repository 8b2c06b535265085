#pragma once

#include "store/outcome.h"
#include "store/work_connection.h"
#include "ui/focus_return.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;

// The base of the program's dialogs: named after its class, with its
// caption, which is also its accessible name (a caption set later too), Esc
// closing it without change, Enter pressing the focused push button, and the
// helpers every dialog uses.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const QString& className, const QString& caption, QWidget* parent = nullptr);

protected:
    // A push button with its caption as accessible name.
    QPushButton* addButton(const QString& caption);
    // The row of "确定" (or another caption), which runs confirm, and "取消",
    // which closes the dialog without change, at its right end.
    QHBoxLayout* addConfirmButtons(std::function<void()> confirm, const QString& caption = QStringLiteral("确定"));
    // The usual dialog: its parts (field layouts and widgets) from top to
    // bottom, then the confirm row; the dialog keeps the given width.
    QHBoxLayout* layOut(const QList<QObject*>& parts, std::function<void()> confirm, int width);
    // Shows a refusal through the prompter and puts the focus on the field;
    // a refusal without message (nothing to open) shows nothing. A refusal
    // because the entry went with a lost connection closes the dialog and
    // the dialogs it was opened over: what they show is no longer there, and
    // the operator starts over.
    void refuse(const Outcome& outcome, QWidget* field = nullptr);
    // The same, with the focus on the dialog's field that the refusal names.
    void refuseAtItsField(const Outcome& outcome);
    // Fits the height to what the dialog shows now at its fixed width: a
    // wrapped text is as tall as its lines, a hidden part takes no room.
    void fitHeight();
    // For a dialog whose entries wait in the work tables while its
    // operations keep no open entry of their own (an exchange, a counted
    // consumption or recharge): at the opening, the connection they are on;
    // before each operation on them, whether they are still there, else the
    // refusal is told and the dialog closes.
    void startWork(const Database& db);
    bool workKept(const Database& db);

    // The dialog's push buttons are not auto-default, so Enter in a field never
    // confirms a half-filled dialog; Enter on a focused push button presses that
    // button (not the default one), so a keyboard alone finishes every dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // A dialog opened over another window gives it the keyboard back when it
    // closes, to the control that had it, as the operator expects after a
    // dialog in the middle of a sale.
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void closeWithOpeners();

    FocusReturn opener_;
    WorkConnection work_;
};

// Marks a free-text field: the chosen input method is switched on when it gets the focus.
void MarkFreeText(QWidget* field);
