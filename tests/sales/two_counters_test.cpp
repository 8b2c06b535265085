#include "core_fixtures.h"
#include "program_folder.h"
#include "rows_text.h"
#include "server_processes.h"

#include "members/checkout_member.h"
#include "members/recharge.h"
#include "points/points_exchange.h"
#include "sales/checkout.h"
#include "sales/settlement.h"
#include "store/server_engine.h"

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <memory>
#include <set>

namespace {

// The operator answers yes at both counters; nothing is kept, so both
// threads may ask at once.
class YesAtEveryCounter final : public Prompter {
public:
    // install returns the prompter it replaces, and the destructor puts that one back. Objects of
    // this kind therefore have to be destroyed in the reverse order of their creation.
    YesAtEveryCounter() { previous_ = Prompter::install(this); }
    ~YesAtEveryCounter() override { Prompter::install(previous_); }
    void tell(const QString&, MessageIcon, const QString&) override { }
    bool ask(const QString&, const QString&) override { return true; }

private:
    Prompter* previous_ = nullptr;
};

// Accepts whatever is asked, so a bill can be opened for a member without a password entry.
class AnyPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// The units are ten-thousandths: 125,000 stand for 12.5. SetUp stores the same price with the
// goods, and the expected balances are reckoned from it.
const ChosenGoods kShampoo { QStringLiteral("P01"), QStringLiteral("洗车液"), Money::fromUnits(125'000) };

// One counter of the shop: its own data module with its own connection to
// the shop's database, and the bill it has open.
class Counter {
public:
    explicit Counter(const QString& programFolder) { dm.OpenDatabase(programFolder); }

    Database& db() { return dm.mainADOC; }
    // A new bill of the card with pieces of the shampoo (12.5 each), paid by card.
    void OpenBillOf(const QString& card, int pieces)
    {
        // The member is read afresh for each bill, so the bill starts from the balance stored at
        // that moment.
        const std::optional<CheckoutMember> read = ReadCheckoutMember(db(), card);
        ASSERT_TRUE(read);
        member = *read;
        ASSERT_TRUE(OpenNewBill(db(), member, password_, bill).ok);
        LineEntry entry;
        ASSERT_TRUE(AddLineFromList(db(), bill, kShampoo, QString::number(pieces), entry).ok);
        // Nothing here chooses the payment: the new bill has to propose the card by itself. The
        // expected balances rely on it, and so does Settle, whose chooser offers no dialogs.
        ASSERT_EQ(bill.payment, PaymentKind::Card);
    }
    Outcome Settle() { return SettleBill(dm, bill, member, chooser_, result); }
    // The recharge window's "确定" for the card, paid and credited alike.
    Outcome Recharge(const QString& card, const QString& amount)
    {
        RechargeMember opened;
        // A refusal on opening is handed back as the result, and nothing is committed.
        if (Outcome o = OpenRecharge(db(), card, RechargeCaller::MemberPage, opened); !o)
            return o;
        RechargeResult done;
        return CommitRecharge(db(), opened, { amount, amount, {}, false }, done);
    }
    // One piece of the gift picked in the exchange window of the card.
    void PickGift(const QString& card, const ExchangeGift& gift)
    {
        // The card must exist, as the result is used without a check. The picked line waits in dm
        // until Exchange commits it.
        member = *ReadCheckoutMember(db(), card);
        ASSERT_TRUE(OpenExchange(dm, member).ok);
        ASSERT_TRUE(AddExchangeLine(dm, gift, QStringLiteral("1")).ok);
    }
    // The exchange window's "确定".
    Outcome Exchange() { return CommitExchange(dm, member, QDate(2026, 12, 20)); }

    TglossdeskDMForm dm;

    // Filled when the bill or the exchange is opened. By the time of the save the other counter
    // may have changed the stored balance or points, so this copy can be out of date; the
    // overlapping tests depend on that.
    CheckoutMember member;
    OpenBill bill;
    SettlementResult result;

private:
    AnyPassword password_;
    NoPaymentDialogs chooser_;
};

// Runs the work of each counter at the same moment, each in its own thread.
template <typename FirstWork, typename SecondWork> auto AtOnce(FirstWork firstWork, SecondWork secondWork)
{
    // Each thread counts down once and waits, so neither begins its work before the other is
    // ready.
    std::latch start(2);
    // launch::async is required: a deferred task would start at get(), which is never reached
    // while this thread waits at the latch. The lambda refers to locals, which is sound even if
    // firstWork throws, because the destructor of a future from std::async waits for the task.
    auto other = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        return secondWork();
    });
    start.arrive_and_wait();
    auto mine = firstWork();
    // get() waits for the other counter and rethrows an exception from its work in the calling
    // thread.
    return std::pair(mine, other.get());
}

// The connection a test breaks: the office ends the server process of the
// counter's connection just before the counter runs a statement beginning
// with `at`.
struct ConnectionBreak {
    Database* office = nullptr;
    qint64 process = 0;
    // Compared with the beginning of the statement, case included. Empty means that no break is
    // pending.
    QString at;
};
// Global because the observer function receives nothing but the phase and the statement.
ConnectionBreak pendingBreak;

void BreakConnection(StatementPhase phase, const QString& sql)
{
    if (phase != StatementPhase::Before || pendingBreak.at.isEmpty() || !sql.startsWith(pendingBreak.at))
        return;
    // Cleared first, so that one setting breaks one connection: the settlement repeated afterwards
    // runs the same statement and has to get through. The test also reads the empty text as proof
    // that the statement was reached.
    pendingBreak.at.clear();
    EndServerProcess(*pendingBreak.office, pendingBreak.process);
}

class TwoCounters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once, so first and second stay null and the test body is not
        // run.
        if (!OnTestServer())
            GTEST_SKIP() << "counters share a database only on a server";
        GoodsFixture shampoo;
        shampoo.code = kShampoo.number;
        shampoo.name = kShampoo.name;
        shampoo.price = 12.5;
        shampoo.stock = 1000;
        AddGoods(office(), shampoo);
        first = std::make_unique<Counter>(folder.path());
        second = std::make_unique<Counter>(folder.path());
    }

    // The database as the back office reads it, on a third connection.
    Database& office() { return folder.db(); }
    void AddMember(const QString& card, double balance)
    {
        CardFixture fixture { card };
        fixture.balance = balance;
        AddCard(office(), fixture);
    }
    // The card's balance | its consumptions | what they took from the card | the pieces they booked.
    QString Booked(const QString& card)
    {
        // The sums are null for a card without rows, and coalesce turns that into 0. A member with
        // 100 and no consumption thus reads "100|0|0|0". The card number is put in for all places
        // marked %1.
        return RowsText(office(),
            QStringLiteral("select [卡内余额],(select count(*) from [会员消费] where [会员卡号]='%1'),"
                           "(select coalesce(sum([储值卡]),0) from [会员消费] where [会员卡号]='%1'),"
                           "(select coalesce(sum([数量]),0) from [消费商品] where [会员卡号]='%1') "
                           "from [会员信息] where [会员卡号]='%1'")
                .arg(card));
    }

    // Declared before the counters and so destroyed after them: their connections are closed
    // before the folder and its own connection go.
    ProgramFolder folder;
    YesAtEveryCounter prompter;
    std::unique_ptr<Counter> first;
    std::unique_ptr<Counter> second;
};

} // namespace

TEST_F(TwoCounters, ChargesOfOneMemberAtTheSameMomentBothLandOrOnlyTheOneTheBalanceCovers)
{
    struct Case {
        double balance;
        int firstPieces;
        int secondPieces;
        int settled;
        // What Booked returns afterwards. In the first case 2 and 4 pieces cost 25 and 50, leaving
        // 25 of the 100, with two consumptions, 75 taken and 6 pieces.
        const char* booked;
    } cases[] = {
        { 100, 2, 4, 2, "25|2|75|6" }, // 100 − 25 − 50
        { 60, 4, 4, 1, "10|1|50|4" }, // 60 covers one bill of 50
        { 50, 4, 4, 1, "0|1|50|4" }, // to the last yuan, never below
    };
    // Every case a few times over, so that the two settlements do overlap.
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            // Balance and round together make a new card each time, such as "1000" or "602", so
            // the bookings of earlier rounds do not count.
            const QString card = QStringLiteral("%1%2").arg(int(c.balance)).arg(round);
            SCOPED_TRACE(card.toStdString());
            AddMember(card, c.balance);
            first->OpenBillOf(card, c.firstPieces);
            second->OpenBillOf(card, c.secondPieces);
            const auto [mine, other] = AtOnce([&] { return first->Settle(); }, [&] { return second->Settle(); });
            EXPECT_EQ(int(mine.ok) + int(other.ok), c.settled);
            for (const Outcome& o : { mine, other })
                if (!o.ok) {
                    // Which counter loses is left open, but it must be refused for the short
                    // balance and not for a clash of the two saves.
                    EXPECT_EQ(o.message, kBalanceShort);
                }
            EXPECT_EQ(Booked(card), QString::fromUtf8(c.booked));
        }
}

TEST_F(TwoCounters, ConsumptionNumbersStayUniqueWhileBothCountersSettleBillAfterBill)
{
    AddMember(QStringLiteral("1001"), 10000);
    // Constant, which lets the lambda below use it without a capture.
    const int bills = 15;
    const auto settleBills = [](Counter& counter) {
        QStringList numbers;
        for (int n = 0; n < bills; ++n) {
            counter.OpenBillOf(QStringLiteral("1001"), 1);
            const Outcome settled = counter.Settle();
            // A failed settlement puts its message in place of the number, so the comparison below
            // fails and shows the reason.
            numbers << (settled.ok ? counter.result.consumptionNumber : settled.message);
        }
        return numbers;
    };
    const auto [mine, other] = AtOnce([&] { return settleBills(*first); }, [&] { return settleBills(*second); });
    // The set drops duplicates and sorts. Three padded digits make the text order that of the
    // numbers, so 30 bills must give exactly 001 to 030 after the prefix, without a gap.
    std::set<QString> distinct(mine.cbegin(), mine.cend());
    distinct.insert(other.cbegin(), other.cend());
    QStringList expected;
    for (int n = 1; n <= 2 * bills; ++n)
        expected << QStringLiteral("20261220%1").arg(n, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(QStringList(distinct.cbegin(), distinct.cend()), expected);
    EXPECT_EQ(RowsText(office(), QStringLiteral("select count(distinct [消费编号]) from [消费商品]")),
        QString::number(2 * bills));
    // 30 bills of 12.5 take 375 from the 10000.
    EXPECT_EQ(Booked(QStringLiteral("1001")), QStringLiteral("9625|30|375|30"));
}

// The same query gives a different answer on each connection, since the lines of an open bill
// belong to the connection that entered them. Settling at one counter must neither book nor remove
// the lines of the other: just one piece is booked, and the two pieces stay open.
TEST_F(TwoCounters, OneCountersOpenBillIsNeitherSeenNorBookedByTheOther)
{
    AddMember(QStringLiteral("1001"), 100);
    const QString openLines = QStringLiteral("select [商品编号],[数量] from [临时消费商品]");
    first->OpenBillOf(QStringLiteral("1001"), 2);
    EXPECT_EQ(RowsText(second->db(), openLines), QString());
    EXPECT_EQ(RowsText(office(), openLines), QString());

    second->OpenBillOf(QStringLiteral("1001"), 1);
    EXPECT_EQ(RowsText(first->db(), openLines), QStringLiteral("P01|2"));
    EXPECT_EQ(RowsText(second->db(), openLines), QStringLiteral("P01|1"));
    ASSERT_TRUE(second->Settle().ok);
    EXPECT_EQ(Booked(QStringLiteral("1001")), QStringLiteral("87.5|1|12.5|1"));
    EXPECT_EQ(RowsText(first->db(), openLines), QStringLiteral("P01|2"));
}

TEST_F(TwoCounters, AConnectionBrokenDuringASettlementSavesNothingAndTheNextSettlementConnectsAgain)
{
    struct Case {
        QString card;
        const char* at;
        QString message;
    } cases[] = {
        { QStringLiteral("2001"), "update [会员信息]", kServerLostMessage },
        // The commit itself: the server may or may not have saved it.
        { QStringLiteral("2002"), "COMMIT", kCommitInDoubtMessage },
    };
    first->db().SetStatementObserver(BreakConnection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        AddMember(c.card, 100);
        first->OpenBillOf(c.card, 2);
        // The process is looked up in each round, because the counter has a new connection after
        // the break before.
        pendingBreak = { &office(), ServerProcessOf(first->db()), QString::fromUtf8(c.at) };
        try {
            first->Settle();
            ADD_FAILURE() << "the settlement went through a broken connection";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_TRUE(pendingBreak.at.isEmpty());
        // The process ends before the statement is sent, so even in the COMMIT case nothing was
        // saved here, although the counter cannot know that and is told the outcome is in doubt.
        EXPECT_EQ(Booked(c.card), QStringLiteral("100|0|0|0"));
        EXPECT_EQ(RowsText(office(), QStringLiteral("select [数量] from [商品信息]")), QStringLiteral("1000"));

        // The open bill went with the connection; the counter enters it again on a new one.
        EXPECT_EQ(RowsText(first->db(), QStringLiteral("select count(*) from [临时消费商品]")), QStringLiteral("0"));
        first->OpenBillOf(c.card, 2);
        ASSERT_TRUE(first->Settle().ok);
        EXPECT_EQ(Booked(c.card), QStringLiteral("75|1|25|2"));
        // The repeated settlement took 2 of the 1000 pieces. The stock is put back for the check
        // in the next round.
        office().ExecStatement(QStringLiteral("update [商品信息] set [数量]=1000"));
    }
    first->db().SetStatementObserver(nullptr);
}

TEST_F(TwoCounters, ACounterHeldUpTooLongByAnotherSaveIsToldSoAndSettlesOnceItIsDone)
{
    AddMember(QStringLiteral("1001"), 100);
    first->OpenBillOf(QStringLiteral("1001"), 2);
    {
        // Runs no statement of its own: being open is enough to hold up the settlement. Both run
        // on this thread, so the settlement has to give up waiting by itself, or the test would
        // hang.
        Transaction otherSave(office());
        try {
            first->Settle();
            ADD_FAILURE() << "the settlement did not wait for the other save";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), kServerBusyMessage);
        }
        otherSave.Commit();
    }
    EXPECT_EQ(Booked(QStringLiteral("1001")), QStringLiteral("100|0|0|0"));
    // The bill stays open, and the counter's connection is ready for it.
    ASSERT_TRUE(first->Settle().ok);
    // Settled without entering the bill again, unlike after a broken connection, where the open
    // lines are lost.
    EXPECT_EQ(Booked(QStringLiteral("1001")), QStringLiteral("75|1|25|2"));
}

// The 30 on the card cover the bill of 25 without the recharge, so both must succeed in either
// order. If one save overwrote the other, the balance would read 5 or 130.
TEST_F(TwoCounters, ARechargeAndASettlementOfOneMemberAtTheSameMomentBothLand)
{
    for (int round = 0; round < 3; ++round) {
        const QString card = QStringLiteral("30%1").arg(round);
        SCOPED_TRACE(card.toStdString());
        AddMember(card, 30);
        first->OpenBillOf(card, 2);
        const auto [settled, recharged]
            = AtOnce([&] { return first->Settle(); }, [&] { return second->Recharge(card, QStringLiteral("100")); });
        EXPECT_TRUE(settled.ok) << settled.message.toStdString();
        EXPECT_TRUE(recharged.ok) << recharged.message.toStdString();
        EXPECT_EQ(Booked(card), QStringLiteral("105|1|25|2")); // 30 − 25 + 100
        EXPECT_EQ(RowsText(office(), QStringLiteral("select count(*) from [会员充值] where [会员卡号]='%1'").arg(card)),
            QStringLiteral("1"));
    }
}

TEST_F(TwoCounters, TwoExchangesOfOneMembersPointsAtTheSameMomentNeverSpendMoreThanTheCardHas)
{
    office().ExecStatement(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                          "values('L01','车用香水',10,200)"));
    const ExchangeGift perfume { QStringLiteral("L01"), QStringLiteral("车用香水"), 200 };
    for (int round = 0; round < 3; ++round) {
        const QString card = QStringLiteral("40%1").arg(round);
        SCOPED_TRACE(card.toStdString());
        CardFixture fixture { card };
        fixture.points = 300; // one perfume's worth
        AddCard(office(), fixture);
        // Both counters pick while the card still has all 300 points, so each pick is accepted
        // alone. The shortage can show up just at the commit, where one exchange leaves 100 and
        // the second would need 200.
        first->PickGift(card, perfume);
        second->PickGift(card, perfume);
        const auto [mine, other] = AtOnce([&] { return first->Exchange(); }, [&] { return second->Exchange(); });
        EXPECT_EQ(int(mine.ok) + int(other.ok), 1);
        for (const Outcome& o : { mine, other })
            if (!o.ok) {
                EXPECT_EQ(o.message, kNotEnoughPoints);
            }
        EXPECT_EQ(RowsText(office(),
                      QStringLiteral("select [会员积分],(select count(*) from [兑换商品记录] where [会员卡号]='%1') "
                                     "from [会员信息] where [会员卡号]='%1'")
                          .arg(card)),
            QStringLiteral("100|1"));
    }
    // Three rounds with one exchange each: 10 − 3. The refused exchanges must not take any stock.
    EXPECT_EQ(RowsText(office(), QStringLiteral("select [库存数量] from [兑换商品]")), QStringLiteral("7"));
}
