/*
 * Converts dates between Qt values and the canonical text the database stores, and shortens that
 * text for display. Days and moments are written in one 19-character shape, so they sort together
 * as text, and the readers accept both Qt dates and text.
 */
#include "store/values.h"

#include <QSet>

namespace {
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kMidnight = QStringLiteral(" 00:00:00");
} // namespace

QString DateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy-MM-dd")) + kMidnight;
}

QString DateTimeText(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    return dateTime.toString(kDateTimeFormat);
}

QDate DateOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // The first ten characters are the day: "2024-05-01 13:45:00" gives 2024-05-01. Text of
    // another form gives an invalid date.
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime DateTimeOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString();
    // Ten characters are taken as a bare day, read as its start; text of any other length must
    // match the full format or the result is invalid.
    if (text.size() == 10)
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(text, kDateTimeFormat);
}

bool HoldsDays(const QString& column)
{
    static const QSet<QString> days{QStringLiteral("加入日期"), QStringLiteral("出生日期"), QStringLiteral("有效日期"),
                                    QStringLiteral("日期"),     QStringLiteral("兑换日期"), QStringLiteral("到期时间"),
                                    QStringLiteral("提醒时间")};
    return days.contains(column);
}

QString DateTimeDisplay(const QString& column, const QString& canonical)
{
    return HoldsDays(column) ? canonical.left(10) : canonical;
}

QString TextOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}
