#include "return_fixtures.h"
#include "rows_text.h"
#include "server_processes.h"

#include "sales/returns.h"
#include "sales/settlement.h"
#include "store/server_engine.h"

#include <functional>

namespace {

// An open bill or return whose connection to the server breaks while its
// lines wait in the work tables.
class LostWork : public TakingBack {
protected:
    void SetUp() override
    {
        if (!OnTestServer())
            GTEST_SKIP() << "only a server connection can break";
    }

    // One kind of entry: how its window opens it, how "确定" books it, and
    // the pieces it books of one line of one piece.
    struct Kind {
        const char* name;
        std::function<Outcome()> open;
        std::function<Outcome()> book;
        const char* bookedPieces;
    };

    Outcome OpenTheBill()
    {
        const Outcome opened = OpenNewBill(db(), member, password, bill);
        bill.payment = PaymentKind::Credit;
        return opened;
    }
    Outcome SettleTheBill()
    {
        SettlementResult settled;
        return SettleBill(folder.dm(), bill, member, chooser_, settled);
    }
    Outcome OpenTheReturn() { return OpenReturn(db(), member, password, bill); }
    Outcome SettleTheReturn()
    {
        ReturnResult returned;
        return SettleReturn(folder.dm(), bill, member, refund, returned);
    }
    Outcome AddShampoo()
    {
        LineEntry entry;
        return AddLineFromList(db(), bill,
            { QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(300'000) }, QStringLiteral("1"), entry);
    }

    // The members' and goods' sums | the consumptions | the pieces they booked.
    QString Booked()
    {
        return Sums() + QLatin1Char('|')
            + RowsText(db(),
                QStringLiteral("select (select count(*) from [会员消费]),"
                               "(select coalesce(sum([数量]),0) from [消费商品])"));
    }

private:
    NoPaymentDialogs chooser_;
};

// What the operator does first after the connection broke: this finds it broken.
enum class FirstAfterBreak { Book, AddLine };

} // namespace

TEST_F(LostWork, AnEntryWhoseConnectionBrokeBooksNothingAgainUntilItIsEnteredAfresh)
{
    const Kind kinds[] = {
        { "bill", [this] { return OpenTheBill(); }, [this] { return SettleTheBill(); }, "1" },
        { "return", [this] { return OpenTheReturn(); }, [this] { return SettleTheReturn(); }, "-1" },
    };
    for (const Kind& kind : kinds)
        for (const FirstAfterBreak first : { FirstAfterBreak::Book, FirstAfterBreak::AddLine }) {
            SCOPED_TRACE(std::string(kind.name) + (first == FirstAfterBreak::Book ? " booked" : " added to"));
            ASSERT_TRUE(kind.open().ok);
            AddLines(
                { { QStringLiteral("S01"), QStringLiteral("1") }, { QStringLiteral("P01"), QStringLiteral("2") } });
            const QString before = Booked();

            DropConnection(db(), folder.path());
            try {
                first == FirstAfterBreak::Book ? kind.book() : AddShampoo();
                ADD_FAILURE() << "the operation went through a broken connection";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(error.message(), kServerLostMessage);
            }
            // Pressed again, and after a further line: the lines on the new
            // connection are not the ones the window shows.
            EXPECT_EQ(kind.book().message, kWorkLostMessage);
            EXPECT_EQ(AddShampoo().message, kWorkLostMessage);
            EXPECT_EQ(kind.book().message, kWorkLostMessage);
            EXPECT_EQ(Booked(), before);

            // Opened again, it books what was entered since.
            ASSERT_TRUE(kind.open().ok);
            ASSERT_TRUE(AddShampoo().ok);
            const Outcome booked = kind.book();
            EXPECT_TRUE(booked.ok) << booked.message.toStdString();
            EXPECT_EQ(RowsText(db(), QStringLiteral("select [数量] from [消费商品] order by rowid desc limit 1")),
                QString::fromUtf8(kind.bookedPieces));
        }
}
