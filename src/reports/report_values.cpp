/*
 * Formats single values and column totals for reports. Amounts and other decimals pass through one
 * exact conversion on both paths, so a total is built from the same values that the cells show. A
 * number that conversion cannot hold, or a sum that outgrows it, gives the out-of-range text
 * instead of a wrong figure.
 */
#include "reports/report_values.h"

#include "store/money.h"

#include <QDateTime>

namespace {

// Money is the program's exact decimal (1/10000); quantities and rates are
// read into it as well, so that they print and add without float noise.
// Nothing for a stored number Money does not hold.
std::optional<Money> ExactDecimal(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    // Text that cannot be read becomes a default Money, whereas a number outside the range gives
    // nothing and ends as the out-of-range text.
    if (value.metaType() == QMetaType::fromType<QString>())
        return Money::fromText(value.toString()).value_or(Money());
    const double number = value.toDouble();
    return Money::holds(number) ? std::optional<Money>(Money::fromDouble(number)) : std::nullopt;
}

QString PrintedDecimal(std::optional<Money> value, ReportValueKind kind)
{
    if (!value)
        return kOutOfRangeText;
    // Only the Money kind is fixed to two decimals.
    return kind == ReportValueKind::Money ? value->toFixed2() : value->toGeneral();
}

QDateTime DateTimeOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime();
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate().startOfDay();
    // The whole text must match a format, so a time with seconds fails the second one. A bare date
    // is taken as midnight: "2024-03-05" in a DateTime column prints "2024-03-05 00:00:00".
    const QString text = value.toString().trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

QString FormatDate(const QVariant& value, const QString& format)
{
    const QDateTime dateTime = DateTimeOf(value);
    // A text that is no date is shown as it came rather than dropped.
    return dateTime.isValid() ? dateTime.toString(format) : value.toString();
}

} // namespace

QString FormatReportValue(const QVariant& value, ReportValueKind kind)
{
    // Checked before any conversion, which would turn a null number into 0.
    if (value.isNull())
        return {};
    switch (kind) {
    case ReportValueKind::Text:
        return value.toString();
    case ReportValueKind::Date:
        return FormatDate(value, QStringLiteral("yyyy-MM-dd"));
    case ReportValueKind::DateTime:
        return FormatDate(value, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case ReportValueKind::Money:
    case ReportValueKind::Decimal:
        return PrintedDecimal(ExactDecimal(value), kind);
    case ReportValueKind::Integer:
        return QString::number(value.toLongLong());
    }
    return value.toString();
}

QString TotalReportValues(const QList<QVariant>& values, ReportValueKind kind)
{
    // Counts are summed as 64-bit integers and do not pass through Money.
    if (kind == ReportValueKind::Integer) {
        qlonglong total = 0;
        for (const auto& value : values)
            total += value.toLongLong();
        return QString::number(total);
    }
    Money total;
    try {
        // A null prints as an empty cell but adds 0 here. One value that Money cannot hold
        // replaces the whole total.
        for (const auto& value : values) {
            const std::optional<Money> exact = ExactDecimal(value);
            if (!exact)
                return kOutOfRangeText;
            total += *exact;
        }
    } catch (const MoneyRangeError&) {
        // Each value may fit and their sum still not, so the addition itself can fail.
        return kOutOfRangeText;
    }
    return PrintedDecimal(total, kind);
}
