/*
 * Supplies the bookings that a test runs on a copy of one seeded database, and the seed they start
 * from. An operation pairs a name with a function that runs it on the opened data module and a
 * reader that turns the rows it touches into text, so that states before, during and after a run
 * compare as strings. SeedBaseRows has to fill the database first, because the operations refer to
 * its goods, members, bills and operator by fixed keys. The two sides share those keys as
 * constants, but several SQL texts repeat them as literals, so a changed key must be changed in
 * both places. IntegrityCheck reports on the database file itself.
 */
#include "booking_operations.h"
#include "counted_and_exchange.h"
#include "counter_returns.h"
#include "counter_sales.h"

#include "app/company_info.h"
#include "app/operators.h"
#include "app/permissions.h"
#include "goods/goods_catalogue.h"
#include "goods/goods_categories.h"
#include "goods/stock_movements.h"
#include "maintenance/clearing.h"
#include "members/card_levels.h"
#include "members/card_operations.h"
#include "members/counted_recharge.h"
#include "members/discount_schemes.h"
#include "members/member_records.h"
#include "members/recharge.h"
#include "points/exchange_gifts.h"
#include "points/points_settings.h"
#include "reminders/daily_reminders.h"
#include "reminders/event_reminders.h"
#include "reminders/reminder_settings.h"
#include "staff/employees.h"
#include "statistics/commission_statistics.h"
#include "statistics/member_chart.h"
#include "scripted_prompter.h"
#include "store/data_module.h"
#include "store/session.h"

namespace {

// The seeded goods code is also written out as '0001' in the bill lines of SeedOnAccountBill and
// SeedPaidBill.
const QString kSeedGoods = QStringLiteral("0001");
const QString kSeedOperator = QStringLiteral("收银员");

// The key of the row that the seed made, found by a column's value.
qint64 KeyOf(Database& db, const QString& table, const QString& column, const QString& value)
{
    // Table and column names can't be bound as parameters, so they are spliced into the text, and
    // only the value is bound. Without a match the result is -1, which callers pass on unchecked;
    // with several matches the first row returned wins, in no stated order.
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [编号] from [%1] where [%2]=:v").arg(table, column), { { QStringLiteral("v"), value } });
    return rows.isEmpty() ? -1 : rows.value(0, 0).toLongLong();
}

// Adapts calls that yield no outcome of their own to the type an operation returns. Anything the
// call inside body returns is dropped, so a failure shows only if it is thrown.
Outcome Done(const std::function<void()>& body)
{
    body();
    return Outcome::done();
}

// Apart from code, name and quantity the values are fixed. The sale price of 35.5 is the one the
// seeded bills are built on: one bottle is 35.5, two are 71. The category must be the one
// SeedBaseRows saves first.
GoodsEntry Goods(const QString& code, const QString& name, const QString& quantity)
{
    GoodsEntry entry;
    entry.category = QStringLiteral("洗护用品");
    entry.code = code;
    entry.name = name;
    entry.unit = QStringLiteral("瓶");
    entry.salePrice = QStringLiteral("35.5");
    entry.purchasePrice = QStringLiteral("20");
    entry.quantity = quantity;
    entry.lowestDiscount = QStringLiteral("0.8");
    entry.commission = QStringLiteral("2");
    return entry;
}

// Answers the confirmation that deletions, transfers and counted recharges ask for, so that they
// run unattended.
const auto kAlwaysYes = [] { return true; };

// This member is created through SaveMember, unlike 8001 and 8002, which are inserted as bare
// rows. It is the one that gets modified, deleted, buys counted uses and serves as recommender.
const QString kSeedMember = QStringLiteral("7001");

// The name is built from the card number, so 7001 becomes 会员7001. The birth date of 5 March
// matters to the reminder operations, whose fixed dates in March 2027 are chosen around it.
MemberFields Member(const QString& card, const QString& deposit, const QString& recommender)
{
    MemberFields fields;
    fields.cardNumber = card;
    fields.name = QStringLiteral("会员") + card;
    fields.level = QStringLiteral("普通会员");
    fields.scheme = QStringLiteral("不优惠");
    fields.points = QStringLiteral("0");
    fields.deposit = deposit;
    fields.birthDate = QStringLiteral("1980-03-05");
    fields.recommender = recommender;
    return fields;
}

// Everything a member's operations write, for the member and its recommender.
const QStringList kMemberRows = {
    QStringLiteral("select * from [会员信息] order by [会员卡号]"),
    QStringLiteral("select * from [会员充值] order by rowid"),
    QStringLiteral("select * from [会员计次充值] order by rowid"),
    QStringLiteral("select * from [事件提醒] order by [编号]"),
    QStringLiteral("select * from [到期提醒] order by [编号]"),
};

// The card numbers of the seeded members: one with points, a level that
// follows them and a history in every table that moves with a card change,
// and one that a transfer goes to.
const QString kSeedCardHolder = QStringLiteral("8001");
// Starts with a balance of 5 against the card holder's 80, so the two sides of a transfer are easy
// to tell apart.
const QString kSeedTransferTarget = QStringLiteral("8002");
// Together with 会员信息 these nine make up the ten tables of a card change. SeedMemberRows puts a row
// into each and CardNumbersOfEveryTable reads each, so a table added here is seeded and checked at
// once.
const char* const kCardHistoryTables[] = { "到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费", "事件提醒",
    "消费商品", "员工提成", "挂帐单" };

// One select per table, the member table first. A table that a card change had not reached would
// still show 8001 in its own section of the text, while the others show 9001.
QStringList CardNumbersOfEveryTable()
{
    QStringList selects { QStringLiteral("select [会员卡号] from [会员信息] order by [会员卡号]") };
    for (const char* table : kCardHistoryTables)
        selects << QStringLiteral("select [会员卡号] from [%1] order by rowid").arg(QString::fromUtf8(table));
    // Ordering by rowid keeps the lines in place when the card number itself changes, which
    // ordering by that number would not.
    return selects;
}

// Adds the card holder and the transfer target directly, then a minimal history for the holder.
// The points settings it writes replace those in force while SeedBaseRows saved member 7001.
void SeedMemberRows(Database& db)
{
    // Points are earned at recharge, so that a recharge moves the member into 金卡 (101..500).
    db.ExecStatement(QStringLiteral("update [积分设置] set [启用积分]=1,[积分规则]=0,[消费积分]=10"));
    // Both members start with 95 points, six short of the 金卡 band that begins at 101, and with
    // automatic upgrade on, so that earning a few points can change the level.
    const QString insert = QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[卡内余额],"
                                          "[累计消费],[会员积分],[当前状态],[会员密码],[自动升级]) "
                                          "values(:hykh,:hyxm,'不优惠','普通会员',:knye,0,95,'可用','',1)");
    db.ExecStatement(insert,
        { { QStringLiteral("hykh"), kSeedCardHolder }, { QStringLiteral("hyxm"), QStringLiteral("张三") },
            { QStringLiteral("knye"), 80 } });
    db.ExecStatement(insert,
        { { QStringLiteral("hykh"), kSeedTransferTarget }, { QStringLiteral("hyxm"), QStringLiteral("李四") },
            { QStringLiteral("knye"), 5 } });
    // The rows carry little more than the card number, which is enough to see whether a card
    // change moves them. They also turn up in other readers that select whole tables.
    for (const char* table : kCardHistoryTables) {
        const QString name = QString::fromUtf8(table);
        // A consumption's number is its key.
        const QString key = name == QStringLiteral("会员消费") ? QStringLiteral("[消费编号],") : QString();
        // For 会员消费 the text becomes ([消费编号],[会员卡号]) values(:hykh,:hykh), so the bill number is
        // 8001 as well; for the other tables it is ([会员卡号]) values(:hykh). The single binding
        // serves both forms.
        db.ExecStatement(QStringLiteral("insert into [%1] (%2[会员卡号]) values(%3:hykh)")
                             .arg(name, key, key.isEmpty() ? QString() : QStringLiteral(":hykh,")),
            { { QStringLiteral("hykh"), kSeedCardHolder } });
    }
}

// The statistics' scratch tables: commission rows of one day for two
// employees, and what an earlier computation left in the tables.
const QString kStatisticsDay = QStringLiteral("2026-12-20");

// Three commission rows fall on the one day the statistics cover: two of different kinds for the
// first employee, one for the second. That gives the summary more than one employee to group and
// the detail rows to leave out.
void SeedStatisticsRows(Database& db)
{
    // The date is written into the text and has to stay equal to kStatisticsDay, or the
    // computations would find none of these rows. The commission of the paid bill is dated a day
    // earlier and so lies outside the range.
    const QString commission = QStringLiteral(
        "insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],[消费金额],[提成类别],"
        "[标记编号]) values(:ygxm,:tcbl,'2026-12-20 00:00:00','B1','8001','张三',:sl,:xfje,:tclb,0)");
    db.ExecStatement(commission, { { QStringLiteral("ygxm"), QStringLiteral("张三") }, { QStringLiteral("tcbl"), 10 },
                                     { QStringLiteral("sl"), 2 }, { QStringLiteral("xfje"), 80 }, { QStringLiteral("tclb"), 1 } });
    db.ExecStatement(commission, { { QStringLiteral("ygxm"), QStringLiteral("张三") }, { QStringLiteral("tcbl"), 5 },
                                     { QStringLiteral("sl"), 3 }, { QStringLiteral("xfje"), 30 }, { QStringLiteral("tclb"), 2 } });
    db.ExecStatement(commission, { { QStringLiteral("ygxm"), QStringLiteral("李四") }, { QStringLiteral("tcbl"), 10 },
                                     { QStringLiteral("sl"), 1 }, { QStringLiteral("xfje"), 50 }, { QStringLiteral("tclb"), 1 } });
    // The leftovers make emptying visible: after a complete computation they are gone, after one
    // that was rolled back they are there again. The inserts without a column list must give a
    // value for every column, so they break when a column is added to those tables.
    db.ExecScript(QStringLiteral("insert into [员工提成汇总] values('上次',1,1);"
                                 "insert into [员工提成明细] ([会员卡号],[消费项目]) values('上次','上次');"
                                 "insert into [出生日期统计] values('1900',9)"));
}

// The rows of the tables the clearings empty.
QStringList HistoryTableCounts()
{
    // Counts are enough here, since a clearing empties whole tables. One that stopped halfway
    // shows as zeros for some tables and the seeded counts for the rest.
    QStringList selects;
    for (const char* table :
        { "到期提醒", "兑换商品记录", "会员消费", "商品进退单", "事件提醒", "消费商品", "员工提成", "消费返利" })
        selects << QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table));
    return selects;
}

// The counter: an on-account bill of the card holder, booked as a
// settlement puts it on account, to be retrieved or deleted.
const QString kSeedOnAccountBill = QStringLiteral("20261219001");

// The bill number ties three rows together: the bill in state 挂单, its goods line of one bottle,
// and the entry in 挂帐单. Only these rows are written; stock, balance and points of the member stay
// as they were.
void SeedOnAccountBill(Database& db)
{
    // One set of bindings serves all three inserts, which keeps the bill and card numbers equal
    // across the tables.
    const Params bill{ { QStringLiteral("xfbh"), kSeedOnAccountBill }, { QStringLiteral("hykh"), kSeedCardHolder } };
    db.ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],"
                                    "[所得积分],[操作员],[收款方式],[结帐状态]) values(:xfbh,:hykh,'张三','普通会员',"
                                    "'2026-12-19 09:00:00',35.5,5,'收银员','现金','挂单')"),
        bill);
    db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[商品名称],[单价],[数量],[合计金额],"
                                    "[折扣率],[折后金额],[所得积分]) values(:xfbh,:hykh,'0001','洗车液',35.5,1,35.5,1,35.5,5)"),
        bill);
    db.ExecStatement(QStringLiteral("insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名]) "
                                    "values(:xfbh,'2026-12-19 09:00:00',35.5,:hykh,'张三')"),
        bill);
}

// Taking sales back: a bill of the card holder paid by card, two bottles
// with their commission, to be deleted.
const QString kSeedPaidBill = QStringLiteral("20261219002");

// The amounts agree with each other: two bottles at 35.5 make 71, and the bill records the same 71
// as paid from the card. The rows are inserted directly, so the holder's balance and the stock are
// not reduced by this sale.
void SeedPaidBill(Database& db)
{
    const Params bill{ { QStringLiteral("xfbh"), kSeedPaidBill }, { QStringLiteral("hykh"), kSeedCardHolder } };
    db.ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],"
                                    "[所得积分],[操作员],[收款方式],[结帐状态],[储值卡]) values(:xfbh,:hykh,'张三','普通会员',"
                                    "'2026-12-19 10:00:00',71,7,'收银员','储值卡','已结帐',71)"),
        bill);
    // The line number is set to 1 explicitly instead of being left to the database, because the
    // commission row below has to name it.
    db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品编号],[商品名称],[单价],[数量],[合计金额],"
                                    "[折扣率],[折后金额],[所得积分],[标记编号]) values(:xfbh,:hykh,'0001','洗车液',35.5,2,71,1,"
                                    "71,0,1)"),
        bill);
    // Mark number 1 and the bill number link this row to the goods line above; kCounterRows joins
    // on both, and a mismatch would leave the goods code empty. The employee and the card holder
    // happen to share a name, so the two name columns hold the same text.
    db.ExecStatement(QStringLiteral("insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],"
                                    "[消费金额],[提成类别],[标记编号]) values('张三',2,'2026-12-19 00:00:00',:xfbh,:hykh,'张三',"
                                    "2,35.5,1,1)"),
        bill);
}

// The card holder on a scheme that credits 5 yuan for every full 50 of
// consumption, so that a sale and a return to the card book a rebate; the
// paid bill of 71 from 0 booked one.
void SeedRebates(Database& db)
{
    // Scheme number 4 leaves 3 free for the operation that adds a scheme, next to the 2 that
    // SeedBaseRows saves. The update matches the holder by the literal '8001' and changes nothing,
    // without an error, if that row is not there yet.
    db.ExecScript(QStringLiteral(
        "insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],[优惠编号]) "
        "values('4','满五十返五','消费金额转现金',0,50,5,'',2);"
        "update [会员信息] set [优惠方式]='满五十返五' where [会员卡号]='8001'"));
    // One full 50 fits into 71, hence a single rebate of 5, filed under the paid bill's number so
    // that deleting the bill has a rebate to deal with.
    db.ExecStatement(QStringLiteral("insert into [消费返利] ([消费编号],[返利金额]) values(:xfbh,5)"),
        { { QStringLiteral("xfbh"), kSeedPaidBill } });
}

// Everything a sale at the counter may write. A bill line's number grows
// with every line ever added, also by a run that failed: the commission rows
// are read by the goods line they belong to, not by that number.
const QStringList kCounterRows = {
    QStringLiteral("select * from [会员消费] order by [消费编号]"),
    QStringLiteral("select [消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],[商品编号],[商品名称],[单价],"
                   "[数量],[合计金额],[折扣率],[折后金额],[所得积分],[操作员],[所属类别] from [消费商品] order by rowid"),
    QStringLiteral("select [商品编号],[数量] from [商品信息] order by [商品编号]"),
    QStringLiteral("select [会员卡号],[卡内余额],[累计消费],[会员积分],[积分余额],[会员卡等级] from [会员信息] order by [会员卡号]"),
    QStringLiteral("select t.[员工姓名],t.[提成比例],t.[日期],t.[消费编号],t.[会员卡号],t.[会员姓名],t.[数量],t.[消费金额],"
                   "t.[提成类别],g.[商品编号] from [员工提成] t left join [消费商品] g on g.[标记编号]=t.[标记编号] "
                   "and g.[消费编号]=t.[消费编号] order by t.rowid"),
    QStringLiteral("select * from [挂帐单] order by [编号]"),
    QStringLiteral("select * from [消费返利] order by [消费编号]"),
};

// Points at consumption, so that a sale earns them and moves the level.
void PointsAtConsumption(Database& db)
{
    // Replaces the rule 0 that SeedMemberRows set. It runs as part of an operation, but 积分设置 is
    // not among kCounterRows, so this change does not count as an effect when the sale or return
    // after it fails.
    db.ExecStatement(QStringLiteral("update [积分设置] set [积分规则]=1"));
}

} // namespace

// Each entry expects a fresh copy of the seeded database: one deletes goods 0001, for instance,
// and others sell it or take it back. Run one after another on the same copy, they would spoil
// each other's starting point.
const QList<BookingOperation>& BookingOperations()
{
    using Dm = TglossdeskDMForm;
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. The entries that CountedAndExchangeOperations supplies come after those listed
    // here.
    static const QList<BookingOperation> operations = QList<BookingOperation> {
        { QStringLiteral("添加商品（期初库存）"),
            [](Dm& dm) {
                // The opening quantity of 5 makes this a booking in two tables. Both selects
                // filter on 0002, so the movements of the seeded goods stay out of the comparison.
                return SaveGoods(
                    dm, GoodsMode::Add, Goods(QStringLiteral("0002"), QStringLiteral("镀膜剂"), QStringLiteral("5")));
            },
            Rows({ QStringLiteral("select * from [商品信息] where [商品编号]='0002'"),
                QStringLiteral("select [日期],[数量],[操作员] from [商品进退单] where [商品编号]='0002'") }) },
        { QStringLiteral("修改商品"),
            [](Dm& dm) {
                // No quantity is passed with the change; the reader takes the whole goods row, so
                // an altered stock would show as well.
                return SaveGoods(dm, GoodsMode::Modify, Goods(kSeedGoods, QStringLiteral("洗车液（大）"), {}));
            },
            Rows({ QStringLiteral("select * from [商品信息]") }) },
        { QStringLiteral("商品进货"),
            [](Dm& dm) {
                return BookStockMovement(dm, kSeedGoods, StockKind::In, QStringLiteral("3"), QStringLiteral("补货"));
            },
            Rows({ QStringLiteral("select [数量] from [商品信息]"), QStringLiteral("select * from [商品进退单]") }) },
        { QStringLiteral("商品退货"),
            [](Dm& dm) { return BookStockMovement(dm, kSeedGoods, StockKind::Return, QStringLiteral("2"), {}); },
            Rows({ QStringLiteral("select [数量] from [商品信息]"), QStringLiteral("select * from [商品进退单]") }) },
        { QStringLiteral("删除商品（含进退货记录）"), [](Dm& dm) { return Done([&] { DeleteGoods(dm, kSeedGoods); }); },
            Rows({ QStringLiteral("select * from [商品信息]"), QStringLiteral("select * from [商品进退单]") }) },
        { QStringLiteral("增加操作人员（含权限）"),
            [](Dm& dm) {
                // Only the name is read from 操作人员, while the rights are read whole. A new operator
                // without rights, or rights without the operator, is therefore a recognisable half
                // state.
                return AddOperator(dm.mainADOC, QStringLiteral("夜班"), QStringLiteral("12"), QStringLiteral("12"));
            },
            Rows({ QStringLiteral("select [操作人员] from [操作人员]"),
                QStringLiteral("select * from [工作人员操作权限]") }) },
        { QStringLiteral("删除操作人员（含权限）"),
            [](Dm& dm) { return Done([&] { DeleteOperator(dm.mainADOC, kSeedOperator); }); },
            Rows({ QStringLiteral("select [操作人员] from [操作人员]"),
                QStringLiteral("select * from [工作人员操作权限]") }) },
        { QStringLiteral("修改操作权限"),
            [](Dm& dm) {
                // SeedBaseRows switches this very right off, so switching it on is a change the
                // reader can see.
                return Done([&] { ToggleRight(dm.mainADOC, kSeedOperator, QStringLiteral("会员充值统计"), true); });
            },
            Rows({ QStringLiteral("select * from [工作人员操作权限]") }) },
        { QStringLiteral("修改密码"),
            [](Dm& dm) {
                // The first password has to be the one SeedBaseRows gives this operator.
                return ChangePassword(
                    dm.mainADOC, kSeedOperator, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"));
            },
            [](Database& db) {
                // Asks whether the new password opens the account instead of reading what is
                // stored. Any state in which it does not verify counts as old.
                return VerifyPassword(db, kSeedOperator, QStringLiteral("2")) ? QStringLiteral("new")
                                                                              : QStringLiteral("old");
            } },
        { QStringLiteral("增加会员卡等级"),
            [](Dm& dm) {
                // The points band 0 to 100 ends just below the seeded 金卡 band of 101 to 500, so
                // the two do not overlap.
                return SaveCardLevel(dm.mainADOC,
                    { QStringLiteral("03"), QStringLiteral("银卡"), QStringLiteral("0.9"), QStringLiteral("0.95"),
                        QStringLiteral("0"), QStringLiteral("100") },
                    {});
            },
            Rows({ QStringLiteral("select * from [储值卡等级]") }) },
        { QStringLiteral("删除会员卡等级"),
            [](Dm& dm) {
                // The key is looked up in the copy at run time, so the operation does not depend
                // on which number the seed's row was given.
                return DeleteCardLevel(dm.mainADOC,
                    KeyOf(dm.mainADOC, QStringLiteral("储值卡等级"), QStringLiteral("会员卡等级"),
                        QStringLiteral("金卡")),
                    kAlwaysYes);
            },
            Rows({ QStringLiteral("select * from [储值卡等级]") }) },
        { QStringLiteral("增加优惠方式"),
            [](Dm& dm) {
                // A scheme of this kind has no discount amount, so that field stays empty; the
                // thresholds are 500 of consumption and 20 of cash.
                return SaveDiscountScheme(dm.mainADOC,
                    { QStringLiteral("3"), QStringLiteral("消费返现"), SchemeKind::ConsumptionToCash, {},
                        QStringLiteral("500"), QStringLiteral("20") },
                    SchemeSave::Add);
            },
            Rows({ QStringLiteral("select * from [优惠方式]") }) },
        { QStringLiteral("删除优惠方式"),
            [](Dm& dm) { return DeleteDiscountScheme(dm.mainADOC, QStringLiteral("2"), kAlwaysYes); },
            Rows({ QStringLiteral("select * from [优惠方式]") }) },
        { QStringLiteral("保存积分设置"),
            [](Dm& dm) {
                return SavePointsSettings(dm.mainADOC,
                    { true, QStringLiteral("10"), true, QStringLiteral("50"), QStringLiteral("100"), 0, true });
            },
            Rows({ QStringLiteral("select * from [积分设置]") }) },
        { QStringLiteral("增加积分商品"),
            [](Dm& dm) {
                // The same goods are already listed with 5 points by the seed, so this run meets
                // an existing entry. Reading the whole table shows whether that entry changed or
                // another one joined it.
                return AddSpecialPointsGoods(
                    dm.mainADOC, { kSeedGoods, QStringLiteral("洗车液") }, QStringLiteral("7"));
            },
            Rows({ QStringLiteral("select * from [积分商品]") }) },
        { QStringLiteral("删除积分商品"),
            [](Dm& dm) {
                return Done([&] {
                    DeleteSpecialPointsGoods(dm.mainADOC,
                        KeyOf(dm.mainADOC, QStringLiteral("积分商品"), QStringLiteral("商品编号"), kSeedGoods));
                });
            },
            Rows({ QStringLiteral("select * from [积分商品]") }) },
        { QStringLiteral("增加兑换商品"),
            [](Dm& dm) {
                return SaveGift(dm, {},
                    { QStringLiteral("G02"), QStringLiteral("雨刷"), QStringLiteral("4"), QStringLiteral("300") });
            },
            Rows({ QStringLiteral("select * from [兑换商品]") }) },
        { QStringLiteral("删除兑换商品"),
            [](Dm& dm) {
                return Done([&] {
                    DeleteGift(dm,
                        KeyOf(dm.mainADOC, QStringLiteral("兑换商品"), QStringLiteral("商品编号"),
                            QStringLiteral("G01")));
                });
            },
            Rows({ QStringLiteral("select * from [兑换商品]") }) },
        { QStringLiteral("增加员工"),
            [](Dm& dm) {
                return SaveEmployee(
                    dm.mainADOC, { QStringLiteral("李四"), QStringLiteral("技师"), QStringLiteral("139"), {}, {} }, {});
            },
            Rows({ QStringLiteral("select * from [员工信息]") }) },
        { QStringLiteral("删除员工"),
            [](Dm& dm) {
                return Done([&] {
                    DeleteEmployee(dm.mainADOC,
                        KeyOf(dm.mainADOC, QStringLiteral("员工信息"), QStringLiteral("员工姓名"),
                            QStringLiteral("张三")),
                        kAlwaysYes);
                });
            },
            Rows({ QStringLiteral("select * from [员工信息]") }) },
        { QStringLiteral("增加商品类别"),
            [](Dm& dm) {
                return SaveCategory(dm, {}, { QStringLiteral("3"), QStringLiteral("配件") });
            },
            Rows({ QStringLiteral("select * from [商品类别]") }) },
        { QStringLiteral("保存公司信息"),
            [](Dm& dm) {
                return SaveCompanyInfo(dm.mainADOC,
                    { QStringLiteral("晴岚洗车"), QStringLiteral("0571-1"), {}, {}, QStringLiteral("文一路") });
            },
            Rows({ QStringLiteral("select * from [用户信息]") }) },
        { QStringLiteral("添加会员（储值、计次项目、生日提醒、推荐奖励）"),
            [](Dm& dm) {
                // The seeded member is named as recommender and referral rewards are switched on
                // in the seed, so the booking can reach a second member's row besides the new one.
                // kMemberRows reads all members for that reason.
                return SaveMember(dm.mainADOC, Member(QStringLiteral("8101"), QStringLiteral("300"), kSeedMember),
                    MemberMode::Add);
            },
            Rows(kMemberRows) },
        { QStringLiteral("修改会员（生日提醒）"),
            [](Dm& dm) {
                // Starts from what is stored and changes two fields, so the save carries the
                // member's other values over unchanged. The birthday moves from 5 March to 6
                // April, which gives the birthday reminder something to follow.
                std::optional<StoredMember> stored = StoredMemberOf(dm.mainADOC, kSeedMember);
                // An empty optional must not be dereferenced; a missing seed row is reported as a
                // refusal instead.
                if (!stored)
                    return Outcome::refused(QStringLiteral("the seeded member is missing"));
                stored->fields.name = QStringLiteral("王五");
                stored->fields.birthDate = QStringLiteral("1981-04-06");
                return SaveMember(dm.mainADOC, stored->fields, MemberMode::Modify);
            },
            Rows(kMemberRows) },
        { QStringLiteral("删除会员（九张表）"),
            [](Dm& dm) { return DeleteMember(dm.mainADOC, kSeedMember, kAlwaysYes); }, Rows(kMemberRows) },
        { QStringLiteral("计次卡续费"),
            [](Dm& dm) {
                // The call needs a place for the booked recharge; its content is not looked at,
                // since effects are read from the tables.
                std::optional<CountedRecharge> booked;
                return CommitCountedRecharge(dm.mainADOC, kSeedMember, kAlwaysYes, booked);
            },
            Rows(kMemberRows) },
        { QStringLiteral("会员续费（积分、等级）"),
            [](Dm& dm) {
                RechargeMember member;
                // CommitRecharge works on the member that OpenRecharge fills in, so opening comes
                // first. A refusal here is returned as it is, and nothing is committed with an
                // unfilled member.
                if (Outcome opened = OpenRecharge(dm.mainADOC, kSeedCardHolder, RechargeCaller::MemberPage, member); !opened)
                    return opened;
                RechargeResult result;
                return CommitRecharge(dm.mainADOC, member,
                    { QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("春节"), false }, result);
            },
            Rows({ QStringLiteral("select [卡内余额],[会员积分],[会员卡等级] from [会员信息] where [会员卡号]='8001'"),
                QStringLiteral("select [会员卡号],[交费金额],[优惠金额],[备注] from [会员充值]") }) },
        { QStringLiteral("会员换卡（十个表）"),
            [](Dm& dm) {
                // The new number 9001 belongs to no seeded member, so the card change does not
                // collide with an existing card.
                return ChangeCard(dm.mainADOC, kSeedCardHolder, { QStringLiteral("9001"), {}, {}, {} });
            },
            Rows(CardNumbersOfEveryTable()) },
        { QStringLiteral("会员卡转帐"),
            [](Dm& dm) {
                // Moves 30 out of a balance of 80, so the holder has enough. Both balances are
                // read, and a transfer that stopped halfway would show one changed and the other
                // not.
                return TransferBalance(
                    dm.mainADOC, { kSeedCardHolder, kSeedTransferTarget, false, QStringLiteral("30") }, kAlwaysYes);
            },
            Rows({ QStringLiteral("select [会员卡号],[卡内余额] from [会员信息] order by [会员卡号]") }) },
        // The statistics' scratch tables, each emptied and filled in one transaction.
        { QStringLiteral("员工提成汇总（统计）"),
            [](Dm& dm) { return ComputeCommissionSummary(dm, kStatisticsDay, kStatisticsDay, {}); },
            Rows({ QStringLiteral("select * from [员工提成汇总] order by rowid"),
                QStringLiteral("select * from [员工提成明细] order by rowid") }) },
        { QStringLiteral("员工提成明细（统计）"),
            [](Dm& dm) { return ComputeCommissionDetail(dm, QStringLiteral("张三"), kStatisticsDay, kStatisticsDay); },
            Rows({ QStringLiteral("select * from [员工提成明细] order by rowid") }) },
        { QStringLiteral("出生日期统计（会员情况图表）"),
            [](Dm& dm) { return Done([&] { BuildMemberChart(dm, MemberChartKind::ByBirthYear); }); },
            Rows({ QStringLiteral("select * from [出生日期统计] order by rowid") }) },
        // Data maintenance: the clearings.
        { QStringLiteral("数据清理（八个表）"),
            [](Dm& dm) { return Done([&] { ClearAllHistory(dm.mainADOC); }); },
            Rows(HistoryTableCounts()) },
        { QStringLiteral("清除数据（消费记录、兑换记录、积分）"),
            [](Dm& dm) {
                // Passed to nothing, but kept as a local so that it exists until ClearSelected has
                // returned.
                ScriptedPrompter confirms;
                // The operator is set on the shared session, not on the data module, and this
                // operation does not put the former one back.
                CurrentSession().CurrentOperator = QStringLiteral("超级用户");
                // The range is wide enough to take in the seeded bills and commissions of December
                // 2026. The same two dates serve both clearings.
                const QDate from(2000, 1, 1);
                const QDate to(2100, 1, 1);
                return ClearSelected(dm, { true, from, to, true, from, to, true });
            },
            Rows(HistoryTableCounts() + QStringList{ QStringLiteral("select [会员卡号],[会员积分],[累计消费] from [会员信息] order by [会员卡号]") }) },
        // The counter.
        { QStringLiteral("储值卡结帐（库存、积分、等级、提成）"),
            [](Dm& dm) {
                // Has to come before the sale, because the seeded rule gives points at recharge.
                PointsAtConsumption(dm.mainADOC);
                // Two bottles at 35.5 come to 71, which the card holder's balance of 80 covers,
                // and which also passes the full 50 at which the holder's scheme credits a rebate.
                return SellAtCounter(dm,
                    { kSeedCardHolder, kSeedGoods, QStringLiteral("洗车液"), QStringLiteral("2"), QStringLiteral("张三"),
                        PaymentKind::Card, QStringLiteral("打蜡"), {}, {} });
            },
            Rows(kCounterRows) },
        { QStringLiteral("挂单结帐"),
            [](Dm& dm) {
                PointsAtConsumption(dm.mainADOC);
                // Sold to the member whose balance is only 5, less than the 35.5 of one bottle.
                // The last group holds the debtor's details for the on-account entry.
                return SellAtCounter(dm,
                    { kSeedTransferTarget, kSeedGoods, QStringLiteral("洗车液"), QStringLiteral("1"), QStringLiteral("张三"),
                        PaymentKind::OnAccount, {}, {},
                        { QStringLiteral("李先生"), QStringLiteral("139"), QStringLiteral("文一路"), QStringLiteral("月底") } });
            },
            Rows(kCounterRows) },
        { QStringLiteral("挂帐取单（储值卡）"),
            [](Dm& dm) { return PayOnAccountBill(dm, kSeedCardHolder, kSeedOnAccountBill, PaymentKind::Card); },
            Rows(kCounterRows) },
        { QStringLiteral("挂帐删除"),
            [](Dm& dm) { return DeleteOnAccountBill(dm, kSeedOnAccountBill, kAlwaysYes); }, Rows(kCounterRows) },
        // Reminders: the seeded member 7001 has its birthday on 5 March, 8002 a low balance.
        { QStringLiteral("提醒设置（生日提醒时间）"),
            [](Dm& dm) {
                // The reader also takes the times stored in 事件提醒, so new settings with reminders
                // still at their old times show as a half state.
                return SaveReminderSettings(
                    dm.mainADOC, { true, QStringLiteral("6"), true, QStringLiteral("90"), true });
            },
            Rows({ QStringLiteral("select * from [提醒项目]"), QStringLiteral("select [提醒时间] from [事件提醒]") }) },
        { QStringLiteral("每日提醒（登录时）"),
            [](Dm& dm) {
                // A fixed day, two days before the seeded member's birthday, keeps the result
                // independent of the date on which the test runs.
                return Done([&dm] { MakeDailyReminderRows(dm.mainADOC, QDate(2027, 3, 3)); });
            },
            Rows({ QStringLiteral("select * from [每日提醒]") }) },
        { QStringLiteral("事件提醒列表（当天）"),
            [](Dm& dm) {
                // The seed has already filled this list with all reminders, so building today's
                // list has to replace existing rows, not just add to an empty table.
                return Done([&dm] { BuildEventReminderView(dm.mainADOC, EventListMode::Today, QDate(2027, 3, 3)); });
            },
            Rows({ QStringLiteral("select * from [临时事件提醒]") }) },
        { QStringLiteral("事件提醒过滤"),
            [](Dm& dm) {
                QStringList skipped;
                // The whole of March 2027 includes the birthday on the 5th. What the filter
                // skipped is collected but not examined.
                return BuildFilteredEventReminderView(
                    dm.mainADOC, { QDate(2027, 3, 1), QDate(2027, 3, 31), 0, 0 }, skipped);
            },
            Rows({ QStringLiteral("select * from [临时事件提醒]") }) },
        { QStringLiteral("会员当天事件提醒"),
            [](Dm& dm) {
                // Uses the birthday itself, so that the member has an event on the day asked for.
                return Done([&dm] { BuildMemberEventReminderView(dm.mainADOC, kSeedMember, QDate(2027, 3, 5)); });
            },
            Rows({ QStringLiteral("select * from [临时个人提醒]") }) },
        { QStringLiteral("删除事件提醒（列表中）"),
            [](Dm& dm) {
                return Done([&dm] {
                    // The reminder is found by the member's card number. It stands both in 事件提醒
                    // and in the page's working list that the seed built, and both are read so
                    // that a deletion from just one of them is noticed.
                    DeleteEventReminder(dm.mainADOC, KeyOf(dm.mainADOC, QStringLiteral("事件提醒"), QStringLiteral("会员卡号"), kSeedMember),
                        EventListTable::Page);
                });
            },
            Rows({ QStringLiteral("select * from [事件提醒]"), QStringLiteral("select * from [临时事件提醒]") }) },
        // Taking sales back.
        { QStringLiteral("会员退货（储值卡退款、库存、积分）"),
            [](Dm& dm) {
                PointsAtConsumption(dm.mainADOC);
                // Returns two bottles with the money going back to the card, so stock, balance,
                // points and rebate can all move in one booking.
                return ReturnAtCounter(dm,
                    { kSeedCardHolder, kSeedGoods, QStringLiteral("洗车液"), QStringLiteral("2"), RefundMethod::Card,
                        QStringLiteral("退货"), {} });
            },
            Rows(kCounterRows) },
        { QStringLiteral("删除消费（储值卡退款、库存、积分、提成）"),
            [](Dm& dm) { return DeleteAtCounter(dm, kSeedCardHolder, kSeedPaidBill, RefundMethod::Card); },
            Rows(kCounterRows) },
        { QStringLiteral("删除挂单消费（挂帐单）"),
            [](Dm& dm) { return DeleteAtCounter(dm, kSeedCardHolder, kSeedOnAccountBill, RefundMethod::Card); },
            Rows(kCounterRows) },
    } + CountedAndExchangeOperations();
    return operations;
}

// The order of the steps matters: the first ones go through the application's own functions, and
// the direct inserts build on them. Each row that an operation deletes or modifies has to come
// from here.
void SeedBaseRows(TglossdeskDMForm& dm)
{
    Database& db = dm.mainADOC;
    // Turns a refusal into an exception, so that seeding stops at the first step that fails and no
    // test starts from an incomplete database.
    const auto check = [](const Outcome& outcome) {
        if (!outcome)
            throw DatabaseError(outcome.message);
    };
    // Goes before the goods, which name this category.
    check(SaveCategory(dm, {}, { QStringLiteral("2"), QStringLiteral("洗护用品") }));
    check(SaveGoods(dm, GoodsMode::Add, Goods(kSeedGoods, QStringLiteral("洗车液"), QStringLiteral("10"))));
    // A movement besides the opening stock of 10, so that deleting the goods has movement records
    // to remove too.
    check(BookStockMovement(dm, kSeedGoods, StockKind::In, QStringLiteral("4"), {}));
    check(AddOperator(db, kSeedOperator, QStringLiteral("1"), QStringLiteral("1")));
    // Switched off so that the operation that grants this right has something to change.
    ToggleRight(db, kSeedOperator, QStringLiteral("会员充值统计"), false);
    check(SaveEmployee(db, { QStringLiteral("张三"), QStringLiteral("洗车工"), {}, {}, {} }, {}));
    // The band of 101 to 500 is what the 95 points of the members in SeedMemberRows are measured
    // against.
    check(SaveCardLevel(db,
        { QStringLiteral("02"), QStringLiteral("金卡"), QStringLiteral("0.8"), QStringLiteral("0.9"),
            QStringLiteral("101"), QStringLiteral("500") },
        {}));
    check(SaveDiscountScheme(db,
        { QStringLiteral("2"), QStringLiteral("充值送"), SchemeKind::DepositBonus, QStringLiteral("0.1"), {}, {} },
        SchemeSave::Add));
    check(SaveGift(
        dm, {}, { QStringLiteral("G01"), QStringLiteral("香薰"), QStringLiteral("10"), QStringLiteral("200") }));
    check(AddSpecialPointsGoods(db, { kSeedGoods, QStringLiteral("洗车液") }, QStringLiteral("5")));
    // A member that recommends, is deleted and buys counted uses; a working
    // list of counted services for the next purchase; referral rewards on.
    db.ExecStatement(QStringLiteral("update [积分设置] set [推荐奖励]=1,[推荐分数]=150"));
    // Saved without a recommender. The member must exist in the base because the operation that
    // adds a member names it as one.
    check(SaveMember(db, Member(kSeedMember, QStringLiteral("100"), {}), MemberMode::Add));
    db.ExecStatement(QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称]) values('7001','保险到期')"));
    // Empties the working list first, so that it holds exactly the two lines that follow.
    ClearCountedLines(db);
    check(SaveCountedLine(db, { kSeedGoods, QStringLiteral("洗车"), QStringLiteral("10"), QStringLiteral("200") }, {}));
    // The same goods and service a second time with another count and price, 5 for 90 after 10 for
    // 200, so that a purchase has to book more than one line.
    check(SaveCountedLine(db, { kSeedGoods, QStringLiteral("洗车"), QStringLiteral("5"), QStringLiteral("90") }, {}));
    SeedMemberRows(db);
    SeedCountedAndExchangeRows(db);
    SeedOnAccountBill(db);
    // The event reminder page lists every reminder.
    BuildEventReminderView(db, EventListMode::All, QDate(2026, 12, 20));
    SeedStatisticsRows(db);
    SeedPaidBill(db);
    // Comes last because it changes the scheme of a member that SeedMemberRows inserts and files a
    // rebate under the bill that SeedPaidBill adds.
    SeedRebates(db);
}

EffectReader Rows(const QStringList& selects)
{
    // The list is captured by value: callers pass temporaries, and the reader is called long after
    // they are gone.
    return [selects](Database& db) {
        QStringList lines;
        for (const QString& select : selects) {
            // Rows are taken in the order the query returns them. Two reads of the same state
            // compare equal only if that order is the same, which is why selects over several rows
            // mostly carry an order by.
            const RowSet rows = db.QueryRows(select);
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rows.columnCount(); ++c)
                    cells << rows.value(r, c).toString();
                lines << cells.join(u'|');
            }
            lines << QStringLiteral("--");
        }
        return lines.join(u'\n');
    };
}

// SQLite answers with the single row "ok" when it finds nothing wrong, otherwise with a row per
// problem. Joining them keeps all the findings, and a sound database yields exactly "ok".
QString IntegrityCheck(Database& db)
{
    const RowSet rows = db.QueryRows(QStringLiteral("PRAGMA integrity_check"));
    QStringList found;
    for (int r = 0; r < rows.rowCount(); ++r)
        found << rows.value(r, 0).toString();
    return found.join(u'\n');
}
