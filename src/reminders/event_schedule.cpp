/*
 * Holds the rules for when an event reminder falls due and the texts its schedule is stored as.
 * ReadSchedule turns a stored mode and format into an EventSchedule, which IsDueOn tests against
 * one day and FallsDueBetween against a range; both rely on the ranges that ReadSchedule has
 * checked. The functions ending in Texts go the other way, from the editor's values to the stored
 * forms, so a change to a format must be made on both sides.
 */
#include "reminders/event_schedule.h"

#include "store/values.h"

#include <algorithm>

namespace {

// Two or four digits, nothing else.
std::optional<int> Digits(const QString& text, qsizetype from, qsizetype count)
{
    // Checked first, so that at() below stays within the text.
    if (text.size() < from + count)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        // Compares with the plain digits 0 to 9, so signs, spaces and the digits of other scripts
        // are refused.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<std::pair<int, int>> MonthAndDay(const QString& format)
{
    const auto month = Digits(format, 0, 2);
    const auto day = Digits(format, 2, 2);
    // The length is tested as well because Digits looks only at its own span: "03081" would
    // otherwise pass as 8 March.
    if (format.size() != 4 || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return std::pair{*month, *day};
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Indexed like the weekdays array: position 0 is Monday, position 6 Sunday.
const QString kWeekdayNumerals = QStringLiteral("一二三四五六七");

// The longest span that holds every day of a month and of a year, leap day included.
constexpr int kFullCycleDays = 366;

} // namespace

ReminderMode ModeOf(const QString& modeText)
{
    if (modeText.isEmpty())
        return ReminderMode::None;
    const int code = modeText.at(0).unicode() - u'0';
    // Codes outside 1 to 5 become None: "3:每月" gives Monthly, "7" gives None.
    return code >= 1 && code <= 5 ? ReminderMode(code) : ReminderMode::None;
}

std::optional<EventSchedule> ReadSchedule(const QString& modeText, const QString& format)
{
    EventSchedule schedule;
    schedule.mode = ModeOf(modeText);
    switch (schedule.mode) {
    case ReminderMode::None: return schedule;
    case ReminderMode::Once: {
        const QDateTime at = DateTimeOf(format);
        if (!at.isValid())
            return std::nullopt;
        // With a time of day, once stays invalid, but the row still counts as readable and is not
        // reported as skipped.
        if (at.time() == QTime(0, 0))
            schedule.once = at.date();
        return schedule;
    }
    case ReminderMode::Weekly:
        if (format.size() != 7)
            return std::nullopt;
        for (int i = 0; i < 7; ++i) {
            if (format.at(i) != u'0' && format.at(i) != u'1')
                return std::nullopt;
            schedule.weekdays[i] = format.at(i) == u'1';
        }
        return schedule;
    case ReminderMode::Monthly: {
        // One or two digits are accepted, so "5" and "05" both mean the 5th.
        const auto day = format.size() <= 2 ? Digits(format, 0, format.size()) : std::nullopt;
        if (format.isEmpty() || !day || *day < 1 || *day > 31)
            return std::nullopt;
        schedule.day = *day;
        return schedule;
    }
    case ReminderMode::Birthday:
        if (format.isEmpty())
            return schedule; // a member without birth date: never due
        // A birthday with a date is stored like a yearly reminder, as month and day: "0308" is 8
        // March.
        [[fallthrough]];
    case ReminderMode::Yearly: {
        const auto monthAndDay = MonthAndDay(format);
        if (!monthAndDay)
            return std::nullopt;
        std::tie(schedule.month, schedule.day) = *monthAndDay;
        return schedule;
    }
    }
    return std::nullopt;
}

QDate DayInMonth(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(day, first.daysInMonth()));
}

namespace {

bool IsYearlyDayOn(const EventSchedule& s, const QDate& day)
{
    // Month 0 must be ruled out before DayInMonth, which needs a real month to build a date.
    return s.month != 0 && DayInMonth(day.year(), s.month, s.day) == day;
}

} // namespace

bool IsDueOn(const EventSchedule& s, const QDate& day, const BirthdayRule& birthdays)
{
    switch (s.mode) {
    case ReminderMode::None: return false;
    case ReminderMode::Once: return s.once.isValid() && s.once == day;
    // dayOfWeek() counts from 1 for Monday to 7 for Sunday, the array from 0.
    case ReminderMode::Weekly: return s.weekdays[day.dayOfWeek() - 1];
    case ReminderMode::Monthly: return DayInMonth(day.year(), day.month(), s.day) == day;
    case ReminderMode::Yearly: return IsYearlyDayOn(s, day);
    case ReminderMode::Birthday: {
        if (!birthdays.on || s.month == 0)
            return false;
        // On 30 December with a birthday on 2 January, this year's date has passed, so next
        // becomes 2 January of the following year. That is 3 days off, hence due with advanceDays
        // 3 or more.
        QDate next = DayInMonth(day.year(), s.month, s.day);
        if (next < day)
            next = DayInMonth(day.year() + 1, s.month, s.day);
        return day.daysTo(next) <= birthdays.advanceDays;
    }
    }
    return false;
}

bool IsEventDueToday(const QString& modeText, const QString& format, const QDate& today, const BirthdayRule& birthdays)
{
    const std::optional<EventSchedule> schedule = ReadSchedule(modeText, format);
    return schedule && IsDueOn(*schedule, today, birthdays);
}

bool FallsDueBetween(const EventSchedule& s, const QDate& from, const QDate& to, bool birthdaysOn)
{
    if (s.mode == ReminderMode::Once)
        return s.once.isValid() && from <= s.once && s.once <= to;
    if (s.mode == ReminderMode::Birthday && !birthdaysOn)
        return false;
    // Each repeating schedule falls due at least once in any full year.
    const QDate last = std::min(to, from.addDays(kFullCycleDays - 1));
    for (QDate day = from; day <= last; day = day.addDays(1)) {
        // Birthdays bypass IsDueOn, which would apply the advance days. The empty rule passed to
        // it has no effect on the other modes.
        const bool due = s.mode == ReminderMode::Birthday ? IsYearlyDayOn(s, day) : IsDueOn(s, day, {});
        if (due)
            return true;
    }
    return false;
}

ScheduleTexts OnceTexts(const QDate& date)
{
    return {DateText(date), date.toString(QStringLiteral("yyyy-MM-dd"))};
}

ScheduleTexts WeeklyTexts(const std::array<bool, 7>& weekdays)
{
    ScheduleTexts texts;
    // Monday and Wednesday give the format "1010000" and the shown text "一三".
    for (int i = 0; i < 7; ++i) {
        texts.format += weekdays[i] ? u'1' : u'0';
        if (weekdays[i])
            texts.shown += kWeekdayNumerals.at(i);
    }
    return texts;
}

ScheduleTexts MonthlyTexts(int day)
{
    return {TwoDigits(day), TwoDigits(day) + QStringLiteral("号")};
}

ScheduleTexts YearlyTexts(int month, int day)
{
    return {TwoDigits(month) + TwoDigits(day), TwoDigits(month) + QStringLiteral("月") + TwoDigits(day) + QStringLiteral("号")};
}

QString BirthdayShownText(int advanceDays)
{
    return QStringLiteral("生日前%1天").arg(advanceDays);
}

