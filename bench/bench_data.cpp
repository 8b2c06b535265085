/*
 * Builds, on first use, an encrypted SQLite database of made-up shop data sized by a member count,
 * and hands back the folder that holds it. BenchProgramFolder returns a cached folder when its
 * database exists; otherwise it installs a database in a staging folder, has FillDatabase fill it
 * and renames the folder as the last step. FillDatabase passes one seeded Random through the fill
 * functions inside a single transaction, so the order of those calls decides which rows come out.
 * The member list made first is what bills, recharges and exchanges pick from, while reminders are
 * derived in SQL from the stored member rows. Failures are thrown as std::runtime_error.
 */
#include "bench_data.h"

#include "store/database.h"
#include "store/installation.h"
#include "store/schema.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <sqlcipher/sqlite3.h>

#include <stdexcept>

namespace {

// Raised by any change to what the generator writes, so cached databases are made again.
constexpr int kGeneratorVersion = 3;

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱",
    "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛",
    "明", "超", "秀", "霞", "平", "刚", "桂", "英", "华", "建", "国", "文", "辉", "力", "鹏", "宇", "浩", "欣", "婷"};
const char* const kCities[] = {"粤B", "粤A", "湘A", "赣B", "闽D", "桂A"};
const char* const kMakes[] = {"大众朗逸", "丰田卡罗拉", "本田雅阁", "日产轩逸", "别克英朗", "比亚迪宋", "宝马3系",
    "奥迪A4L", "吉利博越", "长安CS75"};
const char* const kColours[] = {"白色", "黑色", "银色", "红色", "蓝色", "灰色"};
const char* const kJobs[] = {"未填", "教师", "医生", "个体", "公务员", "司机", "工程师", "销售"};
const char* const kLevels[] = {"普通会员", "普通会员", "银卡会员", "金卡会员"};
// Position matters: goods g belongs to entry g % 8, and entry 0, the services, is the one sold by
// 次 and booked with a commission. Adding or moving entries means changing the literal 8 tests as
// well.
const char* const kCategories[] = {"服务类", "机油", "配件", "轮胎", "美容用品", "内饰", "电子产品", "保养套餐"};
const char* const kOperators[] = {"超级用户", "小王", "小李"};
const char* const kPayments[] = {"储值卡", "现金", "信用卡", "现金"};

// The seed is fixed, so a run repeats the same sequence of draws. Adding, removing or moving a
// draw shifts all later values, which calls for a new kGeneratorVersion.
class Random {
public:
    // Gives 0 to n - 1. n must be positive, since the cast turns a negative one into a huge bound.
    int below(int n) { return int(generator_.bounded(quint32(n))); }
    // The length comes from the array type, so lists can grow freely. Repeating an entry gives it
    // more weight: the plain level fills two of the four places in kLevels and goes to about half
    // of the members.
    template <class T, size_t N> const char* pick(T (&list)[N]) { return list[below(int(N))]; }
    // Draws whole cents, so money(500) lies between 0.00 and 499.99.
    double money(int maxYuan) { return below(maxYuan * 100) / 100.0; }

private:
    QRandomGenerator generator_{20261221};
};

// One prepared insert, bound by position: the fastest way to fill a table.
class Insert {
public:
    Insert(sqlite3* db, const char* sql)
    {
        // When preparing fails SQLite leaves the handle null, so nothing is lost although the
        // destructor does not run after a throwing constructor.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    // Has to happen before the connection is closed, because sqlite3_close refuses while
    // statements are open. The fill functions keep their inserts local, so they are gone by then.
    ~Insert() { sqlite3_finalize(statement_); }
    Insert& text(const QByteArray& value)
    {
        // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
        // it copy the bytes, which is needed because the other overloads pass temporaries. An
        // empty array is bound as empty text, not as NULL.
        sqlite3_bind_text(statement_, ++next_, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& text(const char* value) { return text(QByteArray(value)); }
    Insert& text(const QString& value) { return text(value.toUtf8()); }
    Insert& integer(qint64 value)
    {
        sqlite3_bind_int64(statement_, ++next_, value);
        return *this;
    }
    Insert& real(double value)
    {
        sqlite3_bind_double(statement_, ++next_, value);
        return *this;
    }
    Insert& null()
    {
        sqlite3_bind_null(statement_, ++next_);
        return *this;
    }
    // Writes the bound row and makes the statement ready for the next one. Resetting keeps the old
    // bindings, so a row has to bind all its placeholders again; one left out would silently
    // repeat the previous row's value.
    void run()
    {
        if (sqlite3_step(statement_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement_)));
        sqlite3_reset(statement_);
        next_ = 0;
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    int next_ = 0;
};

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before SQLite's buffer is freed, as the exception outlives it.
        const std::string message = error ? error : "error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

QByteArray Card(int member)
{
    return QByteArray::number(100000 + member);
}

// Goods 7 becomes SP00007; numbers above 99999 simply get longer. BenchGoodsCode in the counter
// benchmark builds the same text and must change with it.
QByteArray GoodsCode(int goods)
{
    return "SP" + QByteArray::number(goods).rightJustified(5, '0');
}

QString Name(Random& random)
{
    QString name = QString::fromUtf8(random.pick(kSurnames)) + QString::fromUtf8(random.pick(kGiven));
    // below(3) is zero one time in three, so about two thirds of the names get a second given
    // character.
    if (random.below(3))
        name += QString::fromUtf8(random.pick(kGiven));
    return name;
}

const QDate kFirstDay(2024, 1, 1);
constexpr int kDays = 1096; // three years up to 2026-12-31

// secondsOfDay must stay below 86400, because QTime wraps at midnight without moving the day.
// 28800 gives 08:00:00.
QByteArray DateTime(const QDate& day, int secondsOfDay)
{
    return day.toString(QStringLiteral("yyyy-MM-dd ")).toUtf8()
        + QTime(0, 0).addSecs(secondsOfDay).toString(QStringLiteral("HH:mm:ss")).toUtf8();
}

// The part of a member that bills and recharges copy into their rows. level and scheme point at
// string constants and own nothing.
struct Member {
    QByteArray card;
    QString name;
    const char* level;
    const char* scheme = "不优惠";
};

// Every tenth member is on a scheme that credits 10 yuan for every full 500
// of consumption, which each of its bills that completes a step books.
const char* const kRebateScheme = "消费返现";
constexpr int kRebateStep = 500;
constexpr int kRebateCash = 10;

void FillCatalogue(sqlite3* db, const BenchScale& scale, Random& random)
{
    Insert category(db, "insert into [商品类别] ([类别编号],[类别名称]) values(?,?)");
    // Starts at 1, so the first category gets no row here and number 01 is left alone; the second
    // one becomes 02.
    for (size_t c = 1; c < std::size(kCategories); ++c)
        category.text(QByteArray::number(int(c) + 1).rightJustified(2, '0')).text(kCategories[c]).run();
    // The name, the 500 and the 10 repeat kRebateScheme, kRebateStep and kRebateCash. FillBills
    // computes its rebates from the constants, so both places must agree.
    Exec(db, "insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],[优惠编号])"
             " values('02','消费返现','消费金额转现金',0,500,10,'每满500元返10元',2)");
    Exec(db, "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）])"
             " values('02','银卡会员',0.9,0.95,1000,4999),('03','金卡会员',0.8,0.9,5000,99999)");
    Insert goods(db, "insert into [商品信息] ([商品编号],[商品名称],[商品条码],[规格型号],[预售单价],[进货单价],[单位],"
                     "[数量],[最低折扣],[提成比例/金额],[所属类别],[提成类别]) values(?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int g = 0; g < scale.goods(); ++g) {
        const char* category = kCategories[g % std::size(kCategories)];
        const double price = 10 + random.money(500);
        // Code, name and bar code all derive from g, so bills and benchmarks can name a goods row
        // without looking it up. Goods 3 has bar code 6900000000003.
        goods.text(GoodsCode(g))
            .text(QString::fromUtf8(category) + QStringLiteral("商品%1").arg(g))
            .text(QByteArray::number(6900000000000LL + g))
            .text("标准")
            .real(price)
            .real(price * 0.6)
            .text(g % 8 ? "件" : "次")
            .real(random.below(200))
            .real(0.8)
            .real(g % 8 ? 0 : 10)
            .text(category)
            .integer(1)
            .run();
    }
    Insert employee(db, "insert into [员工信息] ([员工姓名],[职务],[联系电话],[联系地址],[备注]) values(?,?,?,?,'')");
    // The running number at the end keeps the twenty names distinct even when the same characters
    // are drawn twice.
    for (int e = 0; e < 20; ++e)
        employee.text(Name(random) + QString::number(e)).text("技师").text("139" + QByteArray::number(10000000 + e)).text("深圳").run();
    Insert gift(db, "insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) values(?,?,?,?)");
    // Gift g costs 100 + g * 10 points, from 100 to 590. FillRecharges repeats this formula and
    // the count of 50 for its exchange records.
    for (int g = 0; g < 50; ++g)
        gift.text("LP" + QByteArray::number(g)).text(QStringLiteral("礼品%1").arg(g)).integer(100).integer(100 + g * 10).run();
}

QList<Member> FillMembers(sqlite3* db, const BenchScale& scale, Random& random)
{
    // Without a column list the values follow the table's column order. A column added to the
    // table makes the prepare fail, but two swapped columns of like type would go unnoticed.
    Insert member(db, "insert into [会员信息] values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',1,'可用',0,null,1,?,'',?,'',0)");
    QList<Member> members;
    members.reserve(scale.members);
    for (int m = 0; m < scale.members; ++m) {
        // Members 9, 19, 29 and so on get the rebate scheme. The constant's own pointer is stored,
        // which FillBills relies on when it compares.
        const Member current{Card(m), Name(random), random.pick(kLevels), m % 10 == 9 ? kRebateScheme : "不优惠"};
        // The offset ends at 1084, so the last possible joining date is 2026-12-20.
        const QDate joined = kFirstDay.addDays(random.below(kDays - 11));
        const bool hasBirthDate = random.below(4) != 0;
        // Drawn even when the member gets no birth date, so the later draws do not depend on it.
        // Days stop at 28 to be valid in any month.
        const QDate birth(1960 + random.below(45), 1 + random.below(12), 1 + random.below(28));
        member.text(current.card)
            .text(joined.toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
            .text(current.name)
            .text(QString::fromUtf8(random.pick(kCities)) + QString::number(10000 + random.below(89999)))
            .text(current.scheme)
            .text(current.level)
            .text(QStringLiteral("深圳市南山区科技园%1号").arg(random.below(500)))
            .text("")
            .integer(random.below(6000))
            .real(random.money(20000))
            .real(random.money(3000))
            .integer(random.below(10))
            .text("13" + QByteArray::number(100000000 + random.below(899999999)))
            .text(QByteArray::number(random.below(200000)))
            .text(random.pick(kMakes))
            .text(random.pick(kColours))
            .text("E" + QByteArray::number(random.below(99999999)))
            .text("LSV" + QByteArray::number(random.below(99999999)));
        // A real NULL, not empty text: FillEventReminders splits the members on it.
        if (hasBirthDate)
            member.text(birth.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        else
            member.null();
        // The last value is, for about one in five, the card of a member already written, as
        // below(m) stays under m. The m > 0 test keeps the first member from referring to anyone.
        member.text(random.pick(kJobs))
            .text("")
            .text(hasBirthDate ? birth.toString(QStringLiteral("MM-dd")) : QStringLiteral("00-00"))
            .text(m > 0 && random.below(5) == 0 ? Card(random.below(m)) : QByteArray())
            .run();
        members.append(current);
    }
    return members;
}

// Writes each bill together with its three lines, the commissions of its service lines, the
// on-account row if it is open and the rebate it earns.
void FillBills(sqlite3* db, const BenchScale& scale, const QList<Member>& members, Random& random)
{
    Insert bill(db, "insert into [会员消费] values(?,?,?,?,?,?,?,?,'',?,?,?,?,0,0)");
    Insert line(db, "insert into [消费商品] values(?,?,?,?,?,?,?,?,?,?,?,1,?,0,?,?,?)");
    Insert commission(db, "insert into [员工提成] values(?,10,?,?,?,?,?,?,1,?)");
    Insert onAccount(db, "insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名],[联系电话],[联系地址],"
                         "[备注信息]) values(?,?,?,?,?,'','','')");
    Insert rebate(db, "insert into [消费返利] ([消费编号],[返利金额]) values(?,?)");
    QHash<QByteArray, qint64> accumulated; // whole yuan, of the members on the rebate scheme
    // Keeps the default scheme, so bills on this card never reach the rebate branch.
    const Member walkIn{"0000", QStringLiteral("无卡客户"), "无卡客户"};
    // Bills are written day by day, in the order their numbers and times run.
    const int bills = scale.lines() / 3;
    int written = 0;
    int lineNumber = 0;
    for (int day = 0; day < kDays && written < bills; ++day) {
        const QDate date = kFirstDay.addDays(day);
        // Spreads what is left over the days left, plus 0 or 1. With 3333 bills the first day gets
        // 3 or 4. On the last day the divisor is 1, so the rest is written, and the minimum keeps
        // the total exact.
        const int today = std::min(bills - written, (bills - written) / (kDays - day) + random.below(2));
        for (int n = 1; n <= today; ++n, ++written) {
            const Member& who = random.below(10) == 0 ? walkIn : members[random.below(int(members.size()))];
            // The date plus a number that restarts daily, such as 20240101001. Beyond 999 bills a
            // day the number grows to four digits.
            const QByteArray number = date.toString(QStringLiteral("yyyyMMdd")).toUtf8() + QByteArray::number(n).rightJustified(3, '0');
            // Times rise with n from 08:00 and the day's last bill falls at 19:06:40. With four
            // bills the first is at 10:46:40.
            const QByteArray when = DateTime(date, 8 * 3600 + n * 40000 / std::max(today, 1));
            // About one in a hundred of the members' bills stays open; walk-in bills are always
            // settled.
            const bool open = random.below(100) == 0 && who.card != "0000";
            double total = 0;
            for (int l = 0; l < 3; ++l) {
                const int goods = random.below(scale.goods());
                // Depends on the goods number alone and runs from 10 to 490 in steps of 5, so
                // totals are whole yuan and the rebate sum below loses nothing to truncation.
                const double price = 10 + (goods % 97) * 5;
                const double quantity = 1 + random.below(2);
                // Runs on across all bills; a commission carries the same number as its line,
                // which ties the two together.
                ++lineNumber;
                total += price * quantity;
                line.text(number).text(who.card).text(who.name).text(who.scheme).text(who.level).text(when).text(GoodsCode(goods))
                    .text(QString::fromUtf8(kCategories[goods % std::size(kCategories)]) + QStringLiteral("商品%1").arg(goods))
                    .real(price).real(quantity).real(price * quantity).real(price * quantity).text(random.pick(kOperators))
                    .integer(lineNumber).text(kCategories[goods % std::size(kCategories)]).run();
                if (goods % 8 == 0)
                    commission.text(Name(random)).text(when).text(number).text(who.card).text(who.name).real(quantity)
                        .real(price).integer(lineNumber).run();
            }
            bill.text(number).text(who.card).text(who.name).text(who.level).text(when).real(total).integer(int(total / 10))
                .text(random.pick(kOperators)).text(random.pick(kPayments)).text(open ? "挂单" : "已结帐")
                .real(0).real(total).run();
            if (open)
                onAccount.text(number).text(when).real(total).text(who.card).text(who.name).run();
            // Compares pointers, not text. It holds because FillMembers stored this very constant;
            // a copy of the same characters could compare unequal.
            if (who.scheme == kRebateScheme) {
                qint64& before = accumulated[who.card];
                // Counts the multiples of 500 passed by this bill. With 480 before and a bill of
                // 1040 the sum is 1520, so 3 - 0 steps give 30 yuan. A card seen for the first
                // time starts at 0.
                const qint64 steps = (before + qint64(total)) / kRebateStep - before / kRebateStep;
                before += qint64(total);
                if (steps > 0)
                    rebate.text(number).real(double(steps * kRebateCash)).run();
            }
        }
    }
}

void FillRecharges(sqlite3* db, const BenchScale& scale, const QList<Member>& members, Random& random)
{
    Insert recharge(db, "insert into [会员充值] values(?,?,?,?,?,?,?,'')");
    for (int r = 0; r < scale.recharges(); ++r) {
        const Member& who = members[random.below(int(members.size()))];
        // Spreads the rows evenly and in day order: of 2000 recharges, number 1000 falls on day
        // 548. The 64-bit product keeps large scales from overflowing.
        const QDate date = kFirstDay.addDays(qint64(r) * kDays / scale.recharges());
        recharge.text(who.card).text(who.name).text(who.level).text(DateTime(date, 9 * 3600 + random.below(36000)))
            .real(100 * (1 + random.below(20))).real(0).text(random.pick(kOperators)).run();
    }
    Insert exchange(db, "insert into [兑换商品记录] values(?,?,?,?,?,1,?,?)");
    // With fewer than five members the loop does not run, so the division by members / 5 inside
    // never sees zero.
    for (int e = 0; e < scale.members / 5; ++e) {
        const Member& who = members[random.below(int(members.size()))];
        const int gift = random.below(50);
        exchange.text(who.card).text(who.name).text(DateTime(kFirstDay.addDays(qint64(e) * kDays / (scale.members / 5)), 36000))
            .text("LP" + QByteArray::number(gift)).text(QStringLiteral("礼品%1").arg(gift)).integer(100 + gift * 10)
            .integer(random.below(3000)).run();
    }
    Insert movement(db, "insert into [商品进退单] values(?,?,?,?,'')");
    for (int s = 0; s < scale.goods() * 2; ++s)
        movement.text(DateTime(kFirstDay.addDays(qint64(s) * kDays / (scale.goods() * 2)), 30000))
            .text(GoodsCode(random.below(scale.goods()))).real(10).text("超级用户").run();
}

// One event reminder per member: the birthday record of each member with a
// birth date, as the member window writes it, and for the others a reminder
// of another mode (once, weekly, monthly, yearly), as the shop arranges them.
void FillEventReminders(sqlite3* db)
{
    // Takes month and day out of the stored text: 1985-03-07 00:00:00 becomes 0307.
    Exec(db, "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
             "select [会员卡号],[会员姓名],'1:未联系','5:生日提醒',substr([出生日期],6,2)||substr([出生日期],9,2),'生日前3天',"
             "'生日提醒','' from [会员信息] where [出生日期] is not null order by [会员卡号]");
    // The format depends on the mode. Row 4 is a single date, 2026-01-05; row 1 a seven-place week
    // mask, 0000001, cut from a string where any such window holds exactly one 1; row 2 the day
    // 03; row 3 month and day, 0404.
    Exec(db, "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
             "select [会员卡号],[会员姓名],'1:未联系',"
             "case [rowid]%4 when 0 then '1:一次性' when 1 then '2:每周' when 2 then '3:每月' else '4:每年' end,"
             "case [rowid]%4 when 0 then date('2026-01-01',([rowid]%730)||' days')||' 00:00:00' "
             "when 1 then substr('10000001000000',1+[rowid]%7,7) "
             "when 2 then substr('0'||(1+[rowid]%31),-2,2) "
             "else substr('0'||(1+[rowid]%12),-2,2)||substr('0'||(1+[rowid]%28),-2,2) end,"
             "'','保养提醒','' from [会员信息] where [出生日期] is null order by [会员卡号]");
}

void FillDatabase(const QString& path, const BenchScale& scale)
{
    sqlite3* db = nullptr;
    // Opened without the create flag, so the installation must have made the file before.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    const QByteArray key = kBenchKey.toUtf8();
    // The key has to be set before the first statement touches the file. This call does not test
    // it; a wrong key shows up as an error on first access.
    sqlite3_key(db, key.constData(), int(key.size()));
    try {
        // A negative size counts KiB, so this allows 256 MiB of pages.
        Exec(db, "PRAGMA cache_size=-262144");
        // One transaction for all rows avoids a disk sync per insert and leaves nothing half
        // filled.
        Exec(db, "BEGIN IMMEDIATE");
        Random random;
        FillCatalogue(db, scale, random);
        const QList<Member> members = FillMembers(db, scale, random);
        FillBills(db, scale, members, random);
        FillRecharges(db, scale, members, random);
        FillEventReminders(db);
        // No ANALYZE: the engine plans these statements as it would on an operator's database.
        Exec(db, "COMMIT");
    } catch (...) {
        // Closing with the transaction still open rolls it back. The inserts were already
        // finalized while the exception unwound.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace

QString BenchProgramFolder(const QString& dataFolder, const BenchScale& scale, double* seconds)
{
    *seconds = 0;
    // Member count, generator version and schema version are all in the name, so a change in one
    // of them leads to a new folder while older ones stay on disk.
    const QString folder = QDir(dataFolder).filePath(
        QStringLiteral("members-%1-v%2-s%3").arg(scale.members).arg(kGeneratorVersion).arg(kSchemaVersion));
    // The file's presence is proof enough of a finished database, because the folder gets this
    // name only after filling succeeded. seconds stays 0 in this case.
    if (QFile::exists(DatabasePath(folder)))
        return folder;
    QElapsedTimer timer;
    timer.start();
    const QString making = folder + QStringLiteral(".making");
    // Clears what an interrupted run may have left behind.
    QDir(making).removeRecursively();
    QDir().mkpath(making);
    // Set before the installation, since FillDatabase opens the installed file with this same key.
    qputenv("WASHBAY_DB_KEY", kBenchKey.toUtf8());
    if (const Outcome outcome = InstallDatabase(making); !outcome)
        throw std::runtime_error(outcome.message.toStdString());
    FillDatabase(DatabasePath(making), scale);
    if (!QDir().rename(making, folder))
        throw std::runtime_error("cannot rename " + making.toStdString());
    *seconds = timer.elapsed() / 1000.0;
    return folder;
}
