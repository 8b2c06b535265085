/*
 * Checks AddToStoredAmount, which adds an amount to a number in a stored row and returns the new
 * value, or nothing if no row has the key. The fixture puts in one goods row with a stock of 3.
 * The tests look at the returned amount and the stored one, also with a second writer at work and
 * when the result leaves the money range.
 */
#include "program_folder.h"
#include "second_writer.h"

#include "store/relative_change.h"

#include <gtest/gtest.h>

namespace {

class RelativeChange : public ::testing::Test {
protected:
    RelativeChange()
    {
        folder.db().ExecStatement(
            QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[数量]) values('0001','洗车液',3)"));
    }
    double Stock()
    {
        return folder.db().QueryRows(QStringLiteral("select [数量] from [商品信息]")).value(0, 0).toDouble();
    }
    std::optional<Money> Add(const char* change, const QString& code = QStringLiteral("0001"))
    {
        return AddToStoredAmount(folder.db(),
            { QStringLiteral("商品信息"), QStringLiteral("数量"), QStringLiteral("商品编号"), code },
            *Money::fromText(QString::fromLatin1(change)));
    }
    ProgramFolder folder;
};

} // namespace

TEST_F(RelativeChange, AddsToTheStoredNumberAndGivesTheNewOne)
{
    struct Case {
        const char* change;
        double stored;
    };
    // The changes build on one another from the stock of 3, so their order matters: 3+10=13,
    // 13-15.5=-2.5, -2.5+0.1=-2.4, and so on. The doubles are compared exactly, so a rounding tail
    // would fail.
    const Case cases[]
        = { { "10", 13 }, { "-15.5", -2.5 }, { "0.1", -2.4 }, { "0.2", -2.2 }, { "2.2", 0 }, { "0.0001", 0.0001 } };
    for (const Case& c : cases) {
        const std::optional<Money> result = Add(c.change);
        ASSERT_TRUE(result) << c.change;
        EXPECT_EQ(result->toDouble(), c.stored) << c.change;
        EXPECT_EQ(Stock(), c.stored) << "stored to 1/10000, without float noise, after " << c.change;
    }
    EXPECT_FALSE(Add("5", QStringLiteral("0002"))) << "no row has that key";
    EXPECT_EQ(Stock(), 0.0001);
}

TEST_F(RelativeChange, KeepsWhatAnotherProgramWroteAfterTheCallersRead)
{
    const double shown = Stock(); // what a window showed: 3
    {
        SecondWriter other(folder.path(), QStringLiteral("update [商品信息] set [数量]=[数量]+5"), {});
        EXPECT_EQ(Stock(), shown) << "the other program has not committed yet";
        // 3, plus the other program's 5, plus 10. Adding to the number read earlier would give 13
        // and lose the 5.
        EXPECT_EQ(Add("10")->toDouble(), 18) << "the change waits for the other program and adds to its result";
    }
    EXPECT_EQ(Stock(), 18);
}

TEST_F(RelativeChange, AResultBeyondMoneyIsRefusedAndRolledBack)
{
    folder.db().ExecStatement(QStringLiteral("update [商品信息] set [数量]=99999999999.99"));
    EXPECT_THROW(Add("0.01"), MoneyRangeError);
    EXPECT_EQ(Stock(), 99999999999.99);
    {
        Transaction outer(folder.db());
        folder.db().ExecStatement(QStringLiteral("update [商品信息] set [商品名称]='改名'"));
        // The exception is caught here, inside the outer transaction, which then ends uncommitted,
        // so the rename is undone along with the refused change.
        EXPECT_THROW(Add("0.01"), MoneyRangeError);
    } // the caller's transaction ends without its commit
    EXPECT_EQ(Stock(), 99999999999.99);
    EXPECT_EQ(folder.db().QueryRows(QStringLiteral("select [商品名称] from [商品信息]")).value(0, 0).toString(),
        QStringLiteral("洗车液"));
}
