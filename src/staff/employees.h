#pragma once

#include "store/outcome.h"

#include <QString>

#include <functional>
#include <optional>

class Database;

// The employee window's five fields as typed.
struct EmployeeFields {
    QString name;
    QString duty;
    QString phone;
    QString address;
    QString remark;
};

inline const QString kEmployeeNameField = QStringLiteral("employeeName");

// Adds an employee (no row) or changes the row of that 编号. The name is the
// key commission rows copy: it is unique on add and stays as it was on a change.
Outcome SaveEmployee(Database& db, const EmployeeFields& fields, std::optional<qint64> row);

// Deletes the row of that 编号 once confirmDeletion agrees; his commission rows stay.
void DeleteEmployee(Database& db, qint64 row, const std::function<bool()>& confirmDeletion);
