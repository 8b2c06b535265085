/*
 * Replaces the contents of [每日提醒] with the rows for one day: the event reminders due, then the
 * members with a low balance. The delete and both inserts share one transaction and take effect
 * together at the commit.
 */
#include "reminders/daily_reminders.h"

#include "reminders/event_rows.h"
#include "reminders/reminder_settings.h"
#include "store/database.h"

DailyReminderRun MakeDailyReminderRows(Database& db, const QDate& today)
{
    DailyReminderRun run;
    const ReminderSettings settings = ReadReminderSettings(db);
    // With the switch off, made stays false and the table keeps its rows.
    if (!settings.daily)
        return run;
    run.made = true;

    Transaction transaction(db);
    // Emptied first, so a second run on the same day doesn't double the rows.
    db.ExecStatement(QStringLiteral("delete from [每日提醒]"));
    const RowSet events = db.QueryRows(QStringLiteral("select %1 from [事件提醒] order by [编号]").arg(kScheduleColumns));
    // The first function decides whether a schedule is due, the second copies the row by its 编号;
    // what was skipped is returned for the caller to report.
    run.skipped = TakeEventRows(
        events, [&](int, const EventSchedule& schedule) { return IsDueOn(schedule, today, settings.birthdays); },
        [&](int row) {
            // The telephone of the member, empty when the card has no member.
            db.ExecStatement(QStringLiteral("insert into [每日提醒] ([会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容]) "
                                            "select [会员卡号],[会员姓名],ifnull((select [联系电话] from [会员信息] where "
                                            "[会员信息].[会员卡号]=[事件提醒].[会员卡号]),''),[提醒方式],[提醒内容] "
                                            "from [事件提醒] where [编号]=:bh"),
                             {{QStringLiteral("bh"), events.value(row, QStringLiteral("编号"))}});
        });
    // The limit is inclusive: at 100, balances of 100 and of null, taken as 0, are listed, but
    // 100.01 is not.
    if (settings.lowBalance) {
        // Every card kind alike; a member without a stored balance holds 0.
        db.ExecStatement(QStringLiteral("insert into [每日提醒] ([会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容]) "
                                        "select [会员卡号],[会员姓名],ifnull([联系电话],''),:txfs,:txnr from [会员信息] "
                                        "where [会员卡号]<>'0000' and ifnull([卡内余额],0)<=:yetxje order by [会员卡号]"),
                         {{QStringLiteral("txfs"), kLowBalanceMode},
                          {QStringLiteral("txnr"), kLowBalanceContent},
                          {QStringLiteral("yetxje"), QVariant::fromValue(settings.balanceThreshold)}});
    }
    transaction.Commit();
    return run;
}
