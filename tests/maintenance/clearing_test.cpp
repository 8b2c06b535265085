/*
 * Seeds a database with one member and a row in each history table, runs ClearAllHistory or
 * ClearSelected on it, and compares the result with text taken beforehand. RowsText gives the
 * values and Counts the number of rows, so one string comparison covers many tables. The
 * ClearSelected tests keep a ScriptedPrompter alive during the call, since it records the
 * questions and supplies the answers. The operator's name comes from CurrentSession, which the
 * tests share with the code they call, so it is set before the call that depends on it.
 */
#include "maintenance_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"

#include "maintenance/clearing.h"
#include "store/session.h"

#include <gtest/gtest.h>

namespace {

// 员工提成 must stay last: the statement error test drops the last table of this list and counts the
// ones before it.
const QStringList kHistoryTables = { QStringLiteral("到期提醒"), QStringLiteral("兑换商品记录"),
    QStringLiteral("会员消费"), QStringLiteral("商品进退单"), QStringLiteral("事件提醒"), QStringLiteral("消费商品"),
    QStringLiteral("员工提成") };

// A member with a balance, points, a recharge and a row in every history table.
void SeedHistory(Database& db)
{
    // AddMember also writes a 累计消费 of 250.5, so balance, points and total all start above zero and
    // a reset of each can be seen.
    AddMember(db, QStringLiteral("1001"), QStringLiteral("张三"), 300, 120);
    for (const char* sql : {
             "insert into [会员充值] ([会员卡号],[交费金额]) values('1001',300)",
             "insert into [会员计次充值] ([会员卡号],[服务编号],[可用次数]) values('1001','0001',5)",
             "insert into [到期提醒] ([会员卡号],[事件名称]) values('1001','保险到期')",
             "insert into [兑换商品记录] ([会员卡号],[兑换日期]) values('1001','2026-12-01 10:00:00')",
             "insert into [会员消费] ([消费编号],[会员卡号]) values('X1','1001')",
             "insert into [商品进退单] ([商品编号],[数量]) values('0001',3)",
             "insert into [事件提醒] ([会员卡号]) values('1001')",
             "insert into [消费商品] ([消费编号],[会员卡号]) values('X1','1001')",
             "insert into [员工提成] ([员工姓名],[消费编号]) values('王五','X1')",
         })
        db.ExecStatement(QString::fromUtf8(sql));
}

// Counts come in the order of the list, separated by blanks: seven emptied tables give "0 0 0 0 0
// 0 0". The names are put into the SQL text because a table name cannot be a bound parameter.
QString Counts(Database& db, const QStringList& tables)
{
    QStringList counts;
    for (const QString& table : tables)
        counts << RowsText(db, QStringLiteral("select count(*) from [%1]").arg(table));
    return counts.join(u' ');
}

// Ordering by card number makes two readings comparable as plain text.
const QString kKept
    = QStringLiteral("select [会员卡号],[卡内余额],[会员积分],[累计消费] from [会员信息] order by [会员卡号]");
// These tables are compared by row count alone; a changed value inside a kept row would not show
// here.
const QStringList kKeptTables = { QStringLiteral("会员充值"), QStringLiteral("会员计次充值"),
    QStringLiteral("商品信息"), QStringLiteral("操作人员") };

// A bill line or an exchange at a time of a day.
void AddLine(Database& db, const QString& table, const QString& dateColumn, const QString& at)
{
    // The time is bound as a QDateTime, so it is stored through the same conversion as any other
    // bound date. A text in another format would give an invalid date.
    db.ExecStatement(QStringLiteral("insert into [%1] ([会员卡号],[%2]) values('1001',:rq)").arg(table, dateColumn),
        { { QStringLiteral("rq"), QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss")) } });
}

} // namespace

TEST(ClearAllHistory, EmptiesTheHistoryAndKeepsMembersBalancesAndRecharges)
{
    ProgramFolder folder;
    SeedHistory(folder.db());
    // The snapshot is taken after seeding and before clearing, so it holds the balance of 300, the
    // 120 points and the recharge rows.
    const QString kept = RowsText(folder.db(), kKept) + Counts(folder.db(), kKeptTables);
    ClearAllHistory(folder.db());
    EXPECT_EQ(Counts(folder.db(), kHistoryTables), QStringLiteral("0 0 0 0 0 0 0"));
    EXPECT_EQ(RowsText(folder.db(), kKept) + Counts(folder.db(), kKeptTables), kept);
}

// A statement that fails midway leaves every table as it was.
TEST(ClearAllHistory, AStatementErrorLeavesEveryTableAsItWas)
{
    ProgramFolder folder;
    SeedHistory(folder.db());
    // The last table cleared is gone: its statement fails after every other table was emptied.
    ASSERT_EQ(kHistoryTables.last(), QStringLiteral("员工提成"));
    folder.db().ExecScript(QStringLiteral("drop table [员工提成]"));
    const QStringList others = kHistoryTables.mid(0, kHistoryTables.size() - 1);
    const QString before = Counts(folder.db(), others);
    EXPECT_THROW(ClearAllHistory(folder.db()), DatabaseError);
    // Counts read inside a transaction still open would show the emptied tables, so equal counts
    // mean the deletions were undone. The next check adds that the transaction has also ended and
    // a later one can begin.
    EXPECT_EQ(Counts(folder.db(), others), before);
    EXPECT_FALSE(folder.db().InTransaction());
}

// The range's last day is cleared to its last second; the day after stays,
// as do the bill headers.
TEST(ClearSelected, ClearsWholeDaysOfLinesAndExchanges)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    SeedHistory(folder.db());
    // Five times around the borders of both ranges. Lines are cleared from 1 to 5 December, so the
    // three middle ones go; exchanges are cleared for 5 December alone, so only 18:30:00 and
    // 23:59:59 go.
    for (const char* at : { "2026-11-30 23:59:59", "2026-12-01 00:00:00", "2026-12-05 18:30:00", "2026-12-05 23:59:59",
             "2026-12-06 00:00:00" }) {
        AddLine(folder.db(), QStringLiteral("消费商品"), QStringLiteral("消费日期"), QString::fromUtf8(at));
        AddLine(folder.db(), QStringLiteral("兑换商品记录"), QStringLiteral("兑换日期"), QString::fromUtf8(at));
    }
    const QString bills = RowsText(folder.db(), QStringLiteral("select * from [会员消费]"));
    ClearSelection selection;
    selection.consumptionLines = true;
    selection.linesFrom = QDate(2026, 12, 1);
    selection.linesTo = QDate(2026, 12, 5);
    selection.exchanges = true;
    // The same date at both ends means that one whole day, not an empty range.
    selection.exchangesFrom = QDate(2026, 12, 5);
    selection.exchangesTo = QDate(2026, 12, 5);
    const Outcome done = ClearSelected(folder.dm(), selection);
    EXPECT_TRUE(done);
    // Only the question went through the prompter. The closing message travels back in the
    // Outcome, and showing it is left to the caller.
    EXPECT_EQ(prompter.texts(), QStringList { kClearSelectedQuestion });
    EXPECT_EQ(prompter.messages.first().caption, kClearSelectedCaption);
    EXPECT_EQ(done.message, kClearSelectedDone);

    // The seeded line X1 has no date; the condition leaves it out of the comparison, whether it
    // was cleared or not.
    EXPECT_EQ(RowsText(folder.db(),
                  QStringLiteral("select [消费日期] from [消费商品] where [消费日期] is not null order by 1")),
        QStringLiteral("2026-11-30 23:59:59\n2026-12-06 00:00:00"));
    // The seeded exchange of 1 December 10:00:00 is in this list too, as it lies before the one
    // day cleared.
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [兑换日期] from [兑换商品记录] order by 1")),
        QStringLiteral("2026-11-30 23:59:59\n2026-12-01 00:00:00\n2026-12-01 10:00:00\n2026-12-06 00:00:00"));
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select * from [会员消费]")), bills);
    // The points stay at 120 because this selection does not set pointsAndTotals.
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")),
        QStringLiteral("120"));
}

TEST(ClearSelected, ResetsEveryMembersPointsAndTotalsAndReopensTheMemberList)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    SeedHistory(folder.db());
    // The list is opened before the clearing and so holds the old points. The loop at the end
    // reads it without opening it again, which shows that ClearSelected refreshed it.
    folder.dm().ADODS_hyxx.Open();
    ClearSelection selection;
    selection.pointsAndTotals = true;
    ASSERT_TRUE(ClearSelected(folder.dm(), selection));
    // With distinct, a single "0|0" proves both columns are zero for every member; one value left
    // over would add a second row.
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select distinct [会员积分],[累计消费] from [会员信息]")),
        QStringLiteral("0|0"));
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]='1001'")),
        QStringLiteral("300"));
    // Without this check the loop below could pass on an empty list. The walk-in card 0000 and
    // 1001 make more than one row.
    ASSERT_GT(folder.dm().ADODS_hyxx.rowCount(), 1);
    for (int row = 0; row < folder.dm().ADODS_hyxx.rowCount(); ++row)
        EXPECT_EQ(folder.dm().ADODS_hyxx.value(row, QStringLiteral("会员积分")).toInt(), 0);
}

// Only the super user clears, whatever rights another operator holds; a
// cancelled question clears nothing; with nothing checked only the two messages come.
TEST(ClearSelected, TheSuperUserRuleTheQuestionAndNothingChecked)
{
    ProgramFolder folder;
    SeedHistory(folder.db());
    // Every part is switched on over a century, so a run that should have been refused or
    // cancelled would change the snapshot below.
    ClearSelection everything { true, QDate(2000, 1, 1), QDate(2100, 1, 1), true, QDate(2000, 1, 1), QDate(2100, 1, 1),
        true };
    const QString before = Counts(folder.db(), kHistoryTables) + RowsText(folder.db(), kKept);
    {
        ScriptedPrompter prompter;
        CurrentSession().CurrentOperator = QStringLiteral("收银员");
        const Outcome refused = ClearSelected(folder.dm(), everything);
        EXPECT_EQ(refused.message, kOnlySuperUser);
        EXPECT_EQ(refused.icon, MessageIcon::Warning);
        EXPECT_TRUE(prompter.messages.isEmpty()) << "no question";
    }
    // The right operator is put back before the cancelled run, so that it gets as far as the
    // question and fails there, not at the operator rule.
    CurrentSession().CurrentOperator = QStringLiteral("超级用户");
    {
        ScriptedPrompter prompter;
        prompter.answers = { false };
        const Outcome cancelled = ClearSelected(folder.dm(), everything);
        // A cancelled question is a failed Outcome with an empty message, which tells it apart
        // from a refusal: the caller has nothing to show.
        EXPECT_FALSE(cancelled);
        EXPECT_TRUE(cancelled.message.isEmpty());
    }
    EXPECT_EQ(Counts(folder.db(), kHistoryTables) + RowsText(folder.db(), kKept), before);
    ScriptedPrompter prompter;
    // No answer is scripted here and the question still counts as accepted, so the call runs to
    // its closing message.
    EXPECT_EQ(ClearSelected(folder.dm(), ClearSelection {}).message, kClearSelectedDone);
    EXPECT_EQ(Counts(folder.db(), kHistoryTables) + RowsText(folder.db(), kKept), before);
}
