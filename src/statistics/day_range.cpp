/*
 * Turns two typed dates into a checked range of days, and that range into query parameters or
 * heading text.
 */
#include "statistics/day_range.h"

#include "reports/statistics_layouts.h"
#include "store/typed_numbers.h"
#include "store/values.h"

#include <QTime>

Params DayRange::params() const
{
    // The upper bound is the last second of the day, since an entry made at 14:00 sorts after the
    // bare date and would be left out.
    return {{QStringLiteral("time1"), DateText(from)},
            {QStringLiteral("time2"), DateTimeText(QDateTime(to, QTime(23, 59, 59)))}};
}

QString DayRange::text() const
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    return DayRangeText(from.toString(format), to.toString(format));
}

Outcome ReadDayRange(const QString& fromText, const QString& toText, DayRange& range)
{
    const std::optional<QDate> from = TypedDate(fromText);
    if (!from)
        return Outcome::refused(NotADateMessage(fromText));
    const std::optional<QDate> to = TypedDate(toText);
    if (!to)
        return Outcome::refused(NotADateMessage(toText));
    if (*from > *to)
        return Outcome::refused(kRangeReversedMessage, MessageIcon::Warning);
    // Written only on success, so a refusal leaves the caller's range as it was. Equal dates pass
    // and give a single day.
    range = {*from, *to};
    return Outcome::done();
}
