/*
 * Checks event reminders from entry to list: what saving stores or refuses, which rows the page
 * and the checkout tab show, and what a deletion touches. Stored reminders live in one table,
 * while the lists are copies in two temporary tables that a build call fills. A change to the
 * stored rows therefore reaches a list only when that list is built again, apart from a deletion,
 * which also clears the row from the list named in the call.
 */
#include "program_folder.h"
#include "reminder_fixtures.h"

#include "reminders/event_reminders.h"

#include <gtest/gtest.h>

namespace {

// Holds both forms of the schedule, the one the due rule reads and the one shown to the operator,
// so a mismatch between them is caught.
const QString kStored = QStringLiteral("select [会员卡号],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果] "
                                       "from [事件提醒] order by [编号]");
const QString kListed = QStringLiteral("select [提醒内容] from [临时事件提醒] order by [编号]");

// Fills the fields of all four hand-made modes at once, so that a test varies only the mode and
// the save must pick the matching field. The texts carry blanks and an unpadded date on purpose,
// to show what saving tidies up.
EventReminderEntry Entry(const char* mode)
{
    EventReminderEntry entry;
    entry.card = QStringLiteral("0001");
    entry.name = QStringLiteral("张三");
    entry.mode = QString::fromUtf8(mode);
    entry.onceDate = QStringLiteral("2027-2-28");
    // Counted from Monday, the second and seventh places are set, which gives 0100001 and 二七.
    entry.weekdays = {false, true, false, false, false, false, true};
    entry.monthDay = QStringLiteral("31");
    entry.yearMonth = QStringLiteral("02");
    entry.yearDay = QStringLiteral("29");
    entry.content = QStringLiteral(" 保养 ");
    entry.result = QStringLiteral(" ");
    return entry;
}

} // namespace

// Each mode stores its schedule in both forms; content and result trimmed.
TEST(EventReminders, EachModeStoresItsSchedule)
{
    ProgramFolder folder;
    Database& db = folder.db();
    for (const char* mode : {"1:一次性", "2:每周", "3:每月", "4:每年"})
        ASSERT_TRUE(SaveEventReminder(db, Entry(mode), std::nullopt)) << mode;
    // The date 2027-2-28 comes back padded, and in the format with midnight added. A line ends in
    // a bar because the result, a single blank, is trimmed to nothing.
    EXPECT_EQ(Lines(db, kStored), QStringLiteral("0001|1:未联系|1:一次性|2027-02-28 00:00:00|2027-02-28|保养|\n"
                                                 "0001|1:未联系|2:每周|0100001|二七|保养|\n"
                                                 "0001|1:未联系|3:每月|31|31号|保养|\n"
                                                 "0001|1:未联系|4:每年|0229|02月29号|保养|"));
}

// Refused entries write nothing: no member, an impossible date, a birthday by hand, a day out of range.
TEST(EventReminders, RefusalsWriteNothing)
{
    ProgramFolder folder;
    Database& db = folder.db();
    EventReminderEntry noMember = Entry("1:一次性");
    noMember.card.clear();
    EventReminderEntry badDate = Entry("1:一次性");
    // 2027 is a common year, so the text has the right shape but names no day.
    badDate.onceDate = QStringLiteral("2027-02-29");
    EventReminderEntry badDay = Entry("3:每月");
    badDay.monthDay = QStringLiteral("32");
    EventReminderEntry badMonth = Entry("4:每年");
    badMonth.yearMonth = QStringLiteral("13");
    // An empty text here means that the wording is left open; the loop then asks only for some
    // message. The last entry has a mode the editor does not know.
    const std::pair<EventReminderEntry, QString> refused[] = {
        {noMember, QStringLiteral("请先选择会员，再添加提醒内容！")},
        {badDate, {}},
        {Entry("5:生日提醒"), QStringLiteral("生日提醒由系统通过会员信息自动生成，无需用户建立！")},
        {badDay, {}},
        {badMonth, {}},
        {Entry("9:别的"), {}},
    };
    for (const auto& [entry, message] : refused) {
        const Outcome outcome = SaveEventReminder(db, entry, std::nullopt);
        EXPECT_FALSE(outcome) << entry.mode.toStdString();
        EXPECT_FALSE(outcome.message.isEmpty());
        if (!message.isEmpty())
            EXPECT_EQ(outcome.message, message);
    }
    // One stored row would give at least six bars, so an empty text means no row at all.
    EXPECT_EQ(Lines(db, kStored), QString());
}

// The page's lists: today, all (without birthdays while they are off), a
// filter by state and mode; an unreadable row is named and listed under all.
TEST(EventReminders, PageListsTodayAllAndFiltered)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("5:生日提醒"), QStringLiteral("1222"), QStringLiteral("生日"));
    AddEventRow(db, QStringLiteral("0002"), QStringLiteral("2:每周"), QStringLiteral("0000001"), QStringLiteral("周日"));
    AddEventRow(db, QStringLiteral("0003"), QStringLiteral("3:每月"), QStringLiteral("x"), QStringLiteral("坏的"));
    // Gives the Sunday row the second state, which the filter further down selects.
    db.ExecStatement(QStringLiteral("update [事件提醒] set [提醒状态]='2:已联系' where [提醒内容]='周日'"));
    const QDate sunday(2026, 12, 20);

    // The build returns the rows it could not read, here the one with format x. That row is absent
    // from the list for today but present under all.
    EXPECT_EQ(BuildEventReminderView(db, EventListMode::Today, sunday).size(), 1);
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("生日\n周日")); // three advance days by default
    BuildEventReminderView(db, EventListMode::All, sunday);
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("生日\n周日\n坏的"));
    // With birthdays off, the birthday row leaves even the list that ignores dates.
    db.ExecStatement(QStringLiteral("update [提醒项目] set [生日提醒]=0"));
    BuildEventReminderView(db, EventListMode::All, sunday);
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("周日\n坏的"));
    db.ExecStatement(QStringLiteral("update [提醒项目] set [生日提醒]=1"));

    QStringList skipped;
    const QDate monday(2026, 12, 21);
    // The filter takes first day, last day, state and mode, where 0 means no restriction. Monday
    // the 21st to Saturday the 26th holds the birthday on the 22nd but no Sunday.
    EXPECT_TRUE(BuildFilteredEventReminderView(db, {monday, monday.addDays(5), 0, 0}, skipped));
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("生日"));
    EXPECT_EQ(skipped.size(), 1);
    // One day more brings in Sunday the 27th, and state 2 then drops the birthday row.
    EXPECT_TRUE(BuildFilteredEventReminderView(db, {monday, monday.addDays(6), 2, 0}, skipped));
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("周日"));
    EXPECT_TRUE(BuildFilteredEventReminderView(db, {monday, monday.addDays(6), 0, 5}, skipped));
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("生日"));
    // A refused range leaves the list of the previous filter standing.
    const Outcome reversed = BuildFilteredEventReminderView(db, {monday, sunday, 0, 0}, skipped);
    EXPECT_EQ(reversed.message, QStringLiteral("起始日期不能大于截止日期！"));
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("生日"));
}

// The checkout tab's list: the member's own rows due today; a deletion from
// it leaves the page's list as it was until that is rebuilt.
TEST(EventReminders, MemberListAndDeletion)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const qint64 own = AddEventRow(db, QStringLiteral("0001"), QStringLiteral("3:每月"), QStringLiteral("20"), QStringLiteral("本人"));
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("3:每月"), QStringLiteral("21"), QStringLiteral("明天"));
    AddEventRow(db, QStringLiteral("0002"), QStringLiteral("3:每月"), QStringLiteral("20"), QStringLiteral("别人"));
    const QDate day(2026, 12, 20);
    BuildMemberEventReminderView(db, QStringLiteral("0001"), day);
    EXPECT_EQ(Lines(db, QStringLiteral("select [编号],[会员姓名],[提醒内容] from [临时个人提醒]")),
              QStringLiteral("%1|名0001|本人").arg(own));
    BuildEventReminderView(db, EventListMode::Today, day);
    // Removes the stored row and its copy in the member list, the table named by the last
    // argument.
    DeleteEventReminder(db, own, EventListTable::Member);
    EXPECT_EQ(Lines(db, QStringLiteral("select count(*) from [临时个人提醒]")), QStringLiteral("0"));
    EXPECT_EQ(Lines(db, kListed), QStringLiteral("本人\n别人"));
    EXPECT_EQ(Lines(db, QStringLiteral("select [提醒内容] from [事件提醒] order by [编号]")), QStringLiteral("明天\n别人"));
    // No member row exists here, so the name is empty although the reminder itself carries 名0001.
    EXPECT_EQ(MemberNameOf(db, QStringLiteral("0001")), QString());
}
