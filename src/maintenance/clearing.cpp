/*
 * Deletes business data on request, either the whole history or chosen parts of it. Both entry
 * points run their statements inside one Transaction, and what they delete comes back only if that
 * transaction does not commit. The selective one goes through operator check, question, deletes,
 * commit and list refresh in that order, so a refusal comes before any statement runs.
 */
#include "maintenance/clearing.h"

#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"

#include <QTime>

namespace {

// The rebates the consumptions booked go with them.
const char* const kHistoryTables[] = {"到期提醒", "兑换商品记录", "会员消费", "商品进退单", "事件提醒", "消费商品", "员工提成",
                                      "消费返利"};

// A day range as the statistics take it: from the first day's midnight to the last second of the last day.
Params DayRange(const QDate& from, const QDate& to)
{
    // The names match :rq1 and :rq2 in both dated deletes. With from and to on the same day the
    // range runs from 00:00:00 to 23:59:59 of that day.
    return {{QStringLiteral("rq1"), QDateTime(from, QTime(0, 0))}, {QStringLiteral("rq2"), QDateTime(to, QTime(23, 59, 59))}};
}

} // namespace

void ClearAllHistory(Database& db)
{
    Transaction transaction(db);
    for (const char* table : kHistoryTables)
        db.ExecStatement(QStringLiteral("Delete From [%1]").arg(QString::fromUtf8(table)));
    transaction.Commit();
}

Outcome ClearSelected(TglossdeskDMForm& dm, const ClearSelection& selection)
{
    if (CurrentSession().CurrentOperator != QStringLiteral("超级用户"))
        return Outcome::refused(kOnlySuperUser, MessageIcon::Warning);
    if (!Prompter::current().ask(kClearSelectedQuestion, kClearSelectedCaption))
        return Outcome::refused({});
    Database& db = dm.mainADOC;
    // Begun after the question is answered, so no transaction stays open while the operator
    // decides.
    Transaction transaction(db);
    if (selection.consumptionLines)
        db.ExecStatement(QStringLiteral("delete from [消费商品] where [消费日期]>=:rq1 and [消费日期]<=:rq2"),
                         DayRange(selection.linesFrom, selection.linesTo));
    if (selection.exchanges)
        db.ExecStatement(QStringLiteral("delete from [兑换商品记录] where [兑换日期]>=:rq1 and [兑换日期]<=:rq2"),
                         DayRange(selection.exchangesFrom, selection.exchangesTo));
    if (selection.pointsAndTotals)
        db.ExecStatement(QStringLiteral("update [会员信息] set [累计消费]=0,[会员积分]=0"));
    transaction.Commit();
    // Reads the list again only after the commit, and leaves a list that was closed as it is.
    if (selection.pointsAndTotals && dm.ADODS_hyxx.isOpen())
        ReopenAfterCommit(dm.ADODS_hyxx);
    Outcome done = Outcome::done();
    done.message = kClearSelectedDone;
    done.icon = MessageIcon::Warning;
    return done;
}
