#include "reminders/event_schedule.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct DueCase {
    const char* mode;
    const char* format;
    const char* day; // yyyy-MM-dd
    bool birthdaysOn;
    int advanceDays;
    bool due;
};

QDate Day(const char* text)
{
    return QDate::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Each mode on days that matter: leap years and common years, month ends,
// advance days across a month and a year end, weekdays at both ends.
TEST(EventSchedule, DueOnTheDaysOfItsMode)
{
    const DueCase cases[] = {
        // Once: the date exactly; a stored time of day is never due.
        {"1:一次性", "2026-12-20 00:00:00", "2026-12-20", true, 0, true},
        {"1:一次性", "2026-12-20 00:00:00", "2026-12-21", true, 0, false},
        {"1:一次性", "2026-12-20 00:00:00", "2027-12-20", true, 0, false},
        {"1:一次性", "2026-12-20", "2026-12-20", true, 0, true},
        {"1:一次性", "2026-12-20 08:00:00", "2026-12-20", true, 0, false},
        {"1:一次性", "2028-02-29 00:00:00", "2028-02-29", true, 0, true},
        // Weekly: Monday = first character ... Sunday = seventh.
        {"2:每周", "0000001", "2026-12-20", true, 0, true},  // a Sunday
        {"2:每周", "0000001", "2026-12-21", true, 0, false}, // a Monday
        {"2:每周", "1000000", "2026-12-21", true, 0, true},
        {"2:每周", "1000000", "2026-12-22", true, 0, false},
        {"2:每周", "0000000", "2026-12-22", true, 0, false},
        {"2:每周", "0100000", "2028-02-29", true, 0, true}, // a Tuesday
        // Monthly: its day; a day the month lacks falls on the month's last day.
        {"3:每月", "15", "2026-12-15", true, 0, true},
        {"3:每月", "15", "2026-12-16", true, 0, false},
        {"3:每月", "31", "2027-01-31", true, 0, true},
        {"3:每月", "31", "2027-04-30", true, 0, true},
        {"3:每月", "31", "2027-04-29", true, 0, false},
        {"3:每月", "30", "2027-04-30", true, 0, true},
        {"3:每月", "31", "2027-02-28", true, 0, true},
        {"3:每月", "29", "2027-02-28", true, 0, true},
        {"3:每月", "29", "2028-02-28", true, 0, false},
        {"3:每月", "29", "2028-02-29", true, 0, true},
        {"3:每月", "31", "2028-02-29", true, 0, true},
        {"3:每月", "28", "2028-02-28", true, 0, true},
        {"3:每月", "28", "2028-02-29", true, 0, false},
        {"3:每月", "01", "2027-03-01", true, 0, true},
        // Yearly: month and day; 29 February in a common year on the 28th.
        {"4:每年", "0315", "2027-03-15", true, 0, true},
        {"4:每年", "0315", "2027-03-16", true, 0, false},
        {"4:每年", "0315", "2027-04-15", true, 0, false},
        {"4:每年", "0229", "2028-02-29", true, 0, true},
        {"4:每年", "0229", "2028-02-28", true, 0, false},
        {"4:每年", "0229", "2027-02-28", true, 0, true},
        {"4:每年", "0229", "2027-03-01", true, 0, false},
        {"4:每年", "0431", "2027-04-30", true, 0, true},
        {"4:每年", "1231", "2027-12-31", true, 0, true},
        // Birthday: from the advance days before through the day.
        {"5:生日提醒", "0305", "2027-03-05", true, 0, true},
        {"5:生日提醒", "0305", "2027-03-04", true, 0, false},
        {"5:生日提醒", "0305", "2027-02-27", true, 6, true},
        {"5:生日提醒", "0305", "2027-02-26", true, 6, false},
        {"5:生日提醒", "0305", "2027-03-06", true, 6, false},
        {"5:生日提醒", "0305", "2028-02-28", true, 6, true}, // six days across a leap day
        {"5:生日提醒", "0305", "2028-02-27", true, 6, false},
        {"5:生日提醒", "0305", "2027-03-05", false, 6, false}, // birthdays switched off
        {"5:生日提醒", "", "2027-03-05", true, 6, false},      // no birth date
        // ... across a month end and a year end: next year's birthday counts.
        {"5:生日提醒", "0102", "2026-12-30", true, 6, true},
        {"5:生日提醒", "0102", "2026-12-26", true, 6, false},
        {"5:生日提醒", "0102", "2027-01-02", true, 6, true},
        {"5:生日提醒", "0102", "2027-01-03", true, 6, false},
        {"5:生日提醒", "0101", "2026-12-31", true, 1, true},
        {"5:生日提醒", "1231", "2027-01-01", true, 3, false}, // 364 days ahead
        {"5:生日提醒", "0301", "2027-02-27", true, 2, true},
        // 29 February: on the 28th in a common year, and counted from it.
        {"5:生日提醒", "0229", "2027-02-28", true, 0, true},
        {"5:生日提醒", "0229", "2027-03-01", true, 0, false},
        {"5:生日提醒", "0229", "2027-02-25", true, 3, true},
        {"5:生日提醒", "0229", "2028-02-29", true, 0, true},
        {"5:生日提醒", "0229", "2028-02-28", true, 0, false},
        // Codes this system does not write: never due.
        {"7:其它", "0305", "2027-03-05", true, 0, false},
        {"", "0305", "2027-03-05", true, 0, false},
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.format + " on " + c.day);
        EXPECT_EQ(IsEventDueToday(QString::fromUtf8(c.mode), QString::fromUtf8(c.format), Day(c.day),
                                  {c.birthdaysOn, c.advanceDays}),
                  c.due);
    }
}

// Over every day of two years that hold a leap day, each repeating schedule
// falls due the right number of times: none is ever left without its day.
TEST(EventSchedule, EveryMonthAndYearHasItsDay)
{
    struct Count {
        const char* mode;
        const char* format;
        int times;
    };
    const Count counts[] = {
        {"3:每月", "31", 24}, {"3:每月", "29", 24}, {"3:每月", "15", 24}, {"4:每年", "0229", 2},
        {"4:每年", "0431", 2}, {"2:每周", "1000001", 209}, {"5:生日提醒", "0229", 2},
    };
    for (const Count& c : counts) {
        int times = 0;
        for (QDate day(2027, 1, 1); day <= QDate(2028, 12, 31); day = day.addDays(1))
            times += IsEventDueToday(QString::fromUtf8(c.mode), QString::fromUtf8(c.format), day, {true, 0});
        EXPECT_EQ(times, c.times) << c.mode << " " << c.format;
    }
}

// A stored form this system never writes cannot be read, and is never due.
TEST(EventSchedule, UnreadableStoredFormsAreNotSchedules)
{
    const std::pair<const char*, const char*> unreadable[] = {
        {"1:一次性", ""}, {"1:一次性", "2027-02-30 00:00:00"}, {"1:一次性", "明天"},
        {"2:每周", "100000"}, {"2:每周", "10000012"}, {"2:每周", "1000002"},
        {"3:每月", ""}, {"3:每月", "32"}, {"3:每月", "00"}, {"3:每月", "1a"}, {"3:每月", "-1"}, {"3:每月", "001"},
        {"4:每年", "1301"}, {"4:每年", "0132"}, {"4:每年", "315"}, {"4:每年", ""}, {"4:每年", "03１5"},
        {"5:生日提醒", "0230x"}, {"5:生日提醒", "00"},
    };
    for (auto [mode, format] : unreadable) {
        EXPECT_FALSE(ReadSchedule(QString::fromUtf8(mode), QString::fromUtf8(format))) << mode << " " << format;
        EXPECT_FALSE(IsEventDueToday(QString::fromUtf8(mode), QString::fromUtf8(format), QDate(2027, 3, 15), {true, 400}));
    }
    EXPECT_TRUE(ReadSchedule(QStringLiteral("5:生日提醒"), QString())); // a member without birth date
    EXPECT_TRUE(ReadSchedule(QStringLiteral("9:别的"), QStringLiteral("任何")));
}

// The filter window's rule: at least one due day in the range.
TEST(EventSchedule, FallsDueInARange)
{
    struct RangeCase {
        const char* mode;
        const char* format;
        const char* from;
        const char* to;
        bool birthdaysOn;
        bool due;
    };
    const RangeCase cases[] = {
        {"2:每周", "1000000", "2026-12-22", "2026-12-27", true, false}, // Tuesday to Sunday
        {"2:每周", "1000000", "2026-12-22", "2026-12-28", true, true},  // to the next Monday
        {"3:每月", "31", "2027-02-01", "2027-02-28", true, true},       // on 28 February
        {"3:每月", "31", "2027-02-01", "2027-02-27", true, false},
        {"4:每年", "0315", "2027-03-01", "2027-03-31", true, true},
        {"4:每年", "0315", "2027-03-16", "2028-03-14", true, false},
        {"4:每年", "0315", "2027-03-16", "2028-03-15", true, true},
        {"5:生日提醒", "0315", "2027-03-01", "2027-03-31", true, true},
        {"5:生日提醒", "0315", "2027-03-01", "2027-03-31", false, false},
        {"5:生日提醒", "0316", "2027-03-10", "2027-03-15", true, false}, // no advance days here
        {"5:生日提醒", "", "2027-01-01", "2027-12-31", true, false},
        {"1:一次性", "2027-03-05 00:00:00", "2027-03-05", "2027-03-05", true, true},
        {"1:一次性", "2027-03-05 00:00:00", "2027-03-06", "2027-04-05", true, false},
        {"3:每月", "10", "2020-01-01", "2030-12-31", true, true},
        {"2:每周", "0000000", "2020-01-01", "2030-12-31", true, false},
    };
    for (const RangeCase& c : cases) {
        const auto schedule = ReadSchedule(QString::fromUtf8(c.mode), QString::fromUtf8(c.format));
        ASSERT_TRUE(schedule);
        EXPECT_EQ(FallsDueBetween(*schedule, Day(c.from), Day(c.to), c.birthdaysOn), c.due)
            << c.mode << " " << c.format << " " << c.from << ".." << c.to;
    }
}

// What the editor writes, read back by the rule as the same schedule.
TEST(EventSchedule, WrittenFormsReadBack)
{
    const ScheduleTexts once = OnceTexts(QDate(2028, 2, 29));
    EXPECT_EQ(once.format, QStringLiteral("2028-02-29 00:00:00"));
    EXPECT_EQ(once.shown, QStringLiteral("2028-02-29"));
    EXPECT_TRUE(IsEventDueToday(QStringLiteral("1:一次性"), once.format, QDate(2028, 2, 29), {}));

    const ScheduleTexts weekly = WeeklyTexts({true, false, true, false, false, false, true});
    EXPECT_EQ(weekly.format, QStringLiteral("1010001"));
    EXPECT_EQ(weekly.shown, QStringLiteral("一三七"));
    EXPECT_EQ(MonthlyTexts(5).format, QStringLiteral("05"));
    EXPECT_EQ(MonthlyTexts(5).shown, QStringLiteral("05号"));
    EXPECT_EQ(YearlyTexts(3, 7).format, QStringLiteral("0307"));
    EXPECT_EQ(YearlyTexts(3, 7).shown, QStringLiteral("03月07号"));
    EXPECT_EQ(BirthdayShownText(6), QStringLiteral("生日前6天"));
}
