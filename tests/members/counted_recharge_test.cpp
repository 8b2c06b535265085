/*
 * Checks counted recharges, in which a member pays for a number of uses of a service: first the
 * editing of the pending lines, then who may recharge, then the booking. Lines saved with
 * SaveCountedLine collect in the database, and CommitCountedRecharge books them into the member,
 * recharge and per-service tables once its callback agrees.
 */
#include "program_folder.h"
#include "rows_text.h"

#include "members/counted_recharge.h"
#include "members/member_records.h"
#include "store/session.h"

#include <gtest/gtest.h>

namespace {

// The member starts with 3 remaining uses, the base for the total checked after the booking.
void AddMember(Database& db, const char* card, const char* state = "可用")
{
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[当前状态],[剩余次数],"
                                    "[联系电话]) values(:hykh,'王五','普通会员',:dqzt,3,'139')"),
                     {{QStringLiteral("hykh"), QString::fromUtf8(card)}, {QStringLiteral("dqzt"), QString::fromUtf8(state)}});
}

// Takes the fields as typed text, so wrong input can be passed as well. The service name is fixed,
// which is why S1 and S2 both appear as 洗车 in the remarks.
CountedLineFields Line(const char* code, const char* uses, const char* amount)
{
    return {QString::fromUtf8(code), QStringLiteral("洗车"), QString::fromUtf8(uses), QString::fromUtf8(amount)};
}

QString Lines(Database& db)
{
    QStringList out;
    for (const CountedLine& l : ReadCountedLines(db))
        out << QStringLiteral("%1/%2/%3").arg(l.serviceCode).arg(l.uses).arg(l.amount.toGeneral());
    return out.join(QLatin1Char('|'));
}

} // namespace

TEST(CountedLines, AreAddedChangedAndDeletedByPosition)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ClearCountedLines(db);
    EXPECT_EQ(SaveCountedLine(db, Line("  ", "1", "1"), std::nullopt).message, QStringLiteral("服务项目不能为空！"));
    EXPECT_EQ(SaveCountedLine(db, Line("S1", "1x", "1"), std::nullopt).focus, kUsesField);
    EXPECT_EQ(SaveCountedLine(db, Line("S1", "1", "-1"), std::nullopt).focus, kLineAmountField);
    // The code is trimmed, empty uses count as 0 and a zero amount is accepted, so this is stored
    // as S1/0/0.
    ASSERT_TRUE(SaveCountedLine(db, Line(" S1 ", "", "0"), std::nullopt));
    ASSERT_TRUE(SaveCountedLine(db, Line("S2", "4", "40"), std::nullopt));
    // A second line for S1 is kept apart, not merged with the first.
    ASSERT_TRUE(SaveCountedLine(db, Line("S1", "2", "20"), std::nullopt));
    EXPECT_EQ(Lines(db), QStringLiteral("S1/0/0|S2/4/40|S1/2/20"));
    // Position 1, counted from 0, is S2. The change replaces uses and amount but keeps the service
    // code.
    ASSERT_TRUE(SaveCountedLine(db, Line("ignored", "7", "70.5"), 1));
    DeleteCountedLine(db, 0);
    EXPECT_EQ(Lines(db), QStringLiteral("S2/7/70.5|S1/2/20"));
}

TEST(CountedRecharge, OpensOnlyForAnActiveMemberOtherThanTheWalkInCard)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddMember(db, "8001");
    AddMember(db, "8002", "不可用");
    EXPECT_TRUE(CountedRechargeOpening(db, QStringLiteral("8001")));
    EXPECT_EQ(CountedRechargeOpening(db, kDefaultMemberCard).message, QStringLiteral("0000为系统默认的会员，不能续费！"));
    EXPECT_EQ(CountedRechargeOpening(db, QStringLiteral("8002")).message,
              QStringLiteral("该会员卡的状态是不可用，不能续费！"));
    const Outcome none = CountedRechargeOpening(db, QStringLiteral("8009"));
    // An unknown card is refused without a text to show.
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.message.isEmpty());
}

TEST(CountedRecharge, BooksEveryLineAndTheRemainingUsesInOneGo)
{
    ProgramFolder folder;
    Database& db = folder.db();
    AddMember(db, "8001");
    db.ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[交费金额],[可用次数],"
                                    "[交费日期]) values('8001','S1','洗车',100,1,'2026-01-01 00:00:00')"));
    ClearCountedLines(db);
    ASSERT_TRUE(SaveCountedLine(db, Line("S1", "5", "50"), std::nullopt));
    ASSERT_TRUE(SaveCountedLine(db, Line("S2", "2", "30"), std::nullopt));
    std::optional<CountedRecharge> booked;

    CurrentSession().Sms.rechargeNotice = true;
    // The notice by text message needs a login first, and its absence stops the booking although
    // the callback agrees.
    EXPECT_EQ(CommitCountedRecharge(db, QStringLiteral("8001"), [] { return true; }, booked).message,
              QStringLiteral("请先登录再发短信！"));
    CurrentSession().Sms.rechargeNotice = false;
    // A declined callback is no error: the outcome is ok, but booked stays empty and no recharge
    // row is written.
    ASSERT_TRUE(CommitCountedRecharge(db, QStringLiteral("8001"), [] { return false; }, booked));
    EXPECT_FALSE(booked);
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员充值]")).value(0, 0).toInt(), 0);

    ASSERT_TRUE(CommitCountedRecharge(db, QStringLiteral("8001"), [] { return true; }, booked));
    ASSERT_TRUE(booked);
    EXPECT_EQ(booked->totals.uses, 7);
    EXPECT_EQ(booked->totals.amount.toGeneral(), QStringLiteral("80"));
    // 3 uses at the start plus 5 and 2 make 10.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]='8001'")).value(0, 0).toInt(), 10);
    // S1 already had a row, so its uses grow from 1 to 6 while amount and time stay. S2 is new and
    // gets its own row.
    EXPECT_EQ(RowsText(db,
                  QStringLiteral("select [服务编号],[交费金额],[可用次数],[交费日期] from [会员计次充值] "
                                 "order by [服务编号]")),
        QStringLiteral("S1|100|6|2026-01-01 00:00:00\nS2|30|2|2026-12-20 10:30:00"));
    EXPECT_EQ(RowsText(db, QStringLiteral("select [会员卡等级],[备注] from [会员充值] order by rowid")),
        QStringLiteral("普通会员|计次交费，项目：洗车，次数：5\n普通会员|计次交费，项目：洗车，次数：2"));

    const ReportDocument receipt = CountedRechargeReceiptOf(db, *booked, QStringLiteral("超级用户"));
    // 64 + 12 = 76 mm for a receipt with two lines.
    EXPECT_NEAR(receipt.paper.sizeMm.height(), 64 + 6 * 2, 0.01);

    db.ExecStatement(QStringLiteral("delete from [会员信息] where [会员卡号]='8001'"));
    const int before = db.QueryRows(QStringLiteral("select count(*) from [会员充值]")).value(0, 0).toInt();
    // With the member deleted the commit is refused, and the unchanged count shows that no
    // recharge row was left behind.
    EXPECT_EQ(CommitCountedRecharge(db, QStringLiteral("8001"), [] { return true; }, booked).message, kMemberGoneMessage);
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员充值]")).value(0, 0).toInt(), before);
}
