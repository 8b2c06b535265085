/*
 * Exercises exchanging a member's points for gifts against a database in a program folder. The
 * path runs from OpenExchange, which checks the member, through AddExchangeLine, which collects
 * lines in a work table, to CommitExchange, which takes the points, lowers the gift stock and
 * writes one record per line. Records can then be corrected or deleted, which moves points and
 * stock the other way. Results are checked twice: in the tables through State() and in the member
 * object that the calls update.
 */
#include "core_fixtures.h"
#include "program_folder.h"
#include "scripted_prompter.h"

#include "members/checkout_member.h"
#include "points/points_exchange.h"
#include "store/session.h"

#include <gtest/gtest.h>

namespace {

// State() repeats this number as a literal in its query, so the two must change together.
const QString kCard = QStringLiteral("1001");

class PointsExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        CardFixture card{kCard};
        card.points = 500;
        AddCard(db(), card);
        AddGift("L01", "车用香水", 2, 200);
        AddGift("L02", "雨刷", 10, 50);
        member.cardNumber = kCard;
        member.name = QStringLiteral("张三");
        member.status = QStringLiteral("可用");
        // Must equal the points stored on the card above. The two are kept apart so that a test
        // can let the stored value move on while this one stays behind.
        member.points = 500;
    }

    Database& db() { return folder.db(); }

    void AddGift(const char* code, const char* name, int stock, int points)
    {
        db().ExecStatement(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                          "values(:c,:n,:s,:p)"),
                           {{QStringLiteral("c"), QString::fromUtf8(code)},
                            {QStringLiteral("n"), QString::fromUtf8(name)},
                            {QStringLiteral("s"), stock},
                            {QStringLiteral("p"), points}});
    }

    // The points are the caller's and are not looked up, so a test can offer a gift at another
    // price or with a code that is not on file.
    ExchangeGift Gift(const char* code, const char* name, qint64 points)
    {
        return {QString::fromUtf8(code), QString::fromUtf8(name), points};
    }

    // Member's points # stock per gift # exchange records, in that order. Record rows follow
    // rowid, so they stand in the order they were written.
    QString State()
    {
        return RowsText(db(), QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]='1001'")) + u'#' +
               RowsText(db(), QStringLiteral("select [商品编号],[库存数量] from [兑换商品] order by [编号]")) + u'#' +
               RowsText(db(), QStringLiteral("select [商品编号],[兑换数量],[兑换分数],[剩余积分] from [兑换商品记录] "
                                             "order by [rowid]"));
    }

    // Reopens the member's record query before reading, so a position refers to the records as
    // they are now; after a deletion, position 0 is the next record.
    qint64 RecordKey(int position)
    {
        folder.dm().ADOQ_jfhsp.Open({{QStringLiteral("hykh"), kCard}});
        return folder.dm().ADOQ_jfhsp.value(position, kExchangeRecordKey).toLongLong();
    }

    // Two pieces of perfume and two wipers: exactly the member's 500 points.
    void ExchangeAllPoints()
    {
        ASSERT_TRUE(OpenExchange(folder.dm(), member).ok);
        ASSERT_TRUE(AddExchangeLine(folder.dm(), Gift("L01", "车用香水", 200), QStringLiteral("2")).ok);
        ASSERT_TRUE(AddExchangeLine(folder.dm(), Gift("L02", "雨刷", 50), QStringLiteral("2")).ok);
        // 2 × 200 + 2 × 50 = 500, so the commit sits exactly on the limit.
        ASSERT_EQ(SelectedExchangePoints(folder.dm()), 500);
        ASSERT_TRUE(CommitExchange(folder.dm(), member, QDate(2026, 12, 20)).ok);
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    CheckoutMember member;
};

} // namespace

TEST_F(PointsExchange, SpendsExactlyThePointsAndLowersTheGiftStock)
{
    ExchangeAllPoints();
    // The remaining points run down line by line: 500 - 400 = 100, then 100 - 100 = 0.
    EXPECT_EQ(State(), QStringLiteral("0#L01|0\nL02|8#L01|2|400|100\nL02|2|100|0"));
    EXPECT_EQ(member.points, 0);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("确定要兑换商品吗？")});
}

TEST_F(PointsExchange, RefusesBadQuantitiesSameNamesAndMissingPoints)
{
    ASSERT_TRUE(OpenExchange(folder.dm(), member).ok);
    // Only a plain whole number above zero passes: signs, fractions, exponents and a value too big
    // for 32 bits are refused, with the focus sent to the quantity.
    for (const char* typed : {"", "0", "abc", "1e5", "-1", "2.5", "99999999999"}) {
        const Outcome o = AddExchangeLine(folder.dm(), Gift("L01", "车用香水", 200), QString::fromUtf8(typed));
        EXPECT_FALSE(o.ok) << typed;
        EXPECT_EQ(o.focus, kExchangeQuantityField) << typed;
    }
    EXPECT_EQ(SelectedExchangePoints(folder.dm()), 0);

    ASSERT_TRUE(AddExchangeLine(folder.dm(), Gift("L01", "车用香水", 200), QStringLiteral("3")).ok);
    // Another gift of the same name is refused, whatever its code.
    EXPECT_EQ(AddExchangeLine(folder.dm(), Gift("L09", "车用香水", 1), QStringLiteral("1")).message,
              QStringLiteral("该商品已存在已选商品列表中！"));
    const QString before = State();
    // 3 × 200 = 600 against 500 points. Adding the line was allowed; the limit is enforced at the
    // commit.
    EXPECT_EQ(CommitExchange(folder.dm(), member, QDate(2026, 12, 20)).message, kNotEnoughPoints);

    // The page showed more points than the card holds now (spent at another counter): the stored points decide.
    DeleteExchangeLine(folder.dm(), 0);
    ASSERT_TRUE(AddExchangeLine(folder.dm(), Gift("L01", "车用香水", 200), QStringLiteral("2")).ok);
    // One point short of the 400 needed, while the member object still says 500.
    db().ExecStatement(QStringLiteral("update [会员信息] set [会员积分]=399"));
    EXPECT_EQ(CommitExchange(folder.dm(), member, QDate(2026, 12, 20)).message, kNotEnoughPoints);
    // The first three characters of the earlier state are "500"; everything after them must be
    // unchanged.
    EXPECT_EQ(State(), QStringLiteral("399") + before.mid(3));

    member.status = QStringLiteral("挂失");
    EXPECT_EQ(OpenExchange(folder.dm(), member).message, QStringLiteral("该会员卡不可用，不能兑换商品！"));
    EXPECT_EQ(OpenExchange(folder.dm(), CheckoutMember{}).message, QStringLiteral("不能兑换商品，请首先选择会员！"));
}

TEST_F(PointsExchange, ACorrectionChargesOrGivesBackTheDifference)
{
    // Three pieces for 25 points: 8 per piece.
    ASSERT_TRUE(OpenExchange(folder.dm(), member).ok);
    // Entered at 0 points because the total is set in the work table next: 25 is not a multiple of
    // 3, so no whole price per piece could give it.
    ASSERT_TRUE(AddExchangeLine(folder.dm(), Gift("L02", "雨刷", 0), QStringLiteral("3")).ok);
    db().ExecStatement(QStringLiteral("update [临时兑换商品] set [兑换积分]=25"));
    ASSERT_TRUE(CommitExchange(folder.dm(), member, QDate(2026, 12, 20)).ok);
    ASSERT_EQ(State(), QStringLiteral("475#L01|2\nL02|7#L02|3|25|475"));

    ASSERT_TRUE(ChangeExchangeQuantity(folder.dm(), member, RecordKey(0), QStringLiteral("2")).ok);
    // 25 ÷ 3 is cut to 8 a piece, so two pieces cost 16. The member gets 25 - 16 = 9 back, 475
    // becomes 484, and one wiper returns to stock.
    EXPECT_EQ(State(), QStringLiteral("484#L01|2\nL02|8#L02|2|16|484"));
    EXPECT_EQ(member.points, 484);

    const QString before = State();
    // 70 × 8 = 560, which is 544 more than the 16 already paid and above the 484 left.
    EXPECT_EQ(ChangeExchangeQuantity(folder.dm(), member, RecordKey(0), QStringLiteral("70")).message, kNotEnoughPoints);
    EXPECT_FALSE(ChangeExchangeQuantity(folder.dm(), member, RecordKey(0), QStringLiteral("0")).ok);
    EXPECT_FALSE(ChangeExchangeQuantity(folder.dm(), member, RecordKey(0), QStringLiteral("1e5")).ok);
    EXPECT_EQ(State(), before);
}

TEST_F(PointsExchange, ADeletedRecordGivesPointsAndStockBack)
{
    ExchangeAllPoints();
    // Declines one question; the deletion after it goes through without a new answer being
    // scripted.
    prompter.answers = {false};
    EXPECT_FALSE(DeleteExchangeRecord(folder.dm(), member, RecordKey(0)).ok);
    EXPECT_EQ(member.points, 0);

    ASSERT_TRUE(DeleteExchangeRecord(folder.dm(), member, RecordKey(0)).ok);
    EXPECT_EQ(State(), QStringLiteral("400#L01|2\nL02|8#L02|2|100|0"));
    EXPECT_EQ(member.points, 400);
    // RecordKey opened this query before the deletion, so a count of 1 means the deletion
    // refreshed it.
    EXPECT_EQ(folder.dm().ADOQ_jfhsp.rowCount(), 1) << "the member's records show the deletion";

    member.status = QStringLiteral("挂失");
    EXPECT_EQ(DeleteExchangeRecord(folder.dm(), member, RecordKey(0)).message, QStringLiteral("该会员卡不可用，不能删除商品！"));
}
