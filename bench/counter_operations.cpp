/*
 * Measures the two things a counter does most, adding a line by bar code and settling a bill of
 * ten lines, against the plain statements behind them. CounterSteps drives the program's side,
 * while the Step functions issue the matching SQL on the floor connection with fixed amounts.
 * Before a settlement a fresh bill is opened, and its number and expected rebate are kept in
 * variables that the floor side reads, so this preparation must come first. The member, code and
 * rebate helpers build on the numbering and the rebate scheme of the generated database.
 */
#include "counter_operations.h"

#include "counter_steps.h"
#include "floor.h"
#include "members/checkout_member.h"
#include "sales/booked_rows.h"
#include "sales/pricing.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/values.h"

namespace {

const QString kGoodsByBarcode = QStringLiteral(
    "select [商品编号],[商品名称],[预售单价],[所属类别],[最低折扣],[提成比例/金额],[提成类别] from [商品信息] where "
    "[商品条码]=:sptm order by [编号]");
// Takes the prices already worked out; the statement computes nothing itself.
const QString kInsertLine = QStringLiteral("insert into [临时消费商品] ([商品编号],[商品名称],[单价],[打折率],[数量],"
                                           "[折后单价],[合计金额]) values(:spbh,:spmc,:dj,:dzl,:sl,:zhdj,:hjje)");

} // namespace

// Loads the member as the checkout would hold it, but sets the status to 可用 whatever the row says,
// so a blocked card does not stop the benchmark.
CheckoutMember BenchMember(Database& db, const QString& card)
{
    const RowSet row = db.QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), card}});
    CheckoutMember member;
    member.cardNumber = card;
    member.name = TextOf(row.first(QStringLiteral("会员姓名")));
    member.schemeName = TextOf(row.first(QStringLiteral("优惠方式")));
    member.levelName = TextOf(row.first(QStringLiteral("会员卡等级")));
    member.status = QStringLiteral("可用");
    member.balance = Money::fromDouble(row.first(QStringLiteral("卡内余额")).toDouble());
    member.accumulated = Money::fromDouble(row.first(QStringLiteral("累计消费")).toDouble());
    member.points = row.first(QStringLiteral("会员积分")).toLongLong();
    return member;
}

// Must give the same number as the generator's goods rows: goods 3 has 6900000000003. Otherwise
// the scan would find nothing.
QString BenchBarcode(int goods)
{
    return QString::number(6900000000000LL + goods);
}

// Pads to five digits like the generator, so 3 becomes SP00003.
QString BenchGoodsCode(int goods)
{
    return QStringLiteral("SP%1").arg(goods, 5, 10, QLatin1Char('0'));
}

QVariantList BenchGoodsCodes(const QList<int>& goods)
{
    QVariantList codes;
    for (int g : goods)
        codes << BenchGoodsCode(g);
    return codes;
}

// The reads a settlement needs before it books anything: the pending lines, the points settings
// and the member's scheme.
void StepBookingReads(FloorConnection& floor, const QString& schemeName)
{
    // The left join keeps a line whose goods row is gone, with 在册 as NULL. The subselect takes the
    // first points entry by number, so several entries for one goods cannot double the line.
    floor.Step(QStringLiteral(
        "select t.[编号],t.[商品编号],t.[商品名称],t.[单价],t.[打折率],t.[数量],t.[合计金额],g.[商品编号] as [在册],"
        "g.[所属类别],(select p.[所得积分] from [积分商品] p where p.[商品编号]=t.[商品编号] order by p.[编号] limit 1)"
        " as [每件积分] from [临时消费商品] t left join [商品信息] g on g.[商品编号]=t.[商品编号] order by t.[编号]"));
    floor.Step(QStringLiteral("select * from [积分设置]"));
    floor.Step(QStringLiteral("select [优惠编号],[累计消费],[转换现金] from [优惠方式] where [优惠名称]=:yhmc"),
               {{QStringLiteral("yhmc"), schemeName}});
}

// sign is 1 for a sale and -1 for a return. A sale lowers the stock by 1 and books quantity 1 at
// 20.5; a return raises the stock by 1 and books -1 at -20.5.
void StepBookedLines(FloorConnection& floor, const QString& number, const QString& card, const QDateTime& at,
                     const QList<int>& goods, int sign)
{
    for (int g : goods) {
        floor.Step(QStringLiteral("update [商品信息] set [数量]=[数量]+:sl where [商品编号]=:spbh"),
                   {{QStringLiteral("sl"), -sign * 1.0}, {QStringLiteral("spbh"), BenchGoodsCode(g)}});
        // The amount hjje fills two columns, before and after discount, since the discount rate is
        // fixed at 1.
        floor.Step(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],"
                                  "[消费日期],[商品编号],[商品名称],[单价],[数量],[合计金额],[折扣率],[折后金额],"
                                  "[所得积分],[操作员],[标记编号],[所属类别]) values(:xfbh,:hykh,'张三','不优惠',"
                                  "'普通会员',:xfrq,:spbh,'商品',20.5,:sl,:hjje,1,:hjje,0,'超级用户',1,'机油')"),
                   {{QStringLiteral("xfbh"), number}, {QStringLiteral("hykh"), card}, {QStringLiteral("xfrq"), at},
                    {QStringLiteral("spbh"), BenchGoodsCode(g)}, {QStringLiteral("sl"), sign * 1.0},
                    {QStringLiteral("hjje"), sign * 20.5}});
    }
}

// Works out the rebate the program is expected to book for this amount. It depends on the
// consumption accumulated so far, so it has to be called before the bill is settled.
Money BenchRebate(Database& db, const QString& card, Money amount)
{
    const std::optional<StoredCard> stored = ReadCard(db, card);
    // An unknown card earns nothing.
    if (!stored)
        return Money();
    const std::optional<SchemeRebate> scheme = SchemeRebateOf(db, stored->schemeName);
    // ReturnRebate is handed a positive amount, so the sign is turned on the way in and again on
    // the way out.
    return amount < Money() ? -ReturnRebate(scheme, stored->accumulated, -amount)
                            : ConsumptionRebate(scheme, stored->accumulated, amount);
}

void StepBookedRebate(FloorConnection& floor, const QString& number, Money rebate)
{
    // No row is written for a zero rebate, so the floor does not pay for an insert on bills that
    // complete no step.
    if (rebate != Money())
        floor.Step(QStringLiteral("insert into [消费返利] ([消费编号],[返利金额]) values(:xfbh,:flje)"),
                   {{QStringLiteral("xfbh"), number}, {QStringLiteral("flje"), rebate.toDouble()}});
}

QList<Figure> RunCounterOperations(TglossdeskDMForm& dm, FloorConnection& floor, const QString& card, int repeat)
{
    Database& db = dm.mainADOC;
    QList<Figure> figures;
    CounterSteps steps(dm, card);
    // A bill must be open before lines can be added, so this precedes the first figure.
    steps.StartBill();
    // Reads just the one line by its key, in the shape the bill's grid shows it.
    const QString lineRefresh
        = QStringLiteral("select * from (%1) where [编号]=:refreshkey").arg(dm.ADODS_tmpxfsp.statement());

    // A scan: the goods found by its bar code, the line added and shown in the bill's grid.
    Figure scan = Compare(
        QStringLiteral("counter: add a line by bar code, shown in the bill"), [&] { steps.AddLine(3); },
        [&] {
            // Uses goods 3, the same as the program's side, so both look up and insert the same
            // article.
            floor.Step(kGoodsByBarcode, {{QStringLiteral("sptm"), BenchBarcode(3)}});
            floor.Step(kInsertLine, {{QStringLiteral("spbh"), BenchGoodsCode(3)}, {QStringLiteral("spmc"), QStringLiteral("商品")},
                                     {QStringLiteral("dj"), 20.5}, {QStringLiteral("dzl"), 1.0}, {QStringLiteral("sl"), 1.0},
                                     {QStringLiteral("zhdj"), 20.5}, {QStringLiteral("hjje"), 20.5}});
            floor.Step(lineRefresh, {{QStringLiteral("refreshkey"), db.LastInsertId()}});
        },
        repeat);
    scan.note = QStringLiteral("%1 goods").arg(db.QueryRows(QStringLiteral("select count(*) from [商品信息]")).value(0, 0).toInt());
    figures << scan;

    // A bill of ten lines, freshly opened before each run, settled in cash;
    // the member page's and goods page's rows of the member and the goods
    // read again, as after every settlement.
    View& members = dm.ADODS_hyxx;
    View& goods = dm.ADODS_spxx;
    // Shared between the lambdas by reference: the preparation step sets number and rebate, and
    // the floor side books with them.
    QString number;
    Money rebate;
    // A refused settlement is counted, not raised, and shows up in the note. Its timing would
    // otherwise pass for a real one.
    int refused = 0;
    const Params byCard{{QStringLiteral("hykh"), card}};
    const QString card4 = QStringLiteral("select [卡内余额],[积分余额],[累计消费],[会员积分] from [会员信息] where [会员卡号]=:hykh");
    Figure settle = Compare(
        QStringLiteral("counter: settle a bill of 10 lines, member and goods rows refreshed"),
        [&] {
            if (!steps.Settle())
                ++refused;
        },
        [&] {
            const QString day = steps.bill().date.toString(QStringLiteral("yyyyMMdd"));
            const QDateTime now = CurrentSession().now();
            floor.Step(QStringLiteral("select count(*) as [行数] from [临时消费商品]"));
            // The card is read here and once more after BEGIN IMMEDIATE. Only the second read is
            // covered by the write lock, so no other connection can change the values between it
            // and the update.
            floor.Step(card4, byCard);
            floor.Step(QStringLiteral("select * from [积分设置]"));
            floor.Step(QStringLiteral("BEGIN IMMEDIATE"));
            floor.Step(card4, byCard);
            // The upper bound ends in a colon, the character after 9, so the range holds exactly
            // the numbers that begin with this day followed by digits.
            floor.Step(QStringLiteral("select max(cast(substr([消费编号],9) as integer)) as [序号] from [会员消费] where "
                                      "[消费编号]>=:bh1 and [消费编号]<:bh2"),
                       {{QStringLiteral("bh1"), day}, {QStringLiteral("bh2"), day + QLatin1Char(':')}});
            StepBookingReads(floor, steps.member().schemeName);
            StepBookedLines(floor, number, card, now, CounterSteps::TenLineGoods(), 1);
            // 205 is ten lines at 20.5, and the 20 points are a tenth of it without the fraction.
            // Changing the line price or count means changing these literals too.
            floor.Step(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],"
                                      "[消费金额],[所得积分],[操作员],[消费备注],[收款方式],[结帐状态],[储值卡],[现金],"
                                      "[信用卡],[消费次数]) values(:xfbh,:hykh,'张三','普通会员',:xfrq,205,20,'超级用户','',"
                                      "'现金','已结帐',0,205,0,0)"),
                       {{QStringLiteral("xfbh"), number}, {QStringLiteral("hykh"), card}, {QStringLiteral("xfrq"), now}});
            StepBookedRebate(floor, number, rebate);
            // Copies the pending commissions in one statement, in the order they were entered;
            // with none pending it inserts nothing.
            floor.Step(QStringLiteral("insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],"
                                      "[数量],[消费金额],[提成类别],[标记编号]) select [员工姓名],[提成比例],:rq,:xfbh,:hykh,"
                                      "'张三',[数量],[消费金额],[提成类别],[标记编号] from [临时员工提成] order by rowid"),
                       {{QStringLiteral("rq"), now.date()}, {QStringLiteral("xfbh"), number}, {QStringLiteral("hykh"), card}});
            // The bill is paid in cash, so both balances are set to themselves. They stay in the
            // statement to give it the width of a real booking.
            floor.Step(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额],[累计消费]=[累计消费]+205,"
                                      "[会员积分]=[会员积分]+20,[积分余额]=[积分余额] where [会员卡号]=:hykh"),
                       byCard);
            // Read after the update, because the choice of level depends on the new points.
            floor.Step(QStringLiteral("select [会员卡等级],[自动升级] from [会员信息] where [会员卡号]=:hykh"), byCard);
            floor.Step(QStringLiteral("select * from [储值卡等级] order by [编号]"));
            floor.Step(QStringLiteral("COMMIT"));
            floor.Step(QStringLiteral("select * from [用户信息]"));
            // From here on the rows shown on the member and goods pages are read again, after the
            // commit, so they reflect the booked values.
            floor.Step(QStringLiteral("select * from (%1) where [会员卡号]=:refreshkey").arg(members.statement()),
                       {{QStringLiteral("refreshkey"), card}});
            StepRefresh(floor, goods, QStringLiteral("商品编号"), BenchGoodsCodes(CounterSteps::TenLineGoods()));
        },
        repeat, [&] {
            number = steps.StartTenLineBill();
            // Taken after the bill is opened and before it is settled: the previous run raised the
            // accumulated consumption, so the rebate can differ from run to run.
            rebate = BenchRebate(db, card, Money::fromDouble(205));
        });
    // States the size of the consumption table, as the timing is only comparable between databases
    // of like size. Refusals are mentioned only if there were any.
    settle.note = QStringLiteral("%1 consumption lines%2")
                      .arg(db.QueryRows(QStringLiteral("select count(*) from [消费商品]")).value(0, 0).toInt())
                      .arg(refused ? QStringLiteral(", %1 runs refused").arg(refused) : QString());
    figures << settle;
    return figures;
}
