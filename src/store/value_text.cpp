/*
 * Prepares bound parameters for a database engine: it looks a value up by name, decides whether it
 * counts as null, and writes it as text. ParameterText gives empty bytes for an invalid date, just
 * as for an empty string, so only IsNullValue can tell the two apart.
 */
#include "store/value_text.h"

#include "store/database_error.h"
#include "store/money.h"
#include "store/values.h"

const QVariant& ParameterValue(const QVariantMap& params, const QString& name, const QString& sql)
{
    const auto found = params.constFind(name);
    if (found == params.cend())
        throw DatabaseError(QStringLiteral("参数 :%1 没有值。\n%2").arg(name, sql));
    // A reference into params, valid only while the caller's map lives unchanged.
    return *found;
}

bool IsNullValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return value.isNull();
    }
}

QByteArray ParameterText(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toGeneral().toLatin1();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return QByteArray::number(value.toLongLong());
    // Apart from the signed cases, because values above 9223372036854775807 do not fit a signed
    // 64-bit number.
    case QMetaType::ULongLong:
        return QByteArray::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits read back as the same double: 0.1 goes out as
        // 0.10000000000000001.
        return QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return DateText(value.toDate()).toUtf8();
    case QMetaType::QDateTime:
        return DateTimeText(value.toDateTime()).toUtf8();
    default:
        return value.toString().toUtf8();
    }
}
