#include "core_fixtures.h"
#include "program_folder.h"

#include "sales/consumption_number.h"

#include <gtest/gtest.h>

namespace {

class ConsumptionNumber : public ::testing::Test {
protected:
    void Store(const QString& number, const QString& dated = QStringLiteral("2026-12-20 09:00:00"))
    {
        db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[消费日期]) values(:xfbh,:xfrq)"),
                           {{QStringLiteral("xfbh"), number}, {QStringLiteral("xfrq"), dated}});
    }
    // The day's bills 001 … last, in one transaction.
    void StoreDay(int last)
    {
        Transaction transaction(db());
        for (int n = 1; n <= last; ++n)
            Store(QStringLiteral("20261220%1").arg(n, 3, 10, QLatin1Char('0')));
        transaction.Commit();
    }
    Database& db() { return folder.db(); }

    ProgramFolder folder;
    const QDate day{2026, 12, 20};
};

} // namespace

TEST_F(ConsumptionNumber, TheDaysSequenceHasThreeDigitsAndCountsEveryKindOfConsumption)
{
    EXPECT_EQ(NextConsumptionNumber(db(), day), QStringLiteral("20261220001"));
    Store(QStringLiteral("20261220001"));
    Store(QStringLiteral("20261219007"), QStringLiteral("2026-12-19 18:00:00")); // yesterday's
    Store(QStringLiteral("20261221003"), QStringLiteral("2026-12-21 08:00:00"));
    EXPECT_EQ(NextConsumptionNumber(db(), day), QStringLiteral("20261220002"));
    // A bill dated yesterday is numbered in yesterday's sequence.
    EXPECT_EQ(NextConsumptionNumber(db(), day.addDays(-1)), QStringLiteral("20261219008"));
}

TEST_F(ConsumptionNumber, TheThousandthBillOfADayAndEveryLaterOneGetANumberOfItsOwn)
{
    StoreDay(999);
    EXPECT_EQ(NextConsumptionNumber(db(), day), QStringLiteral("202612201000"));
    Store(QStringLiteral("202612201000"));
    // In text order "…999" stays the highest; the next number must not be "…1000" again.
    EXPECT_EQ(NextConsumptionNumber(db(), day), QStringLiteral("202612201001"));
    Store(QStringLiteral("202612201001"));
    EXPECT_EQ(NextConsumptionNumber(db(), day), QStringLiteral("202612201002"));
    // The next day starts again at 001, and the day after the long one is not disturbed by it.
    EXPECT_EQ(NextConsumptionNumber(db(), day.addDays(1)), QStringLiteral("20261221001"));
}
