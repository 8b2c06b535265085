#include "app/input_method_switch.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

void ApplyInputMethod(const QString& name)
{
    if (name.isEmpty())
        return;
    QString program = QStandardPaths::findExecutable(QStringLiteral("fcitx5-remote"));
    QStringList arguments{QStringLiteral("-s"), name};
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable(QStringLiteral("ibus"));
        arguments = {QStringLiteral("engine"), name};
    }
    if (program.isEmpty())
        return;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [program, arguments](QWidget*, QWidget* now) {
        if (now && now->property("freeText").toBool())
            QProcess::startDetached(program, arguments);
    });
}
