#include "program_folder.h"
#include "timing_guards.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>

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
    QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    view.Open();
    ASSERT_EQ(view.rowCount(), 7);

    struct Case { const char* typed; QStringList expected; };
    const Case cases[] = {
        {"'", {QStringLiteral("O'Neil")}},
        {"%", {QStringLiteral("100%")}},
        {"_", {QStringLiteral("a_b")}},
        {"[", {QStringLiteral("[x]")}},
        {"SMI", {QStringLiteral("Smith")}},
        {"张", {QStringLiteral("张三")}},
        {"*", {}},
    };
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
    const qint64 openMs = timer.restart();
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
    folder.db().ExecStatement(QStringLiteral("delete from [员工信息] where [员工姓名]='甲'"));
    view.Reopen();
    EXPECT_EQ(view.currentRow(), 1) << "the last row, where the deleted row's neighbour now is";
    view.Open();
    EXPECT_EQ(view.currentRow(), 0);
}
