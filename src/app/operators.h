#pragma once

#include "store/outcome.h"

#include <QStringList>

class Database;

inline const QString kSuperUser = QStringLiteral("超级用户");

// Every operator name in stored order, the super user included.
QStringList OperatorNames(Database& db);

// The stored form of an operator's password.
QString HashOperatorPassword(const QString& password);

// The typed text, trimmed as every set password is, against the operator's
// stored password (a plain-text legacy value also as typed); case and inner
// blanks count; no such operator counts as a mismatch.
bool VerifyPassword(Database& db, const QString& name, const QString& typed);

// The checks of the login window: "查无此人！" or the wrong-password message.
Outcome Login(Database& db, const QString& name, const QString& password);
// The check of the shift-change window.
Outcome ShiftChange(Database& db, const QString& name, const QString& password);

// Field names that a refused password change focuses.
inline const QString kOldPasswordField = QStringLiteral("old");
inline const QString kNewPasswordField = QStringLiteral("new");
inline const QString kBothNewPasswordFields = QStringLiteral("new+confirm");

// Stores the trimmed new password's hash after the checks of the window.
Outcome ChangePassword(Database& db, const QString& name, const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation);
