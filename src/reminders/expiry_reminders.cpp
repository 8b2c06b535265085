/*
 * Keeps the expiry reminders, the shop's list of event names, and the two lists of reminders that
 * fall due. Saving trims and checks what was typed before anything is written, and one call serves
 * for adding and for changing, depending on whether a row is given. Reminders hold the event name
 * as text rather than a reference to the name list, so the two tables are edited independently.
 * The list functions set a View's statement and options first and open it last, with the values to
 * bind.
 */
#include "reminders/expiry_reminders.h"

#include "reminders/stored_row.h"
#include "store/database.h"
#include "store/typed_numbers.h"
#include "store/values.h"
#include "store/view.h"

Outcome SaveExpiryReminder(Database& db, const ExpiryReminderEntry& entry, std::optional<qint64> row)
{
    const QString name = entry.eventName.trimmed();
    // Tested after trimming, so a name of spaces alone is refused. The name comes before the date:
    // when both are wrong, only the name is told.
    if (name.isEmpty())
        return Outcome::refused(kEmptyEventNameMessage, MessageIcon::Error, kEventNameField);
    const std::optional<QDate> due = TypedDate(entry.dueDate);
    if (!due)
        return Outcome::refused(NotADateMessage(entry.dueDate), MessageIcon::Error, kDueDateField);
    Params params{{QStringLiteral("hykh"), entry.card},
                  {QStringLiteral("sjmc"), name},
                  {QStringLiteral("dqsj"), *due},
                  {QStringLiteral("bz"), entry.remark.trimmed()}};
    AddOrChangeRow(db,
                   QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values(:hykh,:sjmc,:dqsj,:bz)"),
                   QStringLiteral("update [到期提醒] set [会员卡号]=:hykh,[事件名称]=:sjmc,[到期时间]=:dqsj,[备注]=:bz "
                                  "where [编号]=:bh"),
                   params, row);
    return Outcome::done();
}

std::optional<ExpiryReminderEntry> ReadExpiryReminder(Database& db, qint64 row)
{
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [会员卡号],[事件名称],[到期时间],[备注] from [到期提醒] where [编号]=:bh"), {{QStringLiteral("bh"), row}});
    if (rows.isEmpty())
        return std::nullopt;
    // The date is written in the form the editor expects to be typed, so an untouched entry can be
    // saved again.
    return ExpiryReminderEntry{TextOf(rows.first(QStringLiteral("会员卡号"))), TextOf(rows.first(QStringLiteral("事件名称"))),
                               DateOf(rows.first(QStringLiteral("到期时间"))).toString(QStringLiteral("yyyy-MM-dd")),
                               TextOf(rows.first(QStringLiteral("备注")))};
}

QStringList EventNames(Database& db)
{
    return db.QueryRows(QStringLiteral("select [事件名称] from [事件名称] order by [编号]")).texts(0);
}

Outcome SaveEventName(Database& db, const QString& name, std::optional<qint64> row)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Outcome::refused(kEmptyEventNameMessage);
    // A rename changes this list only: reminders saved earlier keep the old text.
    AddOrChangeRow(db, QStringLiteral("insert into [事件名称] ([事件名称]) values(:sjmc)"),
                   QStringLiteral("update [事件名称] set [事件名称]=:sjmc where [编号]=:bh"), {{QStringLiteral("sjmc"), trimmed}},
                   row);
    return Outcome::done();
}

void DeleteEventName(Database& db, qint64 row)
{
    db.ExecStatement(QStringLiteral("delete from [事件名称] where [编号]=:bh"), {{QStringLiteral("bh"), row}});
}

void OpenMemberRemindersDue(View& list, const QString& card, const QDate& day)
{
    // The join drops a reminder whose card number has no member. The due date is compared for
    // equality, which works because SaveExpiryReminder stores dates without a time of day.
    list.setStatement(QStringLiteral("select [到期提醒].[编号],[到期提醒].[到期时间] as [提醒时间],[会员信息].[会员姓名],"
                                     "[到期提醒].[事件名称] as [提醒名称],[会员信息].[联系电话],[会员信息].[联系地址],"
                                     "[到期提醒].[备注] as [提醒备注] from [到期提醒],[会员信息] where "
                                     "[到期提醒].[会员卡号]=[会员信息].[会员卡号] and [到期提醒].[会员卡号]=:hykh and "
                                     "[到期提醒].[到期时间]=:rq order by [到期提醒].[编号]"));
    // Selected to identify the row, but not shown.
    list.setHiddenColumns({QStringLiteral("编号")});
    list.Open({{QStringLiteral("hykh"), card}, {QStringLiteral("rq"), day}});
}

void OpenRemindersDueBetween(View& list, const QDate& from, const QDate& to, const QString& search)
{
    // Both ends of the range are included; reminders of the same day follow in the order of their
    // 编号.
    list.setStatement(QStringLiteral("select [到期提醒].[会员卡号],[会员信息].[会员姓名],[到期提醒].[事件名称] as [提醒名称],"
                                     "[到期提醒].[到期时间] as [提醒时间],[会员信息].[联系电话],[会员信息].[联系地址],"
                                     "[到期提醒].[备注] as [提醒备注] from [到期提醒],[会员信息] where "
                                     "[到期提醒].[会员卡号]=[会员信息].[会员卡号] and [到期提醒].[到期时间]>=:rq1 and "
                                     "[到期提醒].[到期时间]<=:rq2 order by [到期提醒].[到期时间],[到期提醒].[编号]"));
    // Matches either column; spaces around the search text are dropped first.
    list.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, search.trimmed());
    list.Open({{QStringLiteral("rq1"), from}, {QStringLiteral("rq2"), to}});
}
