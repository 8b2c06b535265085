/*
 * Loads the shop's reminder settings into a struct and writes them back from what was typed.
 * Saving turns both typed numbers into values first and returns a refusal at the first one that
 * fails, so a transaction is opened only for a complete set. Within it the settings row and the
 * birthday records change together, because the records carry a shown text made from the same
 * advance days.
 */
#include "reminders/reminder_settings.h"

#include "store/database.h"
#include "store/typed_numbers.h"

ReminderSettings ReadReminderSettings(Database& db)
{
    const RowSet row = db.QueryRows(
        QStringLiteral("select [每日提醒],[生日提醒],[生日提醒天数],[余额提醒],[余额提醒金额] from [提醒项目]"));
    ReminderSettings settings;
    // Without a row the struct's own defaults stand, so the daily and low-balance switches are
    // off.
    if (row.isEmpty())
        return settings;
    settings.daily = row.first(QStringLiteral("每日提醒")).toBool();
    settings.birthdays.on = row.first(QStringLiteral("生日提醒")).toBool();
    // A negative stored count is read as 0, so -3 means no advance days.
    settings.birthdays.advanceDays = std::max(0, row.first(QStringLiteral("生日提醒天数")).toInt());
    settings.lowBalance = row.first(QStringLiteral("余额提醒")).toBool();
    settings.balanceThreshold = Money::fromDouble(row.first(QStringLiteral("余额提醒金额")).toDouble());
    return settings;
}

Outcome SaveReminderSettings(Database& db, const ReminderSettingsEntry& entry)
{
    // The 0 is put in before parsing, so an empty field passes as a number instead of being
    // refused.
    const QString daysText = entry.advanceDays.isEmpty() ? QStringLiteral("0") : entry.advanceDays;
    const std::optional<int> days = TypedWholeNumber(daysText);
    if (!days)
        return Outcome::refused(NotANumberMessage(daysText), MessageIcon::Error, kAdvanceDaysField);
    const std::optional<Money> threshold = TypedAmount(entry.balanceThreshold);
    if (!threshold)
        return Outcome::refused(NotANumberMessage(entry.balanceThreshold), MessageIcon::Error, kBalanceThresholdField);

    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("update [提醒项目] set [生日提醒]=:srtx,[生日提醒天数]=:srtxtx,[余额提醒]=:yetx,"
                                    "[余额提醒金额]=:yetxje,[每日提醒]=:mrtx"),
                     {{QStringLiteral("srtx"), entry.birthdays},
                      {QStringLiteral("srtxtx"), *days},
                      {QStringLiteral("yetx"), entry.lowBalance},
                      {QStringLiteral("yetxje"), QVariant::fromValue(*threshold)},
                      {QStringLiteral("mrtx"), entry.daily}});
    // Records of other modes keep their own time text.
    db.ExecStatement(QStringLiteral("update [事件提醒] set [提醒时间]=:txsj where [提醒方式]=:txfs"),
                     {{QStringLiteral("txsj"), BirthdayShownText(*days)}, {QStringLiteral("txfs"), kBirthdayMode}});
    transaction.Commit();
    return Outcome::done();
}

void SaveDailyReminderSwitch(Database& db, bool on)
{
    db.ExecStatement(QStringLiteral("update [提醒项目] set [每日提醒]=:mrtx"), {{QStringLiteral("mrtx"), on}});
}
