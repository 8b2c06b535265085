/*
 * Measures two counter operations on one member, a counted consumption and a gift exchange,
 * against the bare SQL statements they come down to. It first writes its own service and gift
 * under BENCH codes and gives the member ample counts and points, so it changes the database it is
 * given. Each figure pairs the program's own call with a list of floor steps that mirrors it,
 * transaction included, and has a preparation step that sets up the pending line to be committed.
 * The floor statements are written out by hand and must follow any change in the operations they
 * stand for.
 */
#include "counted_exchange_bench.h"

#include "members/checkout_member.h"
#include "points/points_exchange.h"
#include "sales/counted_consumption.h"
#include "store/data_module.h"
#include "store/session.h"

namespace {

// Answers yes for any member, so opening a counted consumption does not wait for someone to type a
// password.
class NoPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// Binds the card under hykh, the parameter name shared by the statements below.
Params Card(const QString& card)
{
    return {{QStringLiteral("hykh"), card}};
}

} // namespace

QList<Figure> CountedAndExchangeFigures(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat)
{
    Database& db = dm.mainADOC;
    // The rows of an earlier run on the same database go first.
    db.ExecStatement(QStringLiteral("delete from [会员计次充值] where [服务编号]='BENCH-S'"));
    db.ExecStatement(QStringLiteral("delete from [兑换商品] where [商品编号]='BENCH-G'"));
    // Each run uses up one count or 10 points, so the amounts are set far above what the repeats
    // need; 10000000 points last for a million exchanges.
    db.ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=100000,[会员积分]=10000000,[当前状态]='可用' "
                                    "where [会员卡号]=:hykh"),
                     Card(card));
    db.ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[可用次数],[交费日期]) "
                                    "values(:hykh,'BENCH-S','精洗',100000,'2026-01-01 00:00:00')"),
                     Card(card));
    db.ExecStatement(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                    "values('BENCH-G','毛巾',100000,10)"));
    // Filled by hand instead of read back, so status and points have to match the update above.
    CheckoutMember member;
    member.cardNumber = card;
    member.name = QStringLiteral("会员");
    member.status = QStringLiteral("可用");
    member.points = 10000000;
    dm.ADODS_hyxx.Open();
    dm.ADOQ_jfhsp.Open(Card(card));
    // Rereads a single row through the view's own statement, so the floor pays for the same joins
    // and columns as the refresh in the program.
    const QString refresh =
        QStringLiteral("select * from (%1) where [会员卡号]=:refreshkey").arg(dm.ADODS_hyxx.statement());
    const QString day = CurrentSession().today().toString(QStringLiteral("yyyyMMdd"));
    // Covers all bill numbers of one day. The colon follows 9 in ASCII, so 20260105999 still lies
    // below 20260105: while the next day does not.
    const Params number{{QStringLiteral("bh1"), day}, {QStringLiteral("bh2"), day + QLatin1Char(':')}};
    const Params service{{QStringLiteral("hykh"), card}, {QStringLiteral("fwbh"), QStringLiteral("BENCH-S")}};

    QList<Figure> figures;
    NoPassword password;
    // Returns an empty answer to the commission request, so marking the service asks nobody.
    const auto noCommission = [](const CommissionRequest&) { return QString(); };
    Figure counted = Compare(QStringLiteral("counted consumption of one service committed, member row refreshed"),
        [&] {
            QString booked;
            SettleCountedConsumption(dm, member, {}, booked);
        },
        [&] {
            floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
            floor.Step(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]=:hykh"), Card(card));
            // The number proper begins after the eight date digits. The cast makes it compare as a
            // number, so 1000 ranks above 999.
            floor.Step(QStringLiteral("select max(cast(substr([消费编号],9) as integer)) from [会员消费] "
                                      "where [消费编号]>=:bh1 and [消费编号]<:bh2"), number);
            floor.Step(QStringLiteral("select * from [临时消费次数] order by [rowid]"));
            floor.Step(QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh"), service);
            floor.Step(QStringLiteral("select [所属类别] from [商品信息] where [商品编号]='BENCH-S'"));
            floor.Step(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[数量]) "
                                      "values('B',:hykh,'BENCH-S',1)"), Card(card));
            floor.Step(QStringLiteral("update [会员计次充值] set [可用次数]=[可用次数]-1 where [会员卡号]=:hykh and "
                                      "[服务编号]=:fwbh"), service);
            // The random tail gives repeated runs different bill numbers. Starting with a letter,
            // they sort outside the day's range and leave the maximum above untouched.
            floor.Step(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费次数]) values('B'||random(),:hykh,1)"),
                       Card(card));
            floor.Step(QStringLiteral("update [会员信息] set [剩余次数]=[剩余次数]-1 where [会员卡号]=:hykh"), Card(card));
            floor.Step(QStringLiteral("COMMIT"));
            // Comes after the commit, as the row shown must hold the new counts.
            floor.Step(refresh, {{QStringLiteral("refreshkey"), card}});
        },
        repeat,
        [&] {
            OpenCountedConsumption(db, member, password);
            // Picks the last service listed and marks it for one use. An empty list would give -1,
            // which is why the service is inserted beforehand.
            const int last = ReadCountedServices(db).size() - 1;
            MarkCountedService(db, last, true, QStringLiteral("1"), noCommission);
        });
    counted.note = QStringLiteral("one transaction");
    figures.append(counted);

    Figure exchange = Compare(QStringLiteral("exchange of one gift committed, records and member row refreshed"),
        [&] { CommitExchange(dm, member, CurrentSession().today()); },
        [&] {
            // The pending lines are read before the transaction begins, which keeps the write lock
            // shorter.
            floor.Step(QStringLiteral("select [商品编号],[商品名称],[数量],[兑换积分] from [临时兑换商品] order by [rowid]"));
            floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
            floor.Step(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]=:hykh"), Card(card));
            floor.Step(QStringLiteral("insert into [兑换商品记录] ([会员卡号],[商品编号],[兑换数量],[兑换分数]) "
                                      "values(:hykh,'BENCH-G',1,10)"), Card(card));
            floor.Step(QStringLiteral("update [兑换商品] set [库存数量]=[库存数量]-1 where [商品编号]='BENCH-G'"));
            floor.Step(QStringLiteral("update [会员信息] set [会员积分]=[会员积分]-10 where [会员卡号]=:hykh"), Card(card));
            floor.Step(QStringLiteral("COMMIT"));
            // Asks for the first page of exchange records only, with the view's own page size, so
            // the cost does not depend on how many exchanges the member has.
            Params page = Card(card);
            page.insert(QStringLiteral("pagerows"), dm.ADOQ_jfhsp.pageSize());
            page.insert(QStringLiteral("pagestart"), 0);
            floor.Step(dm.ADOQ_jfhsp.openStatement(), page);
            floor.Step(refresh, {{QStringLiteral("refreshkey"), card}});
        },
        repeat,
        [&] {
            OpenExchange(dm, member);
            // Code, name and points repeat the gift row inserted at the start; the quantity is
            // passed as text.
            AddExchangeLine(dm, {QStringLiteral("BENCH-G"), QStringLiteral("毛巾"), 10}, QStringLiteral("1"));
        });
    exchange.note = QStringLiteral("one transaction");
    figures.append(exchange);
    return figures;
}
