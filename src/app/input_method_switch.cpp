/*
 * Keeps one focus listener on the application that runs the chosen method's switching command when
 * a free-text field gets the focus.
 */
#include "app/input_method_switch.h"

#include "app/input_methods.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>

void ApplyInputMethod(const QString& choice)
{
    // One switch for the run: applying a choice again replaces the earlier one.
    static QMetaObject::Connection switching;
    // Disconnecting comes before the checks, so an empty or refused choice also ends the switching
    // set up by an earlier one.
    QObject::disconnect(switching);
    InputMethodCommand command;
    const Outcome outcome = InputMethodCommandFor(choice, InstalledInputMethods(), command);
    if (!outcome) {
        Prompter::current().tell(outcome.message, outcome.icon);
        return;
    }
    if (command.program.isEmpty())
        return;
    switching = QObject::connect(qApp, &QApplication::focusChanged, qApp, [command](QWidget*, QWidget* now) {
        if (now && now->property("freeText").toBool())
            QProcess::startDetached(command.program, command.arguments);
    });
}
