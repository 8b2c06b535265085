/*
 * Supplies writing operations on counted services and exchange gifts, and the rows they work on,
 * so that each operation can be run on a copy of a base database and judged by its effects.
 * Seeding has to come first, because the operations rely on the card holder's uses, the gift G05
 * and its exchange record. An operation loads the holder, goes through the program's own open, add
 * and commit steps in that order, and returns the first refusal it meets. The reader paired with
 * it then turns the tables involved into text for comparison.
 */
#include "counted_and_exchange.h"

#include "scripted_prompter.h"

#include "members/checkout_member.h"
#include "points/points_exchange.h"
#include "sales/commission.h"
#include "sales/counted_consumption.h"
#include "store/data_module.h"
#include "store/session.h"

namespace {

const QString kHolder = QStringLiteral("8001");

// Read from the database on each run, so the points and uses left are those of the copy at hand
// and not of an earlier run.
CheckoutMember Holder(Database& db)
{
    const RowSet row = db.QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), kHolder}});
    CheckoutMember member;
    member.cardNumber = kHolder;
    member.name = row.first(QStringLiteral("会员姓名")).toString();
    member.levelName = row.first(QStringLiteral("会员卡等级")).toString();
    member.schemeName = row.first(QStringLiteral("优惠方式")).toString();
    member.status = row.first(QStringLiteral("当前状态")).toString();
    member.points = row.first(QStringLiteral("会员积分")).toLongLong();
    member.usesLeft = row.first(QStringLiteral("剩余次数")).toLongLong();
    return member;
}

class NoPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// The rowid is assigned on insertion, so the record is found by its goods number; the seed writes
// one record for G05.
qint64 SeededRecord(Database& db)
{
    return db.QueryRows(QStringLiteral("select [rowid] from [兑换商品记录] where [商品编号]='G05'")).value(0, 0).toLongLong();
}

// An exchange touches the member's points, the gift's stock and the record, so all three are read:
// a half-finished one would show in one table and not in another. The fixed orders keep equal data
// equal as text.
const QStringList kExchangeRows = {
    QStringLiteral("select [会员卡号],[会员积分] from [会员信息] order by [会员卡号]"),
    QStringLiteral("select * from [兑换商品] order by [编号]"),
    QStringLiteral("select * from [兑换商品记录] order by rowid"),
};

} // namespace

// The numbers belong together: the member and the recharge row both have 6 uses, and the record's
// 2 pieces at 30 points make its 60. The operations draw on them, with 4 uses consumed and 3 of
// the 5 gifts exchanged, so change both sides together.
void SeedCountedAndExchangeRows(Database& db)
{
    db.ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=6 where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), kHolder}});
    db.ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数],[交费日期]) "
                                    "values(:hykh,'0001','洗车液',6,'2026-12-01 00:00:00')"),
                     {{QStringLiteral("hykh"), kHolder}});
    db.ExecStatement(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                    "values('G05','毛巾',5,30)"));
    db.ExecStatement(QStringLiteral("insert into [兑换商品记录] ([会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],"
                                    "[兑换数量],[兑换分数],[剩余积分]) values(:hykh,'张三','2026-12-01 00:00:00','G05',"
                                    "'毛巾',2,60,95)"),
                     {{QStringLiteral("hykh"), kHolder}});
}

QList<BookingOperation> CountedAndExchangeOperations()
{
    using Dm = TglossdeskDMForm;
    return {
        {QStringLiteral("计次消费（含员工提成）"),
         [](Dm& dm) {
             Database& db = dm.mainADOC;
             CheckoutMember member = Holder(db);
             NoPassword password;
             if (Outcome o = OpenCountedConsumption(db, member, password); !o)
                 return o;
             const int position = ReadCountedServices(db).size() - 1;
             // Plays the commission window for the line being marked: begins a split for the
             // request, gives 张三 a share of 2 and confirms it.
             const auto split = [&db](const CommissionRequest& request) {
                 LineCommission commission;
                 commission.Begin(db, request);
                 commission.AddShare(db, QStringLiteral("张三"), QStringLiteral("2"));
                 return commission.Confirm(db);
             };
             // Takes 4 of the seeded 6 uses, so the settled effect is a changed count of 2 and not
             // an emptied one.
             if (Outcome o = MarkCountedService(db, position, true, QStringLiteral("4"), split); !o)
                 return o;
             QString number;
             return SettleCountedConsumption(dm, member, QStringLiteral("计次"), number);
         },
         Rows({QStringLiteral("select [会员卡号],[剩余次数] from [会员信息] order by [会员卡号]"),
               QStringLiteral("select * from [会员计次充值] order by rowid"),
               QStringLiteral("select [商品编号],[数量] from [商品信息] order by [商品编号]"),
               QStringLiteral("select * from [会员消费] order by [消费编号]"),
               // A line's key is drawn afresh by every attempt: only that it is shared counts.
               QStringLiteral("select [消费编号],[会员卡号],[商品编号],[商品名称],[数量],[所属类别],[操作员],"
                              "[标记编号] in (select [标记编号] from [员工提成]) from [消费商品] order by rowid"),
               QStringLiteral("select [员工姓名],[提成比例],[日期],[消费编号],[数量],[消费金额],[提成类别] "
                              "from [员工提成] order by rowid")})},
        {QStringLiteral("积分兑换（两件礼品）"),
         [](Dm& dm) {
             CheckoutMember member = Holder(dm.mainADOC);
             // Not passed to anything, so it has to stay in scope until the exchange is committed.
             ScriptedPrompter yes;
             if (Outcome o = OpenExchange(dm, member); !o)
                 return o;
             // Three pieces at 30 points ask for 90 points and fit the seeded stock of 5.
             if (Outcome o = AddExchangeLine(dm, {QStringLiteral("G05"), QStringLiteral("毛巾"), 30}, QStringLiteral("3"));
                 !o)
                 return o;
             return CommitExchange(dm, member, CurrentSession().today());
         },
         Rows(kExchangeRows)},
        {QStringLiteral("修改兑换记录"),
         [](Dm& dm) {
             CheckoutMember member = Holder(dm.mainADOC);
             // The seeded record has 2 pieces, so 3 is a real change, worth one more piece or 30
             // points.
             return ChangeExchangeQuantity(dm, member, SeededRecord(dm.mainADOC), QStringLiteral("3"));
         },
         Rows(kExchangeRows)},
        {QStringLiteral("删除兑换记录"),
         [](Dm& dm) {
             CheckoutMember member = Holder(dm.mainADOC);
             ScriptedPrompter yes;
             return DeleteExchangeRecord(dm, member, SeededRecord(dm.mainADOC));
         },
         Rows(kExchangeRows)},
    };
}
