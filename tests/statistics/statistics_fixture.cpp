/*
 * Fills a test database with a small, fixed set of shop records. Everything goes through one
 * generic insert: the helpers for members and bills, and the lambdas for recharges, exchanges and
 * commission, only turn short argument lists into column maps for it. A counter handed from bill
 * to bill numbers the goods lines across the whole seed. The tests compare exact counts and sums
 * with these records, so a changed value or an added row here changes what they must expect.
 */
#include "statistics_fixture.h"

#include "store/database.h"

#include <QStringList>

// Builds the statement from the map and binds the values as :p0, :p1 and so on; a map with only 数量
// gives "insert into [t] ([数量]) values(:p0)". Table and column names become part of the SQL text,
// while values go in as parameters.
void InsertRow(Database& db, const QString& table, const QVariantMap& columns)
{
    QStringList names;
    QStringList values;
    Params params;
    int n = 0;
    // One loop fills all three collections, so the n-th name, placeholder and parameter belong
    // together whatever order the map iterates in.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it, ++n) {
        names << QStringLiteral("[%1]").arg(it.key());
        values << QStringLiteral(":p%1").arg(n);
        params.insert(QStringLiteral("p%1").arg(n), it.value());
    }
    // The three-argument arg() replaces its markers in one pass, so a "%" sequence inside a name
    // is not taken for another marker.
    db.ExecStatement(QStringLiteral("insert into [%1] (%2) values(%3)")
                         .arg(table, names.join(u','), values.join(u',')),
                     params);
}

namespace {

// Discount, occupation and points are the same for each member; only the columns passed in can
// tell members apart in a filter.
void Member(Database& db, const char* card, const char* name, const char* level, const char* joined, const char* born)
{
    InsertRow(db, QStringLiteral("会员信息"),
              {{QStringLiteral("会员卡号"), QString::fromUtf8(card)},
               {QStringLiteral("会员姓名"), QString::fromUtf8(name)},
               {QStringLiteral("会员卡等级"), QString::fromUtf8(level)},
               {QStringLiteral("优惠方式"), QStringLiteral("不优惠")},
               {QStringLiteral("单位职业"), QStringLiteral("司机")},
               {QStringLiteral("会员积分"), 120},
               {QStringLiteral("加入日期"), QString::fromUtf8(joined)},
               {QStringLiteral("出生日期"), QString::fromUtf8(born)}});
}

// One goods line of a bill. The rate is a factor, not a percentage: 0.9 on 1 × 40 gives 36 after
// discount. The pointers own nothing and refer to string literals.
struct Line {
    const char* code;
    const char* name;
    const char* category;
    double price;
    double quantity;
    double rate;
};

// Writes the bill, then its lines, repeating the bill's number, card, name, level and time on each
// line. The amount is stored as passed and not summed from the lines. Points are a tenth of it,
// cut to a whole number: 100.25 gives 10. The mark is taken by reference and raised before use, so
// marks run on across bills: B1 has 1, B2 has 2, B3 has 3 and 4.
void Bill(Database& db, const char* number, const char* card, const char* name, const char* level, const char* when,
          const char* state, double amount, const QList<Line>& lines, int& mark)
{
    InsertRow(db, QStringLiteral("会员消费"),
              {{QStringLiteral("消费编号"), QString::fromUtf8(number)},
               {QStringLiteral("会员卡号"), QString::fromUtf8(card)},
               {QStringLiteral("会员姓名"), QString::fromUtf8(name)},
               {QStringLiteral("会员卡等级"), QString::fromUtf8(level)},
               {QStringLiteral("消费日期"), QString::fromUtf8(when)},
               {QStringLiteral("消费金额"), amount},
               {QStringLiteral("所得积分"), int(amount / 10)},
               {QStringLiteral("操作员"), QStringLiteral("超级用户")},
               {QStringLiteral("结帐状态"), QString::fromUtf8(state)},
               {QStringLiteral("储值卡"), amount},
               {QStringLiteral("消费次数"), 1}});
    for (const Line& line : lines)
        InsertRow(db, QStringLiteral("消费商品"),
                  {{QStringLiteral("消费编号"), QString::fromUtf8(number)},
                   {QStringLiteral("会员卡号"), QString::fromUtf8(card)},
                   {QStringLiteral("会员姓名"), QString::fromUtf8(name)},
                   {QStringLiteral("优惠方式"), QStringLiteral("不优惠")},
                   {QStringLiteral("会员卡等级"), QString::fromUtf8(level)},
                   {QStringLiteral("消费日期"), QString::fromUtf8(when)},
                   {QStringLiteral("商品编号"), QString::fromUtf8(line.code)},
                   {QStringLiteral("商品名称"), QString::fromUtf8(line.name)},
                   {QStringLiteral("所属类别"), QString::fromUtf8(line.category)},
                   {QStringLiteral("单价"), line.price},
                   {QStringLiteral("数量"), line.quantity},
                   {QStringLiteral("合计金额"), line.price * line.quantity},
                   {QStringLiteral("折扣率"), line.rate},
                   {QStringLiteral("折后金额"), line.price * line.quantity * line.rate},
                   {QStringLiteral("操作员"), QStringLiteral("超级用户")},
                   {QStringLiteral("标记编号"), ++mark}});
    // Only a bill in state 挂单 also gets a row in 挂帐单, under the bill's own number; in this seed
    // that is B2 alone.
    if (QString::fromUtf8(state) == QStringLiteral("挂单"))
        InsertRow(db, QStringLiteral("挂帐单"),
                  {{QStringLiteral("挂帐单号"), QString::fromUtf8(number)},
                   {QStringLiteral("挂帐时间"), QString::fromUtf8(when)},
                   {QStringLiteral("挂帐金额"), amount},
                   {QStringLiteral("会员卡号"), QString::fromUtf8(card)},
                   {QStringLiteral("会员姓名"), QString::fromUtf8(name)}});
}

} // namespace

// Inserts three members. The walk-in card 0000, which the tests count as a fourth, is not written
// here and has to be in the database already.
void SeedStatisticsRecords(Database& db)
{
    InsertRow(db, QStringLiteral("储值卡等级"), {{QStringLiteral("会员卡编号"), QStringLiteral("02")},
                                                 {QStringLiteral("会员卡等级"), QStringLiteral("金卡")}});
    // The purchase price of 20 values the goods movements below: +10 and -2 are expected as 200
    // and -40.
    InsertRow(db, QStringLiteral("商品信息"),
              {{QStringLiteral("商品编号"), QStringLiteral("0001")}, {QStringLiteral("商品名称"), QStringLiteral("洗车液")},
               {QStringLiteral("进货单价"), 20.0}, {QStringLiteral("预售单价"), 35.5},
               {QStringLiteral("数量"), 13.0}, {QStringLiteral("所属类别"), QStringLiteral("服务类")}});
    Member(db, "0012", "张三", "普通会员", "2026-01-05 00:00:00", "1980-03-05 00:00:00");
    Member(db, "1203", "张小明", "金卡", "2026-06-01 00:00:00", "1980-07-01 00:00:00");
    Member(db, "5555", "李四", "金卡", "2026-12-20 00:00:00", "1980-11-11 00:00:00");

    const Line wash{"X01", "洗车", "服务类", 40, 2, 1};
    const Line wax{"X02", "打蜡", "服务类", 30.5, 1, 1};
    int mark = 0;
    Bill(db, "B1", "0012", "张三", "普通会员", "2026-12-20 00:00:00", "已结帐", 80, {wash}, mark);
    Bill(db, "B2", "0012", "张三", "普通会员", "2026-12-20 12:00:00", "挂单", 30.5, {wax}, mark);
    // X02 is sold here under 美容类 but in B2 under 服务类, which gives the goods summary two rows for
    // it. X01 at 0.9 adds 36 to the 80 of B1, so its single row sums to 116.
    Bill(db, "B3", "1203", "张小明", "金卡", "2026-12-20 23:59:59", "已结帐", 100.25,
         {{"X01", "洗车", "服务类", 40, 1, 0.9}, {"X02", "打蜡", "美容类", 30.5, 2, 1}}, mark);
    Bill(db, "B4", "0012", "张三", "普通会员", "2026-12-21 00:00:00", "已结帐", 10, {{"X03", "吸尘", "服务类", 10, 1, 1}}, mark);
    Bill(db, "B5", "5555", "李四", "金卡", "2026-12-19 23:59:59", "已结帐", 20, {{"X03", "吸尘", "服务类", 10, 2, 1}}, mark);

    const auto recharge = [&db](const char* card, const char* name, const char* when, double amount) {
        InsertRow(db, QStringLiteral("会员充值"),
                  {{QStringLiteral("会员卡号"), QString::fromUtf8(card)}, {QStringLiteral("会员姓名"), QString::fromUtf8(name)},
                   {QStringLiteral("会员卡等级"), QStringLiteral("金卡")}, {QStringLiteral("交费日期"), QString::fromUtf8(when)},
                   {QStringLiteral("交费金额"), amount}, {QStringLiteral("优惠金额"), 0.0},
                   {QStringLiteral("操作员"), QStringLiteral("超级用户")}});
    };
    recharge("1203", "张小明", "2026-12-20 23:30:00", 500);
    recharge("5555", "李四", "2026-12-21 00:10:00", 100);

    const auto exchange = [&db](const char* card, const char* name, const char* day, const char* gift, int count) {
        InsertRow(db, QStringLiteral("兑换商品记录"),
                  {{QStringLiteral("会员卡号"), QString::fromUtf8(card)}, {QStringLiteral("会员姓名"), QString::fromUtf8(name)},
                   {QStringLiteral("兑换日期"), QString::fromUtf8(day)}, {QStringLiteral("商品编号"), QStringLiteral("G01")},
                   {QStringLiteral("商品名称"), QString::fromUtf8(gift)}, {QStringLiteral("兑换数量"), count},
                   {QStringLiteral("兑换分数"), 200 * count}});
    };
    exchange("0012", "张三", "2026-12-20 00:00:00", "香薰", 2);
    exchange("5555", "李四", "2026-12-21 00:00:00", "雨刷", 1);

    // The negative quantity is a return. All pairs must deduce to one type for the braced list to
    // compile, hence 5.0 and not 5.
    for (const auto& [day, quantity] : {std::pair{"2026-12-20 00:00:00", 10.0}, std::pair{"2026-12-20 00:00:00", -2.0},
                                        std::pair{"2026-12-21 00:00:00", 5.0}})
        InsertRow(db, QStringLiteral("商品进退单"),
                  {{QStringLiteral("日期"), QString::fromUtf8(day)}, {QStringLiteral("商品编号"), QStringLiteral("0001")},
                   {QStringLiteral("数量"), quantity}, {QStringLiteral("操作员"), QStringLiteral("超级用户")}});

    // Each row hangs on B1 and its member. The kind decides how the figure is meant: with 1 the 10
    // is a percentage, with 2 the 5 is an amount.
    const auto commission = [&db](const char* employee, const char* day, double unit, double quantity, double figure,
                                  int kind, int mark) {
        InsertRow(db, QStringLiteral("员工提成"),
                  {{QStringLiteral("员工姓名"), QString::fromUtf8(employee)}, {QStringLiteral("日期"), QString::fromUtf8(day)},
                   {QStringLiteral("消费编号"), QStringLiteral("B1")}, {QStringLiteral("会员卡号"), QStringLiteral("0012")},
                   {QStringLiteral("会员姓名"), QStringLiteral("张三")}, {QStringLiteral("消费金额"), unit},
                   {QStringLiteral("数量"), quantity}, {QStringLiteral("提成比例"), figure},
                   {QStringLiteral("提成类别"), kind}, {QStringLiteral("标记编号"), mark}});
    };
    commission("王五", "2026-12-20 00:00:00", 80, 2, 10, 1, 1);
    commission("王五", "2026-12-20 00:00:00", 30, 3, 5, 2, 2);
}
