#pragma once

#include <QList>
#include <QString>

// One guarded function of the program: its category in the permission
// window, the function name stored with each operator's right, and the name
// of the action that its refusal message uses.
struct GuardedFunction {
    QString category;
    QString name;
    QString action;
};

// The catalogue a new database is delivered with.
const QList<GuardedFunction>& PermissionCatalogue();
