/*
 * Follows the commission of one bill line from being shared among employees to being stored with
 * the bill. A LineCommission is started with Begin, takes and gives back shares while it keeps
 * count of the remainder, and writes them under the line's key with Confirm. StoreBillCommission
 * then copies the confirmed shares of all lines into the lasting table. The steps hand their data
 * on through temporary tables, so the tests check the rows there as well as the texts for the
 * windows.
 */
#include "core_fixtures.h"
#include "program_folder.h"

#include "sales/commission.h"

#include <gtest/gtest.h>

namespace {

class Commission : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"王五", "李四", "赵六"})
            db().ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                               {{QStringLiteral("ygxm"), QString::fromUtf8(name)}});
        // Leaves a row of an earlier line in both working tables. Begin has to clear them, or the
        // stale name would turn up among the employees to choose from or among the shares.
        db().ExecStatement(QStringLiteral("insert into [所有员工] ([员工姓名]) values('上一行的')"));
        db().ExecStatement(QStringLiteral("insert into [临时提成] ([员工姓名]) values('上一行的')"));
    }
    Database& db() { return folder.db(); }
    // Builds the request for one line. Kind 1 shares a percentage and kind 2 an amount in yuan,
    // and total is what there is to share in that unit. The price of 500'000 units is 50.00 yuan,
    // so a yuan has 10,000 units.
    CommissionRequest Request(int kind, double total, qint64 key = 42)
    {
        return {QStringLiteral("S01"), QStringLiteral("精洗"), kind, total, Money::fromUnits(500'000),
                QStringLiteral("2"), key};
    }
    // The shares given so far, in the order they were added, one row to a line with a bar between
    // name and share.
    QString Given() { return RowsText(db(), QStringLiteral("select [员工姓名],[提成金额] from [临时提成] order by rowid")); }

    ProgramFolder folder;
    LineCommission split;
};

} // namespace

TEST_F(Commission, TheLinesCommissionIsSharedUntilNoneRemainsAndASharedEmployeeLeavesTheList)
{
    split.Begin(db(), Request(1, 10));
    EXPECT_EQ(split.availableEmployees(db()), (QStringList{QStringLiteral("王五"), QStringLiteral("李四"), QStringLiteral("赵六")}));
    EXPECT_EQ(Given(), QString());
    EXPECT_EQ(split.priceText(), QStringLiteral("50.00元"));
    EXPECT_EQ(split.shareColumnTitle(), QStringLiteral("提成比例(%)"));
    // The share proposed is the whole remainder, so one employee alone can be entered without
    // typing.
    EXPECT_EQ(split.proposedShareText(), QStringLiteral("10.00"));
    EXPECT_EQ(split.shareWindowMessage(), QStringLiteral("该商品已有0个员工参与提成，提成比例还剩10.00%。"));
    EXPECT_EQ(split.shareLabel(), QStringLiteral("本员工提成比例："));
    EXPECT_EQ(split.shareUnit(), QStringLiteral("%"));

    // Takes 6 of the 10, which leaves the 4.00% of the next message.
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("6")).ok);
    EXPECT_EQ(split.shareWindowMessage(), QStringLiteral("该商品已有1个员工参与提成，提成比例还剩4.00%。"));
    // 4.001 is over the remaining 4 by 0.001, which is more than the tolerance. A refused share
    // changes nothing, as the full 4 is still accepted below.
    const Outcome over = split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("4.001"));
    EXPECT_EQ(over.message, QStringLiteral("员工的提成金额或比例不能超过该商品的剩余提成！"));
    EXPECT_EQ(over.icon, MessageIcon::Warning);
    EXPECT_EQ(over.focus, kCommissionShareField);
    EXPECT_EQ(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("4a")).message, QStringLiteral("“4a”不是有效的数值！"));
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("4")).ok);
    EXPECT_FALSE(split.canAdd());
    EXPECT_EQ(split.availableEmployees(db()), QStringList{QStringLiteral("赵六")});
    EXPECT_EQ(Given(), QStringLiteral("李四|6\n王五|4"));

    // Removing a share gives it back and opens "添加" again.
    split.RemoveShare(db(), QStringLiteral("李四"));
    // This name has no share, so removing it must not add to the remainder, which is 6 below and
    // no more.
    split.RemoveShare(db(), QStringLiteral("没有提成的人"));
    EXPECT_TRUE(split.canAdd());
    EXPECT_DOUBLE_EQ(split.remaining(), 6);
    // An employee whose share is removed comes back at the end of the list and not in the old
    // place.
    EXPECT_EQ(split.availableEmployees(db()), (QStringList{QStringLiteral("赵六"), QStringLiteral("李四")}));
    EXPECT_EQ(Given(), QStringLiteral("王五|4"));
}

TEST_F(Commission, AShareOfTheRemainderIsAcceptedWithinTheToleranceAndAnEmptyShareIsZero)
{
    split.Begin(db(), Request(1, 10));
    EXPECT_FALSE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("10.001")).ok);
    // 10.00005 is over the remainder by 0.00005 and passes, while 0.001 too much did not. The
    // share is stored as typed and the remainder counts as used up.
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("10.00005")).ok);
    EXPECT_FALSE(split.canAdd());
    // A blank share counts as 0 and fits even when nothing remains, so AddShare does not refuse
    // just because canAdd is false.
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral(" ")).ok);
    EXPECT_EQ(Given(), QStringLiteral("李四|10.00005\n王五|0"));
}

TEST_F(Commission, AShareInYuanIsPaidInWholeCents)
{
    split.Begin(db(), Request(2, 10));
    EXPECT_EQ(split.shareWindowMessage(), QStringLiteral("该商品已有0个员工参与提成，提成金额还剩10.00元。"));
    EXPECT_EQ(split.shareLabel(), QStringLiteral("本员工提成金额："));
    EXPECT_EQ(split.shareColumnTitle(), QStringLiteral("提成金额"));
    // Half a cent cannot be paid, so an amount finer than a cent is an invalid number here,
    // although a percentage may have more decimals.
    EXPECT_EQ(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("0.005")).message,
              QStringLiteral("“0.005”不是有效的数值！"));
    EXPECT_EQ(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("10.01")).message,
              QStringLiteral("员工的提成金额或比例不能超过该商品的剩余提成！"));
    EXPECT_EQ(Given(), QString());
    // 9.99 and 0.01 make up the 10 exactly, and the remainder has to end as nothing in spite of
    // the decimal fractions.
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("9.99")).ok);
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("0.01")).ok);
    EXPECT_FALSE(split.canAdd());
    EXPECT_EQ(Given(), QStringLiteral("李四|9.99\n王五|0.01"));
}

TEST_F(Commission, ConfirmingKeysTheSharesToTheLineAndSettlementStoresEveryLinesShares)
{
    split.Begin(db(), Request(1, 10, 42));
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("李四"), QStringLiteral("6")).ok);
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("王五"), QStringLiteral("4")).ok);
    // Returns the names in the order of their shares, each closed by a semicolon, the last one
    // too.
    EXPECT_EQ(split.Confirm(db()), QStringLiteral("李四;王五;"));

    // The same goods on a second line gets its own shares; a line key of 0 is the newest line.
    db().ExecStatement(QStringLiteral("insert into [临时消费商品] ([商品编号]) values('S01')"));
    // Read straight after the insert, because Begin inserts rows of its own and the last id would
    // then be another.
    const qint64 newest = db().LastInsertId();
    split.Begin(db(), Request(2, 3, 0));
    EXPECT_EQ(split.request().lineKey, newest);
    ASSERT_TRUE(split.AddShare(db(), QStringLiteral("赵六"), QStringLiteral("3")).ok);
    split.Confirm(db());
    // Confirming the second line must leave the shares of the first in place. The share column
    // holds percent for 42 and yuan for the newest line, and only the kind beside it tells which.
    EXPECT_EQ(RowsText(db(),
                  QStringLiteral("select [员工姓名],[提成比例],[数量],[消费金额],[提成类别],[标记编号] "
                                 "from [临时员工提成] order by rowid")),
        QStringLiteral("李四|6|2|50|1|42\n王五|4|2|50|1|42\n赵六|3|2|50|2|%1").arg(newest));

    // Copies the confirmed shares of both lines and adds what they share: the bill, the member and
    // the date, which is stored with midnight as its time.
    StoreBillCommission(db(), QStringLiteral("20261220001"), QStringLiteral("1001"), QStringLiteral("张三"),
                        QDate(2026, 12, 20));
    EXPECT_EQ(RowsText(db(),
                  QStringLiteral("select [员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],"
                                 "[消费金额],[提成类别],[标记编号] from [员工提成] order by rowid")),
        QStringLiteral("李四|6|2026-12-20 00:00:00|20261220001|1001|张三|2|50|1|42\n"
                       "王五|4|2026-12-20 00:00:00|20261220001|1001|张三|2|50|1|42\n"
                       "赵六|3|2026-12-20 00:00:00|20261220001|1001|张三|2|50|2|%1")
            .arg(newest));
}
