#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The reminder modes of an event reminder: the first character of its
// 提醒方式 ("1:一次性" ... "5:生日提醒").
enum class ReminderMode { None = 0, Once = 1, Weekly = 2, Monthly = 3, Yearly = 4, Birthday = 5 };

inline const QString kBirthdayMode = QStringLiteral("5:生日提醒");
inline const QString kModeTexts[] = {QStringLiteral("1:一次性"), QStringLiteral("2:每周"), QStringLiteral("3:每月"),
                                     QStringLiteral("4:每年"), kBirthdayMode};

ReminderMode ModeOf(const QString& modeText);

// An event reminder's schedule, read from its stored 提醒方式 and 提醒格式.
struct EventSchedule {
    ReminderMode mode = ReminderMode::None;
    QDate once;                      // Once: invalid when stored with a time of day (never due)
    std::array<bool, 7> weekdays{};  // Weekly: Monday first
    int month = 0;                   // Yearly, Birthday (0: a member without birth date)
    int day = 0;                     // Monthly, Yearly, Birthday: as stored, 1 to 31
};

// The schedule as stored; nothing when the stored form of modes 1 to 5
// cannot be read (a database edited by hand). Any other mode reads as a
// schedule that is never due.
std::optional<EventSchedule> ReadSchedule(const QString& modeText, const QString& format);

// How the birthday reminders take part: the switch and the advance days.
struct BirthdayRule {
    bool on = false;
    int advanceDays = 0;
};

// A day that a month lacks (the 31st in April, 29 February in a common year)
// falls on that month's last day, so that a schedule never skips a month or a
// year: "每月31号" is due on 30 April, a birthday on 29 February on 28 February.
QDate DayInMonth(int year, int month, int day);

// Whether the schedule is due on this day. A birthday is due from advanceDays
// before its next occurrence (this year's, or next year's once this year's
// has passed) up to the day itself.
bool IsDueOn(const EventSchedule& schedule, const QDate& day, const BirthdayRule& birthdays);

// The event reminder rule on one stored row: false for a schedule that
// cannot be read.
bool IsEventDueToday(const QString& modeText, const QString& format, const QDate& today, const BirthdayRule& birthdays);

// Whether the schedule falls due at least once from `from` through `to`;
// a birthday counts on its day alone (advance days do not apply).
bool FallsDueBetween(const EventSchedule& schedule, const QDate& from, const QDate& to, bool birthdaysOn);

// The two stored forms of a schedule as the editor writes them: 提醒格式
// (machine form) and 提醒时间 (shown in lists).
struct ScheduleTexts {
    QString format;
    QString shown;
};
ScheduleTexts OnceTexts(const QDate& date);
ScheduleTexts WeeklyTexts(const std::array<bool, 7>& weekdays);
ScheduleTexts MonthlyTexts(int day);
ScheduleTexts YearlyTexts(int month, int day);
// 提醒时间 of every birthday record: "生日前" + the advance days + "天".
QString BirthdayShownText(int advanceDays);
