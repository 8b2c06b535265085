/*
 * Fills the two scratch tables that the event reminder lists show, and adds, changes and deletes
 * the stored records behind them. A rebuild empties its scratch table, runs the schedule columns
 * of [事件提醒] through TakeEventRows with a test for the wanted rows, and copies each row that passes
 * by its 编号; listing all rows needs no test and copies with one statement. Saving turns the
 * editor's fields into a machine text, which later rebuilds read back, and a shown text. A save
 * does not touch the scratch tables, so a changed record shows there only after the next rebuild.
 */
#include "reminders/event_reminders.h"

#include "reminders/event_rows.h"
#include "reminders/reminder_settings.h"
#include "reminders/stored_row.h"
#include "store/database.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

using RowTest = std::function<bool(const RowSet& rows, int row, const EventSchedule& schedule)>;

// Empties the page's list table and copies into it, in stored order, the
// event rows that pass.
QStringList RebuildList(Database& db, const RowTest& passes, const QString& columns = kScheduleColumns)
{
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [临时事件提醒]"));
    // The columns must include all that the test reads: a test that looks beyond the schedule
    // needs its column added by the caller.
    const RowSet rows = db.QueryRows(QStringLiteral("select %1 from [事件提醒] order by [编号]").arg(columns));
    // arg() replaces both %1 markers, so the insert and select lists cannot drift apart.
    const QString copy
        = QStringLiteral("insert into [临时事件提醒] (%1) select %1 from [事件提醒] where [编号]=:bh").arg(kEventRowColumns);
    const QStringList skipped = TakeEventRows(
        rows, [&](int row, const EventSchedule& schedule) { return passes(rows, row, schedule); },
        [&](int row) { db.ExecStatement(copy, {{QStringLiteral("bh"), rows.value(row, QStringLiteral("编号"))}}); });
    transaction.Commit();
    return skipped;
}

// The number that leads a stored text: "1:未联系" gives 1, empty text gives -1. Another leading
// character gives a number outside 0 to 9, which matches no filter position.
int FirstDigit(const QVariant& text)
{
    const QString s = TextOf(text);
    return s.isEmpty() ? -1 : s.at(0).unicode() - u'0';
}

} // namespace

QStringList BuildEventReminderView(Database& db, EventListMode mode, const QDate& today)
{
    const ReminderSettings settings = ReadReminderSettings(db);
    // This branch returns before the transaction below is opened, because RebuildList opens its
    // own.
    if (mode == EventListMode::Today)
        return RebuildList(db, [&](const RowSet&, int, const EventSchedule& s) { return IsDueOn(s, today, settings.birthdays); });
    // Every row, also one whose schedule cannot be read, so that it can be mended or deleted.
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [临时事件提醒]"));
    // With birthdays off, :srtxoff is true and rows whose 提醒方式 equals the whole text of
    // kBirthdayMode are left out; with birthdays on, the condition holds back no row on account of
    // its mode.
    db.ExecStatement(QStringLiteral("insert into [临时事件提醒] (%1) select %1 from [事件提醒] "
                                    "where not (:srtxoff and [提醒方式]=:txfs) order by [编号]")
                         .arg(kEventRowColumns),
                     {{QStringLiteral("srtxoff"), !settings.birthdays.on}, {QStringLiteral("txfs"), kBirthdayMode}});
    transaction.Commit();
    return {};
}

Outcome BuildFilteredEventReminderView(Database& db, const EventReminderFilter& filter, QStringList& skipped)
{
    // Refused before RebuildList empties the table, so the list on show keeps its rows.
    if (filter.to < filter.from)
        return Outcome::refused(kReversedRangeMessage, MessageIcon::Warning);
    const bool birthdaysOn = ReadReminderSettings(db).birthdays.on;
    // The test runs only on rows whose schedule reads. A row with an unreadable schedule therefore
    // lands in skipped even if its state or mode would have filtered it out.
    skipped = RebuildList(db, [&](const RowSet& rows, int row, const EventSchedule& s) {
        if (filter.state != 0 && FirstDigit(rows.value(row, QStringLiteral("提醒状态"))) != filter.state)
            return false;
        // Mode positions equal the ReminderMode numbers: 2 picks the weekly reminders.
        if (filter.mode != 0 && int(s.mode) != filter.mode)
            return false;
        // Comes last because it may walk through a year of days, while the tests above are single
        // comparisons.
        return FallsDueBetween(s, filter.from, filter.to, birthdaysOn);
    }, kScheduleColumns + QStringLiteral(",[提醒状态]"));
    return Outcome::done();
}

QStringList BuildMemberEventReminderView(Database& db, const QString& card, const QDate& today)
{
    const ReminderSettings settings = ReadReminderSettings(db);
    Transaction transaction(db);
    // Empties the whole table, not just this card's rows: it holds one member's list at a time.
    db.ExecStatement(QStringLiteral("delete from [临时个人提醒]"));
    const RowSet rows = db.QueryRows(
        QStringLiteral("select %1 from [事件提醒] where [会员卡号]=:hykh order by [编号]").arg(kScheduleColumns),
        {{QStringLiteral("hykh"), card}});
    // These are the columns of kEventRowColumns without [会员卡号], so that shared list cannot be used
    // for this copy.
    const QString columns = QStringLiteral("[编号],[提醒时间],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒内容],[联系结果]");
    const QString copy
        = QStringLiteral("insert into [临时个人提醒] (%1) select %1 from [事件提醒] where [编号]=:bh").arg(columns);
    const QStringList skipped = TakeEventRows(
        rows, [&](int, const EventSchedule& s) { return IsDueOn(s, today, settings.birthdays); },
        [&](int row) { db.ExecStatement(copy, {{QStringLiteral("bh"), rows.value(row, QStringLiteral("编号"))}}); });
    transaction.Commit();
    return skipped;
}

namespace {

// The schedule texts of the editor's chosen mode; a refusal when a typed
// or chosen value is not one the mode takes.
Outcome ScheduleOf(const EventReminderEntry& entry, ScheduleTexts& texts)
{
    // The number typed, or nothing when the text is no whole number or lies outside low to high,
    // both ends included.
    const auto within = [](const QString& text, int low, int high) -> std::optional<int> {
        const std::optional<int> n = TypedWholeNumber(text);
        return n && *n >= low && *n <= high ? n : std::nullopt;
    };
    // Only the first character of the chosen text decides the mode.
    switch (ModeOf(entry.mode)) {
    case ReminderMode::Once: {
        const std::optional<QDate> date = TypedDate(entry.onceDate);
        if (!date)
            return Outcome::refused(NotADateMessage(entry.onceDate), MessageIcon::Error, kOnceDateField);
        texts = OnceTexts(*date);
        return Outcome::done();
    }
    case ReminderMode::Weekly: texts = WeeklyTexts(entry.weekdays); return Outcome::done();
    case ReminderMode::Monthly:
        if (const auto day = within(entry.monthDay, 1, 31)) {
            texts = MonthlyTexts(*day);
            return Outcome::done();
        }
        return Outcome::refused(NotANumberMessage(entry.monthDay));
    case ReminderMode::Yearly: {
        const auto month = within(entry.yearMonth, 1, 12);
        // The day is not checked against the month: month 2 with day 31 is stored as "0231", and
        // DayInMonth later moves it to the last day of February.
        const auto day = within(entry.yearDay, 1, 31);
        // Names one wrong value at a time, the month first: with month "13" and day "40" the
        // message is about "13".
        if (!month || !day)
            return Outcome::refused(NotANumberMessage(month ? entry.yearDay : entry.yearMonth));
        texts = YearlyTexts(*month, *day);
        return Outcome::done();
    }
    // Reached for a new record, or when another kind of record is switched to birthday mode; a
    // stored birthday record never comes this way, as SaveEventReminder keeps its texts without
    // calling here.
    case ReminderMode::Birthday: return Outcome::refused(kBirthdayByHandMessage, MessageIcon::Warning);
    case ReminderMode::None: break;
    }
    return Outcome::refused(QStringLiteral("提醒方式不正确！"));
}

} // namespace

Outcome SaveEventReminder(Database& db, const EventReminderEntry& entry, std::optional<qint64> row)
{
    if (entry.card.isEmpty())
        return Outcome::refused(kNoMemberChosenMessage, MessageIcon::Warning);
    // The fields that need no conversion; the two schedule texts join them once they are known.
    Params params{{QStringLiteral("hykh"), entry.card},
                  {QStringLiteral("hyxm"), entry.name},
                  {QStringLiteral("txzt"), entry.state},
                  {QStringLiteral("txfs"), entry.mode},
                  {QStringLiteral("txnr"), entry.content.trimmed()},
                  {QStringLiteral("lxjg"), entry.result.trimmed()}};
    // Opened before the stored row is read, so that the check of its mode and the write that
    // relies on it belong to one transaction. The refusals below leave without reaching Commit().
    Transaction transaction(db);
    ScheduleTexts texts;
    const RowSet stored = row ? db.QueryRows(QStringLiteral("select [提醒方式],[提醒格式],[提醒时间] from [事件提醒] where [编号]=:bh"),
                                             {{QStringLiteral("bh"), *row}})
                              : RowSet();
    // Must come before the mode test, which reads the first row of stored. The record may have
    // been deleted while its editor was open.
    if (row && stored.isEmpty())
        return Outcome::refused(kRowGoneMessage);
    // Decided by the stored mode, not by entry.mode, so a choice in the editor cannot turn a
    // birthday record into another kind.
    if (row && ModeOf(TextOf(stored.first(QStringLiteral("提醒方式")))) == ReminderMode::Birthday) {
        // A birthday follows the member's birth date: only its state, content and result change here.
        params.insert(QStringLiteral("txfs"), stored.first(QStringLiteral("提醒方式")));
        // Both texts are written back as they were, even a format that ReadSchedule could not
        // read.
        texts = {TextOf(stored.first(QStringLiteral("提醒格式"))), TextOf(stored.first(QStringLiteral("提醒时间")))};
    } else if (Outcome schedule = ScheduleOf(entry, texts); !schedule) {
        return schedule;
    }
    params.insert(QStringLiteral("txgs"), texts.format);
    params.insert(QStringLiteral("txsj"), texts.shown);
    AddOrChangeRow(db,
                   QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],"
                                  "[提醒内容],[联系结果]) values(:hykh,:hyxm,:txzt,:txfs,:txgs,:txsj,:txnr,:lxjg)"),
                   QStringLiteral("update [事件提醒] set [会员卡号]=:hykh,[会员姓名]=:hyxm,[提醒状态]=:txzt,[提醒方式]=:txfs,"
                                  "[提醒格式]=:txgs,[提醒时间]=:txsj,[提醒内容]=:txnr,[联系结果]=:lxjg where [编号]=:bh"),
                   params, row);
    transaction.Commit();
    return Outcome::done();
}

void DeleteEventReminder(Database& db, qint64 row, EventListTable from)
{
    const Params key{{QStringLiteral("bh"), row}};
    // The stored row and its copy in the list go together, so a committed deletion leaves no entry
    // behind in the list it was made from.
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [事件提醒] where [编号]=:bh"), key);
    db.ExecStatement(from == EventListTable::Page ? QStringLiteral("delete from [临时事件提醒] where [编号]=:bh")
                                                  : QStringLiteral("delete from [临时个人提醒] where [编号]=:bh"),
                     key);
    transaction.Commit();
}

QString MemberNameOf(Database& db, const QString& card)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [会员姓名] from [会员信息] where [会员卡号]=:hykh"),
                                     {{QStringLiteral("hykh"), card}});
    // Checked for emptiness first, since first() needs a row to read from.
    return rows.isEmpty() ? QString() : TextOf(rows.first(QStringLiteral("会员姓名")));
}
