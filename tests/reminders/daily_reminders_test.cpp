/*
 * Checks how the day's reminder rows are made, how the settings that steer them are saved, and how
 * the resulting list turns into CSV text. A test fills the database of a program folder with
 * member and event rows, runs the generator for a fixed date and compares the stored rows as text.
 * The date is passed in, so the outcome does not hang on the clock. The settings must be in place
 * before a run, because the run reads them to decide which sources give rows.
 */
#include "program_folder.h"
#include "reminder_fixtures.h"

#include "reminders/daily_reminders.h"
#include "reminders/list_export.h"
#include "reminders/reminder_settings.h"

#include <gtest/gtest.h>

namespace {

// Reading in rowid order makes the order of insertion part of the comparison: a run that wrote low
// balances before events would fail.
const QString kDailyRows
    = QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容] from [每日提醒] order by rowid");

// Has no where clause, which fits a settings table of one row. It bypasses SaveReminderSettings,
// so the advance-day texts of birthday records stay as they are.
void Settings(Database& db, bool daily, bool birthdays, int days, bool balance, double threshold)
{
    db.ExecStatement(QStringLiteral("update [提醒项目] set [每日提醒]=:a,[生日提醒]=:b,[生日提醒天数]=:c,[余额提醒]=:d,"
                                    "[余额提醒金额]=:e"),
                     {{QStringLiteral("a"), daily}, {QStringLiteral("b"), birthdays}, {QStringLiteral("c"), days},
                      {QStringLiteral("d"), balance}, {QStringLiteral("e"), threshold}});
}

} // namespace

// Event reminders due on the day in stored order, then low balances by card
// number; the walk-in card never, a balance equal to the threshold always,
// a card without member row with an empty telephone.
TEST(DailyReminders, EventsDueThenLowBalances)
{
    ProgramFolder folder;
    Database& db = folder.db();
    Settings(db, true, true, 6, true, 50);
    // Against the threshold of 50, the balances 50 and 0 count as low while 50.01 just misses.
    AddReminderMember(db, QStringLiteral("0002"), QStringLiteral("李四"), QStringLiteral("139"), 50);
    AddReminderMember(db, QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("138"), 50.01);
    AddReminderMember(db, QStringLiteral("0003"), QStringLiteral("王五"), QString(), 0);
    const QDate sunday(2026, 12, 20);
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("2:每周"), QStringLiteral("0000001"), QStringLiteral("周日洗车"));
    AddEventRow(db, QStringLiteral("0002"), QStringLiteral("2:每周"), QStringLiteral("1000000"), QStringLiteral("周一"));
    AddEventRow(db, QStringLiteral("9999"), QStringLiteral("1:一次性"), QStringLiteral("2026-12-20 00:00:00"),
                QStringLiteral("无此会员"));
    // Six advance days from 20 December reach the 26th, so 1226 is due; 1227 is seven days off and
    // stays out.
    AddEventRow(db, QStringLiteral("0002"), QStringLiteral("5:生日提醒"), QStringLiteral("1226"), QStringLiteral("生日提醒"));
    AddEventRow(db, QStringLiteral("0003"), QStringLiteral("5:生日提醒"), QStringLiteral("1227"), QStringLiteral("生日提醒"));

    const DailyReminderRun run = MakeDailyReminderRows(db, sunday);
    EXPECT_TRUE(run.made);
    EXPECT_TRUE(run.skipped.isEmpty());
    // An event row brings the name stored with the event, a low-balance row the name from the
    // member table, so 0002 appears once as 名0002 and once as 李四. The telephone comes from the
    // member row in both cases.
    const QString expected = QStringLiteral("0001|名0001|138|2:每周|周日洗车\n"
                                            "9999|名9999||1:一次性|无此会员\n"
                                            "0002|名0002|139|5:生日提醒|生日提醒\n"
                                            "0002|李四|139|6:余额提醒|余额不足，请续费！\n"
                                            "0003|王五||6:余额提醒|余额不足，请续费！");
    EXPECT_EQ(Lines(db, kDailyRows), expected);
    // A second login on the same day: the same rows, once.
    MakeDailyReminderRows(db, sunday);
    // The second run must replace the five rows; adding to them would give ten lines.
    EXPECT_EQ(Lines(db, kDailyRows), expected);

    // Birthdays off leaves the other modes; balance reminders off leaves the events.
    Settings(db, true, false, 6, false, 50);
    MakeDailyReminderRows(db, sunday);
    EXPECT_EQ(Lines(db, kDailyRows), QStringLiteral("0001|名0001|138|2:每周|周日洗车\n9999|名9999||1:一次性|无此会员"));
}

// Switched off, nothing runs: the rows of the last generation stay.
TEST(DailyReminders, SwitchedOffKeepsTheLastRows)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddReminderMember(db, QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("138"), 0);
    Settings(db, true, true, 0, true, 50);
    MakeDailyReminderRows(db, QDate(2026, 12, 20));
    const QString before = Lines(db, kDailyRows);
    // Without this guard, two empty texts would compare equal at the end and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    // A balance of 100 is above the threshold of 50, so a run that rebuilt the table would lose
    // the row and the last comparison would notice.
    db.ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=100"));
    Settings(db, false, true, 0, true, 50);
    EXPECT_FALSE(MakeDailyReminderRows(db, QDate(2026, 12, 21)).made);
    EXPECT_EQ(Lines(db, kDailyRows), before);
}

// A row whose stored schedule cannot be read is passed over and named; the
// rows after it are still made.
TEST(DailyReminders, AnUnreadableScheduleIsSkippedAndNamed)
{
    ProgramFolder folder;
    Database& db = folder.db();
    Settings(db, true, true, 0, false, 0);
    // The id is kept because the skip text names the row by it, followed by the mode and the
    // format as stored.
    const qint64 bad = AddEventRow(db, QStringLiteral("0001"), QStringLiteral("3:每月"), QStringLiteral("3x"));
    AddEventRow(db, QStringLiteral("0002"), QStringLiteral("3:每月"), QStringLiteral("20"), QStringLiteral("月度保养"));
    const DailyReminderRun run = MakeDailyReminderRows(db, QDate(2026, 12, 20));
    ASSERT_EQ(run.skipped.size(), 1);
    EXPECT_TRUE(run.skipped.first().startsWith(QStringLiteral("编号 %1：3:每月 “3x”").arg(bad))) << run.skipped.first().toStdString();
    EXPECT_EQ(Lines(db, QStringLiteral("select [会员卡号],[提醒内容] from [每日提醒]")), QStringLiteral("0002|月度保养"));
}

// The settings row and the birthday records' advance-day text change
// together; a number that cannot be read writes nothing.
TEST(ReminderSettingsSave, StoresTheRowAndTheBirthdayTexts)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("5:生日提醒"), QStringLiteral("0305"));
    // Holds the same 0305 but is no birthday record, so its empty text must survive both saves.
    AddEventRow(db, QStringLiteral("0001"), QStringLiteral("4:每年"), QStringLiteral("0305"));
    const QString row = QStringLiteral("select [生日提醒],[生日提醒天数],[余额提醒],[余额提醒金额],[每日提醒] from [提醒项目]");
    const QString shown = QStringLiteral("select [提醒时间] from [事件提醒] order by [编号]");

    // The values stand in the order of the select above: birthdays, days, balance, amount, daily.
    // An empty days text is accepted and stored as 0.
    ASSERT_TRUE(SaveReminderSettings(db, {true, QString(), false, QStringLiteral("12.5"), true}));
    EXPECT_EQ(Lines(db, row), QStringLiteral("true|0|false|12.5|true"));
    // The trailing line break comes from the yearly row, whose text is an empty second line.
    EXPECT_EQ(Lines(db, shown), QStringLiteral("生日前0天\n"));
    ASSERT_TRUE(SaveReminderSettings(db, {false, QStringLiteral("7"), true, QStringLiteral("0"), false}));
    EXPECT_EQ(Lines(db, row), QStringLiteral("false|7|true|0|false"));
    EXPECT_EQ(Lines(db, shown), QStringLiteral("生日前7天\n"));

    // Days fail on a sign, on a trailing character and on a number beyond 32 bits; amounts fail on
    // an exponent, on a sign and on empty text, which the days field does accept.
    const std::pair<const char*, const char*> refused[] = {{"-1", "0"}, {"7天", "0"}, {"99999999999", "0"}, {"3", "1e3"}, {"3", "-5"}, {"3", ""}};
    for (auto [days, amount] : refused) {
        // All three switches differ from the stored row, so even a partial write would show in the
        // comparison below.
        const Outcome outcome = SaveReminderSettings(db, {true, QString::fromUtf8(days), false, QString::fromUtf8(amount), true});
        EXPECT_FALSE(outcome) << days << " " << amount;
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_EQ(Lines(db, row), QStringLiteral("false|7|true|0|false"));
        EXPECT_EQ(Lines(db, shown), QStringLiteral("生日前7天\n"));
    }
    SaveDailyReminderSwitch(db, true);
    EXPECT_TRUE(ReadReminderSettings(db).daily);
}

// The export of a shown list: its visible columns, cells quoted where a
// spreadsheet needs it.
TEST(DailyReminders, ListExportsAsCsv)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddReminderMember(db, QStringLiteral("0001"), QStringLiteral("张,三"), QStringLiteral("138"), 0);
    AddReminderMember(db, QStringLiteral("0002"), QStringLiteral("李\"四\""), QString(), 0);
    // Runs on the settings the folder starts with; both balances are 0 and there are no event
    // rows, so two balance rows come out.
    MakeDailyReminderRows(db, QDate(2026, 12, 20));
    View& list = folder.dm().ADODS_mrtx;
    list.setHiddenColumns({QStringLiteral("提醒方式")});
    list.Open();
    const QByteArray csv = ListAsCsv(list);
    // These three bytes are the UTF-8 byte order mark; they are cut off before the text is
    // decoded.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // A comma puts the cell in quotes, and a quote inside is also doubled: 李"四" becomes "李""四""".
    // An empty telephone leaves nothing between its commas.
    EXPECT_EQ(QString::fromUtf8(csv.mid(3)),
              QStringLiteral("会员卡号,会员姓名,联系电话,提醒内容\r\n0001,\"张,三\",138,余额不足，请续费！\r\n"
                             "0002,\"李\"\"四\"\"\",,余额不足，请续费！\r\n"));
}
