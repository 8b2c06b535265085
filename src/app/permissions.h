#pragma once

#include "store/outcome.h"

class Database;
class View;

// The refusal for an operator and a guarded function, or done when the
// operator holds the right. The super user holds every right.
Outcome PermissionRefusal(Database& db, const QString& operatorName, const QString& functionName);

// The guard every guarded action calls first: true to go on; otherwise the
// refusal has been shown to the current operator and the action stops.
bool CheckPermission(const QString& functionName);

// The add-operator window's checks, then the operator and one right per
// catalogue entry, all false, in one transaction.
inline const QString kOperatorNameField = QStringLiteral("name");
inline const QString kOperatorPasswordField = QStringLiteral("password");
Outcome AddOperator(Database& db, const QString& name, const QString& password, const QString& confirmation);

// Removes the operator with all his rights, in one transaction.
void DeleteOperator(Database& db, const QString& name);

// Inverts a right as the list shows it: grants it when shown refused, and the other way round.
void ToggleRight(Database& db, const QString& operatorName, const QString& functionName, bool granted);
