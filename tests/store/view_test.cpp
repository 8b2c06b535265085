/*
 * Exercises View, the table model behind the program's lists, against a real database: filtering,
 * the current row, fetching in pages and refreshing single rows. Tests change the tables directly,
 * so a view shows old values until Reopen, RefreshRow or a further page reads the database again.
 * Open starts at the top, while Reopen keeps the filter, the fetched rows and the place. Where a
 * QAbstractItemModelTester is attached, it checks the model's signals against its rows during
 * these steps.
 */
#include "program_folder.h"
#include "timing_guards.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void AddEmployees(Database& db, const QStringList& names)
{
    Transaction transaction(db);
    for (const QString& name : names)
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名],[备注]) values(:ygxm,'')"), {{QStringLiteral("ygxm"), name}});
    transaction.Commit();
}

} // namespace

TEST(View, FiltersLiterallyAndKeepsTheFilterAcrossReopening)
{
    ProgramFolder folder;
    AddEmployees(folder.db(), {QStringLiteral("O'Neil"), QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("aXb"),
                               QStringLiteral("[x]"), QStringLiteral("Smith"), QStringLiteral("张三")});
    View& view = folder.dm().ADODS_ygxx;
    // In Fatal mode a signal that disagrees with the model's rows ends the test program at the
    // spot.
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.Open();
    ASSERT_EQ(view.rowCount(), 7);

    struct Case { const char* typed; QStringList expected; };
    // Quotes, SQL wildcards and brackets stand for themselves: _ finds a_b but not aXb, and %
    // finds 100% alone. Letter case is ignored, so SMI finds Smith.
    const Case cases[] = {
        {"'", {QStringLiteral("O'Neil")}},
        {"%", {QStringLiteral("100%")}},
        {"_", {QStringLiteral("a_b")}},
        {"[", {QStringLiteral("[x]")}},
        {"SMI", {QStringLiteral("Smith")}},
        {"张", {QStringLiteral("张三")}},
        {"*", {}},
        {"h张", {}}, // the end of one name and the start of the next are no match
    };
    // Each filter replaces the one before without a clearFilter, so rows hidden by one case must
    // be found again by the next.
    for (const auto& c : cases) {
        view.setFilter({QStringLiteral("员工姓名")}, QString::fromUtf8(c.typed));
        QStringList shown;
        for (int row = 0; row < view.rowCount(); ++row)
            shown << view.value(row, QStringLiteral("员工姓名")).toString();
        EXPECT_EQ(shown, c.expected) << c.typed;
    }
    view.setFilter({QStringLiteral("员工姓名")}, QStringLiteral("a"));
    AddEmployees(folder.db(), {QStringLiteral("abc")});
    view.Reopen();
    EXPECT_EQ(view.rowCount(), 3) << "a_b, aXb and the new abc";
    view.clearFilter();
    EXPECT_EQ(view.rowCount(), 8);
}

TEST(View, ACurrentRowFollowsOpeningAndFiltering)
{
    ProgramFolder folder;
    AddEmployees(folder.db(), {QStringLiteral("甲"), QStringLiteral("乙")});
    View& view = folder.dm().ADODS_ygxx;
    // The spy is set before Open so that the move to row 0 is counted too; with the moves to 1 and
    // to -1 that makes the three expected at the end.
    QSignalSpy moves(&view, &View::currentRowChanged);
    view.Open();
    EXPECT_EQ(view.currentRow(), 0);
    view.setCurrentRow(1);
    EXPECT_EQ(view.currentValue(QStringLiteral("员工姓名")).toString(), QStringLiteral("乙"));
    view.setFilter({QStringLiteral("员工姓名")}, QStringLiteral("无"));
    EXPECT_EQ(view.currentRow(), -1);
    EXPECT_FALSE(view.hasRows());
    EXPECT_THROW(view.currentValue(QStringLiteral("员工姓名")), DatabaseError);
    EXPECT_GE(moves.count(), 3);
}

TEST(View, AMemberBoundListOpensEmptyForTheKeyThatMatchesNothing)
{
    ProgramFolder folder;
    View& view = folder.dm().ADOQ_hykhxx;
    view.Open({{QStringLiteral("hykh"), kNoMatchKey}});
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(view.columnCount(), 32) << "an empty list still has its columns";
}

TEST(View, FiltersAHundredThousandRowsWithinAFrame)
{
    // The skip comes before the inserts, so a build without timing guards does not pay for the
    // 100,000 rows.
    if (!kTimingGuardsApply)
        GTEST_SKIP() << kTimingGuardsSkipped;
    ProgramFolder folder;
    Database& db = folder.db();
    {
        Transaction transaction(db);
        for (int i = 0; i < 100000; ++i)
            db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话]) values(:hykh,:hyxm,:lxdh)"),
                             {{QStringLiteral("hykh"), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
                              {QStringLiteral("hyxm"), QStringLiteral("会员%1").arg(i)},
                              {QStringLiteral("lxdh"), QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0'))}});
        transaction.Commit();
    }
    View& view = folder.dm().ADODS_hyxx;
    QElapsedTimer timer;
    timer.start();
    view.Open();
    // restart returns the time so far and sets the clock to zero, which keeps the checks below out
    // of openMs.
    const qint64 openMs = timer.restart();
    EXPECT_EQ(view.rowCount(), kMemberKeyPage) << "the first rows show at once";
    // This wait runs the event loop, in which the remaining pages arrive. The extra row is the
    // member 0000 that the database holds from the start, and waiting for all rows keeps fetching
    // out of the filter's time.
    QTRY_COMPARE_WITH_TIMEOUT(view.rowCount(), 100001, 10000);
    // 0000 sorts before 000001 and takes row 0, so card n stands in row n and row 100000 is the
    // last.
    EXPECT_EQ(view.value(100000, QStringLiteral("会员卡号")).toString(), QStringLiteral("100000"))
        << "the rest comes page by page in card order, each row once";
    timer.restart();
    // Names run from 会员0 to 会员99999, so 会员12345 is the start of no longer name and one row
    // matches.
    view.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("联系电话")}, QStringLiteral("会员12345"));
    const qint64 filterMs = timer.elapsed();
    EXPECT_EQ(view.rowCount(), 1);
    std::cout << "100,000 members: open " << openMs << " ms, filter " << filterMs << " ms\n";
    EXPECT_LT(filterMs, 50) << "filtering must stay within a frame or two";
}

TEST(View, ReopeningAfterAChangeKeepsThePlaceAndOpeningStartsAtTheTop)
{
    ProgramFolder folder;
    AddEmployees(folder.db(), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    View& view = folder.dm().ADODS_ygxx;
    view.Open();
    view.setCurrentRow(2);
    // Row 2 was 丙; with 甲 gone there are only rows 0 and 1, so the old place is cut back to 1.
    folder.db().ExecStatement(QStringLiteral("delete from [员工信息] where [员工姓名]='甲'"));
    view.Reopen();
    EXPECT_EQ(view.currentRow(), 1) << "the last row, where the deleted row's neighbour now is";
    view.Open();
    EXPECT_EQ(view.currentRow(), 0);
}

namespace {

// Each entry is a card number and a name parted by one space; anything after a second space is
// dropped.
void AddMembers(Database& db, const QStringList& cardsAndNames)
{
    Transaction transaction(db);
    for (const QString& entry : cardsAndNames)
        db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名]) values(:hykh,:hyxm)"),
                         {{QStringLiteral("hykh"), entry.section(QLatin1Char(' '), 0, 0)},
                          {QStringLiteral("hyxm"), entry.section(QLatin1Char(' '), 1, 1)}});
    transaction.Commit();
}

// Gives the column of the rows the view has now, in its order; it fetches nothing, so pages not
// yet fetched are missing from the result.
QStringList Shown(const View& view, const QString& column)
{
    QStringList shown;
    for (int row = 0; row < view.rowCount(); ++row)
        shown << view.value(row, column).toString();
    return shown;
}

} // namespace

TEST(View, ABillListOfTheWalkInCardFetchesPageByPageAsItIsScrolled)
{
    ProgramFolder folder;
    Database& db = folder.db();
    {
        Transaction transaction(db);
        // Bills 20261220001 to 20261220250: the odd ones are 洗车 and the even ones 打蜡, 125 of each.
        for (int i = 1; i <= 250; ++i)
            db.ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费备注]) values(:xfbh,'0000',:xfbz)"),
                             {{QStringLiteral("xfbh"), QStringLiteral("20261220%1").arg(i, 3, 10, QLatin1Char('0'))},
                              {QStringLiteral("xfbz"), i % 2 ? QStringLiteral("洗车") : QStringLiteral("打蜡")}});
        transaction.Commit();
    }
    View& view = folder.dm().ADOQ_xfxx;
    view.setPageSize(100);
    const Params card{{QStringLiteral("hykh"), QStringLiteral("0000")}};
    view.Open(card);
    EXPECT_EQ(view.rowCount(), 100);
    EXPECT_EQ(view.value(0, QStringLiteral("消费编号")).toString(), QStringLiteral("20261220250")) << "newest first";
    ASSERT_TRUE(view.canFetchMore());
    view.fetchMore();
    view.fetchMore();
    EXPECT_EQ(view.rowCount(), 250);
    EXPECT_EQ(view.value(249, QStringLiteral("消费编号")).toString(), QStringLiteral("20261220001"));
    // One more call leaves room for a view that learns of the end only from an empty page.
    view.fetchMore();
    EXPECT_FALSE(view.canFetchMore());

    // Row 180 is on the second page, so a Reopen that fetched only the first would lose it.
    view.setCurrentRow(180);
    view.Reopen();
    EXPECT_EQ(view.rowCount(), 250) << "re-opening keeps every fetched row and the place";
    EXPECT_EQ(view.currentRow(), 180);

    // Open drops back to the first 100 bills, 50 of them 打蜡; the other 75 must be fetched for the
    // filter.
    view.Open(card);
    view.setFilter({QStringLiteral("消费备注")}, QStringLiteral("打蜡"));
    EXPECT_EQ(view.rowCount(), 125) << "a filter looks at every row, fetched or not";
    EXPECT_FALSE(view.canFetchMore());

    // The model tester fetches whatever a view may fetch, checking every step.
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.Open(card);
    EXPECT_EQ(view.rowCount(), 125) << "opening a filtered list fetches all its pages";
    view.clearFilter();
    EXPECT_EQ(view.rowCount(), 250);
}

TEST(View, RefreshingOneRowShowsItsChangeAndKeepsTheFilterAndThePlace)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddMembers(db, {QStringLiteral("1001 张三"), QStringLiteral("1002 李四"), QStringLiteral("1003 张五"),
                    QStringLiteral("1004 张六")});
    View& view = folder.dm().ADODS_hyxx;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.Open();
    view.setFilter({QStringLiteral("会员姓名")}, QStringLiteral("张"));
    ASSERT_EQ(Shown(view, QStringLiteral("会员卡号")), QStringList({"1001", "1003", "1004"}));
    view.setCurrentRow(2);
    const QString card = QStringLiteral("会员卡号");
    auto update = [&db](const char* card, const char* name, double balance) {
        db.ExecStatement(QStringLiteral("update [会员信息] set [会员姓名]=:hyxm,[卡内余额]=:knye where [会员卡号]=:hykh"),
                         {{QStringLiteral("hykh"), QString::fromUtf8(card)}, {QStringLiteral("hyxm"), QString::fromUtf8(name)},
                          {QStringLiteral("knye"), balance}});
    };

    update("1004", "张六", 88.5);
    view.RefreshRow(card, QStringLiteral("1004"));
    EXPECT_EQ(view.currentRow(), 2);
    EXPECT_EQ(view.data(view.index(2, view.column(QStringLiteral("卡内余额")))).toString(), QStringLiteral("88.50"));

    // 1001 stands above the current row, so when it leaves, the current index has to drop from 2
    // to 1 to stay on 1004.
    update("1001", "王一", 0);
    view.RefreshRow(card, QStringLiteral("1001"));
    EXPECT_EQ(Shown(view, card), QStringList({"1003", "1004"})) << "a row that no longer matches leaves";
    EXPECT_EQ(view.currentValue(card).toString(), QStringLiteral("1004")) << "the current row stays on its member";

    update("1002", "张四", 0);
    // 1002 was hidden by the filter but must enter above 1003, which moves 1004 down to row 2
    // again.
    view.RefreshRow(card, QStringLiteral("1002"));
    EXPECT_EQ(Shown(view, card), QStringList({"1002", "1003", "1004"})) << "a row that now matches comes in its place";
    EXPECT_EQ(view.currentValue(card).toString(), QStringLiteral("1004"));

    AddMembers(db, {QStringLiteral("1005 张七")});
    view.RefreshRow(card, QStringLiteral("1005"));
    db.ExecStatement(QStringLiteral("delete from [会员信息] where [会员卡号]='1003'"));
    view.RefreshRow(card, QStringLiteral("1003"));
    EXPECT_EQ(Shown(view, card), QStringList({"1002", "1004", "1005"}));
    EXPECT_EQ(view.currentValue(card).toString(), QStringLiteral("1004"));
    // Without the filter 1001 is back under its new name, while the deleted 1003 must be absent
    // from the hidden rows too.
    view.clearFilter();
    EXPECT_EQ(Shown(view, card), QStringList({"0000", "1001", "1002", "1004", "1005"}));
    view.setFilter({QStringLiteral("会员姓名")}, QStringLiteral("张"));
    EXPECT_EQ(Shown(view, card), QStringList({"1002", "1004", "1005"})) << "filtering again reads the refreshed values";
}

TEST(View, RefreshingSeveralRowsAtOnceTreatsEachKeyAsItsOwnRefresh)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddMembers(db, { QStringLiteral("1001 张三"), QStringLiteral("1002 李四"), QStringLiteral("1003 张五") });
    View& view = folder.dm().ADODS_hyxx;
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.Open();
    view.setFilter({ QStringLiteral("会员姓名") }, QStringLiteral("张"));
    const QString card = QStringLiteral("会员卡号");
    // One change of each kind is made before a single refresh: a value, a name that now matches, a
    // deletion and a new row.
    db.ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=7 where [会员卡号]='1003'"));
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员姓名]='张四' where [会员卡号]='1002'"));
    db.ExecStatement(QStringLiteral("delete from [会员信息] where [会员卡号]='1001'"));
    AddMembers(db, { QStringLiteral("1004 张六") });

    // In another order than the list's, one key twice, one key of no row.
    view.RefreshRows(card,
        { QStringLiteral("1004"), QStringLiteral("1003"), QStringLiteral("1001"), QStringLiteral("1002"),
            QStringLiteral("1003"), QStringLiteral("9999") });
    EXPECT_EQ(Shown(view, card), QStringList({ "1002", "1003", "1004" }));
    EXPECT_EQ(view.data(view.index(view.findRow(card, QStringLiteral("1003")), view.column(QStringLiteral("卡内余额"))))
                  .toString(),
        QStringLiteral("7.00"));
    view.clearFilter();
    EXPECT_EQ(Shown(view, card), QStringList({ "0000", "1002", "1003", "1004" }));
}

TEST(View, AMemberListFetchedByCardNumberNeitherRepeatsNorLosesRowsChangedMeanwhile)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddMembers(db, {QStringLiteral("1001 甲"), QStringLiteral("1002 乙"), QStringLiteral("1003 丙"), QStringLiteral("1004 丁"),
                    QStringLiteral("1005 戊"), QStringLiteral("1006 己")});
    View& view = folder.dm().ADODS_hyxx;
    // Each page takes the next 3 rows after the last card fetched, and this is set before Open
    // reads the first page.
    view.setKeyPages(QStringLiteral("会员卡号"), 3);
    const QString card = QStringLiteral("会员卡号");
    view.Open();
    ASSERT_EQ(Shown(view, card), QStringList({"0000", "1001", "1002"}));

    // Cards sort as text, so 10015 falls between 1001 and 1002, inside the fetched part, while
    // 1007 lies past its end.
    AddMembers(db, {QStringLiteral("10015 新"), QStringLiteral("1007 后")});
    view.RefreshRow(card, QStringLiteral("10015"));
    view.RefreshRow(card, QStringLiteral("1007"));
    EXPECT_EQ(Shown(view, card), QStringList({"0000", "1001", "10015", "1002"}))
        << "a new row among the fetched ones takes its place by card number; one beyond them waits for its page";
    db.ExecStatement(QStringLiteral("delete from [会员信息] where [会员卡号]='1004'"));
    // Paging by row count would go wrong here: the table now has 1002 at offset 3, so a page
    // starting there would show it twice. Continuing after card 1002 begins with 1003.
    view.FetchAll();
    EXPECT_EQ(Shown(view, card), QStringList({"0000", "1001", "10015", "1002", "1003", "1005", "1006", "1007"}));
    EXPECT_EQ(view.findRow(card, QStringLiteral("1007")), 7);
}
