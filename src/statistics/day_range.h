#pragma once

#include "store/database.h"
#include "store/outcome.h"

#include <QDate>
#include <QString>

// The days a statistic covers: from 00:00:00 of the first through 23:59:59 of
// the last, both ends included, whether the column holds a date (stored as
// midnight) or a date and time.
struct DayRange {
    QDate from;
    QDate to;

    // The statement parameters time1 and time2, in the stored date-time form.
    Params params() const;
    // from + " 至 " + to, as the report headings and export headings show it.
    QString text() const;
};

inline const QString kRangeReversedMessage = QStringLiteral("开始日期不能晚于结束日期，请重新选择日期！");

// Reads the two date fields as typed; a text that is no date is refused
// naming it, a first day after the last is refused, so that neither shows
// as an empty list that reads like a period without business.
Outcome ReadDayRange(const QString& fromText, const QString& toText, DayRange& range);
