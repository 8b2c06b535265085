#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// How a bound parameter reaches an engine, the same for every engine.

// The value of the statement's parameter :name; throws DatabaseError naming
// the statement when the caller gave none.
const QVariant& ParameterValue(const QVariantMap& params, const QString& name, const QString& sql);
// Null, and an empty date or date-time, which the database stores as null.
bool IsNullValue(const QVariant& value);
// A value as the engine reads it from text (UTF-8): dates in their canonical
// form, money as its exact decimal, yes/no as 1 and 0, numbers exactly.
QByteArray ParameterText(const QVariant& value);
