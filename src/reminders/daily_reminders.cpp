#include "reminders/daily_reminders.h"

#include "reminders/event_rows.h"
#include "reminders/reminder_settings.h"
#include "store/database.h"
#include "store/values.h"

DailyReminderRun MakeDailyReminderRows(Database& db, const QDate& today)
{
    DailyReminderRun run;
    const ReminderSettings settings = ReadReminderSettings(db);
    if (!settings.daily)
        return run;
    run.made = true;

    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [每日提醒]"));
    const QString insert = QStringLiteral("insert into [每日提醒] ([会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容]) "
                                          "values(:hykh,:hyxm,:lxdh,:txfs,:txnr)");
    const RowSet events = db.QueryRows(QStringLiteral("select %1 from [事件提醒]").arg(kEventRowColumns));
    run.skipped = TakeEventRows(
        events, [&](int, const EventSchedule& schedule) { return IsDueOn(schedule, today, settings.birthdays); },
        [&](int row) {
            const QVariant card = events.value(row, QStringLiteral("会员卡号"));
            const RowSet member = db.QueryRows(
                QStringLiteral("select [联系电话] from [会员信息] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), card}});
            db.ExecStatement(insert, {{QStringLiteral("hykh"), card},
                                      {QStringLiteral("hyxm"), events.value(row, QStringLiteral("会员姓名"))},
                                      {QStringLiteral("lxdh"), member.isEmpty() ? QString() : TextOf(member.first(QStringLiteral("联系电话")))},
                                      {QStringLiteral("txfs"), events.value(row, QStringLiteral("提醒方式"))},
                                      {QStringLiteral("txnr"), events.value(row, QStringLiteral("提醒内容"))}});
        });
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
