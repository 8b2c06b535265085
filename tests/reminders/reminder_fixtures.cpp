/*
 * Puts member and event rows straight into the database, past the checks of the editors, and turns
 * a select into text that a test can compare in one step.
 */
#include "reminder_fixtures.h"

#include "store/values.h"

void AddReminderMember(Database& db, const QString& card, const QString& name, const QString& phone, double balance)
{
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[卡内余额]) values(:k,:n,:p,:b)"),
                     {{QStringLiteral("k"), card}, {QStringLiteral("n"), name}, {QStringLiteral("p"), phone},
                      {QStringLiteral("b"), balance}});
}

// The name is made from the card alone, so a test can tell it from the member table's name.
qint64 AddEventRow(Database& db, const QString& card, const QString& mode, const QString& format, const QString& content)
{
    db.ExecStatement(QStringLiteral("insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],"
                                    "[提醒内容],[联系结果]) values(:k,:n,'1:未联系',:m,:f,'',:c,'')"),
                     {{QStringLiteral("k"), card}, {QStringLiteral("n"), QStringLiteral("名") + card},
                      {QStringLiteral("m"), mode}, {QStringLiteral("f"), format}, {QStringLiteral("c"), content}});
    return db.LastInsertId();
}

QString Lines(Database& db, const QString& select)
{
    // Two rows of two cells give "a|b", a line break, "c|d"; no rows give an empty text.
    const RowSet rows = db.QueryRows(select);
    QStringList lines;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << TextOf(rows.value(r, c));
        lines << cells.join(u'|');
    }
    return lines.join(u'\n');
}
