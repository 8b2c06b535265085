/*
 * Gives the program's entry fields a list of awkward texts and checks that each is refused with a
 * message and no write, or stored as the field's reader understands it. Fields are table entries
 * that pair an operation with the place it writes and a check of the result. The text and number
 * tables run through FieldFaults, one child process per field; the money, reader, settings, query,
 * path, SMS and lookup tests loop over their cases in the test process. Tests that need a database
 * begin with a ProgramFolder of their own, so their rows do not reach another test.
 */
#include "child_processes.h"
#include "counter_returns.h"
#include "counter_sales.h"
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"

#include "app/company_info.h"
#include "app/operators.h"
#include "app/permissions.h"
#include "goods/goods_catalogue.h"
#include "goods/goods_categories.h"
#include "goods/stock_movements.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "members/card_levels.h"
#include "members/card_operations.h"
#include "members/checkout_member.h"
#include "members/counted_recharge.h"
#include "members/discount_schemes.h"
#include "members/member_records.h"
#include "members/member_search.h"
#include "members/recharge.h"
#include "points/exchange_gifts.h"
#include "points/points_exchange.h"
#include "points/points_settings.h"
#include "reminders/event_reminders.h"
#include "reminders/expiry_reminders.h"
#include "reminders/reminder_settings.h"
#include "sales/bill_lines.h"
#include "sales/checkout.h"
#include "sales/commission.h"
#include "sales/counted_consumption.h"
#include "sales/returns.h"
#include "staff/employees.h"
#include "statistics/commission_statistics.h"
#include "statistics/statistics_pages.h"
#include "store/data_module.h"
#include "store/program_settings.h"
#include "store/typed_numbers.h"
#include "store/values.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using Dm = TglossdeskDMForm;

// What an operator may type or paste into a field, meant or not.
struct HostileText {
    const char* label;
    QString text;
};

// Positions matter to the tests that seed one row per text: row H0 holds the first text, H1 the
// second, and so on. The texts must stay different from one another, because a lookup by text
// expects to arrive at the row with its own number.
QList<HostileText> HostileTexts()
{
    // The escape-code text is written as two adjacent literals, because a 2 directly after \x1b
    // would be read as part of the hex escape. The last text has 1 << 20, or 1,048,576,
    // characters, each of them three bytes in UTF-8.
    return {
        { "quotes", QStringLiteral("O'Brien \"车\" '); drop table [会员信息]; --") },
        { "percent", QStringLiteral("100%") },
        { "underscore", QStringLiteral("a_b_") },
        { "brackets", QStringLiteral("[会员信息].[会员卡号] (x) {y} <z>") },
        { "NUL inside", QStringLiteral("前") + QChar(0) + QStringLiteral("后") },
        { "CR LF inside", QStringLiteral("第一行\r\n第二行") },
        { "escape codes", QStringLiteral("1\x01\x07\x1b" "2") },
        { "short quotes", QStringLiteral("a'b\"c'); --") },
        { "lone surrogate", QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") },
        { "emoji", QStringLiteral("🚗💦👍🏽") },
        { "invalid date", QStringLiteral("2026-02-30") },
        { "edge date", QStringLiteral("9999-12-31 23:59:59") },
        { "zero date", QStringLiteral("0000-00-00 00:00:00") },
        { "exponent", QStringLiteral("1e5") },
        { "sub-cent", QStringLiteral("0.005") },
        { "negative", QStringLiteral("-500") },
        { "NaN", QStringLiteral("NaN") },
        { "infinity", QStringLiteral("inf") },
        { "minus zero", QStringLiteral("-0") },
        { "full-width digits", QStringLiteral("１２３") },
        { "past 2^31", QStringLiteral("2147483648") },
        { "past 2^63", QStringLiteral("9223372036854775808") },
        { "spaces around", QStringLiteral("  两边有空格  ") },
        // Last: a megabyte in a key column slows every later insert beside it.
        { "one megabyte", QString(1 << 20, QChar(u'洗')) },
    };
}

// What a stored text field must read back as: the text as the window trims
// it, through UTF-8 (a lone surrogate has no UTF-8 form and becomes U+FFFD).
QString Stored(const QString& typed)
{
    // Trimming takes whitespace off the two ends, so the CR LF and the NUL inside a text stay.
    // Tests also compare this result with the plainly trimmed text, to recognise a text that UTF-8
    // cannot carry unchanged and so cannot be searched for literally.
    return QString::fromUtf8(typed.trimmed().toUtf8());
}

// The row added last normally has the highest rowid, so this reads what the latest operation
// wrote. Table and column go into the statement as text, because SQL cannot bind names as
// parameters; pass names from the field tables here, not typed text. An empty table gives a null
// string, which compares equal to an empty value.
QString LastRowValue(Database& db, const QString& table, const QString& column)
{
    const RowSet rows
        = db.QueryRows(QStringLiteral("select [%1] from [%2] order by rowid desc limit 1").arg(column, table));
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
}

qint64 RowCount(Database& db, const QString& table)
{
    return db.QueryRows(QStringLiteral("select count(*) from [%1]").arg(table)).value(0, 0).toLongLong();
}

// What is wrong with the table's last row after a field took this text;
// empty when it is sound.
using StoredFault
    = std::function<QString(Database& db, const QString& table, const QString& column, const QString& text)>;

// A text field reads back as typed, trimmed.
QString ReadsBack(Database& db, const QString& table, const QString& column, const QString& text)
{
    // Both sides are compared after the same trimming and UTF-8 round trip, so the lone surrogate
    // is expected back as U+FFFD and not as typed.
    return LastRowValue(db, table, column) == Stored(text) ? QString() : QStringLiteral("does not read back");
}

// A text that links rows of different tables (a card number, a code, a name
// that other rows copy) is refused when, trimmed, it holds a control
// character, a line break or a broken character, or more than twenty
// characters; any other reads back as typed, trimmed.
QString KeyTextFault(Database& db, const QString& table, const QString& column, const QString& text)
{
    // This runs on a text the operation has accepted, so an unfit text is itself the fault. The
    // limit counts code points and not UTF-16 units: the emoji text has 4 code points in 8 units.
    // Validity is tested on the string itself, because the conversion to UCS-4 replaces a broken
    // surrogate and would hide it.
    const QString key = text.trimmed();
    const QList<uint> characters = key.toUcs4();
    const bool unfit = !QStringView(key).isValidUtf16() || characters.size() > 20
        || std::any_of(characters.begin(), characters.end(), [](uint c) {
               // In the text with a line break inside, CR is 0x0d and so below 0x20, which makes
               // it unfit. The text with blanks around it has 5 characters once trimmed, none of
               // them in these ranges, so it may be stored and must then read back.
               return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
           });
    return unfit ? QStringLiteral("taken as a key text") : ReadsBack(db, table, column, text);
}

// An entry point that takes typed or pasted text: the operation given the
// text, with valid values in its window's other fields (n makes them unique
// per case), and the column the text goes to.
struct Field {
    const char* name;
    const char* table;
    const char* column;
    std::function<Outcome(Dm&, const QString& text, int n)> store;
    bool addsRow = true; // false: the operation changes the table's one row
    // Called after the operation went through, never after a refusal. An empty answer means sound;
    // any other text becomes part of the fault line.
    StoredFault storedFault = ReadsBack;
};

// Gives 唯一7 for n = 7. It fills a name that is not under test, so that a refusal of a repeated
// name cannot be mistaken for the effect of the hostile text.
QString Unique(int n)
{
    return QStringLiteral("唯一%1").arg(n);
}

// With n = 0 this is G0, the goods that the stock, sale and return fields book on. The cases count
// from 1, so their goods G1, G2 and so on never meet that code. The filled fields are plain valid
// values, so the one a case overwrites decides the outcome.
GoodsEntry GoodsWith(int n)
{
    GoodsEntry entry;
    entry.category = QStringLiteral("洗护用品");
    entry.code = QStringLiteral("G%1").arg(n);
    entry.name = QStringLiteral("洗车液");
    entry.quantity = QStringLiteral("1");
    return entry;
}

// The numbers M1, M2 and so on stay clear of M0, the member that a field's database starts with.
// Level and scheme are ordinary names; a case then overwrites one field.
MemberFields MemberWith(int n)
{
    MemberFields fields;
    fields.cardNumber = QStringLiteral("M%1").arg(n);
    fields.name = QStringLiteral("会员");
    fields.level = QStringLiteral("普通会员");
    fields.scheme = QStringLiteral("不优惠");
    return fields;
}

// A member field: a new member with the text in that field.
Field MemberField(const char* name, const char* column, QString MemberFields::*field, StoredFault fault = ReadsBack)
{
    // The pointer to a MemberFields member selects where the text goes, so one builder serves the
    // text, number and date fields of the member window. A case saves a new member, hence the one
    // added row.
    return { name, "会员信息", column,
        [field](Dm& dm, const QString& t, int n) {
            MemberFields fields = MemberWith(n);
            fields.*field = t;
            return SaveMember(dm.mainADOC, fields, MemberMode::Add);
        },
        true, std::move(fault) };
}

// A date field stores the date its reader reads, as the canonical text.
QString StoredAsDate(Database& db, const QString& table, const QString& column, const QString& text)
{
    // The text has been taken by now, so one that TypedDate cannot read, such as a 30 February, is
    // a fault whatever the column holds. For a readable text the column must equal DateText of
    // that date, so different spellings of one day end in one stored form.
    const std::optional<QDate> read = TypedDate(text);
    if (!read)
        return QStringLiteral("taken although it is no date");
    return LastRowValue(db, table, column) == DateText(*read) ? QString() : QStringLiteral("stored as another date");
}

// The member the card fields work on, added to every field's database.
const QString kHostileMember = QStringLiteral("M0");

// CommitRecharge works on the member as OpenRecharge fills it in, so the opening comes first and
// its refusal is returned before anything is committed. Opening again on each call reads the
// member after the recharges of earlier cases.
Outcome RechargeWith(Dm& dm, const QString& paid, const QString& credited, const QString& note)
{
    RechargeMember member;
    if (Outcome opened = OpenRecharge(dm.mainADOC, kHostileMember, RechargeCaller::MemberPage, member); !opened)
        return opened;
    RechargeResult result;
    return CommitRecharge(dm.mainADOC, member, { paid, credited, note, false }, result);
}

// The member password window, answered yes.
class AcceptedPassword final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};
// A cash sale of the goods the fields book on, to the member the card fields work on.
CounterSale SaleOfOne(PaymentKind payment)
{
    // Employee, remark and amount are left as null strings, and a null amount leaves the bill's
    // own total to be settled. The last group holds the fields of the on-account window, which the
    // chooser hands over when the sale is put on account.
    return { kHostileMember, QStringLiteral("G0"), QStringLiteral("洗车液"), QStringLiteral("1"), {}, payment, {}, {},
        { QStringLiteral("张三"), QStringLiteral("139"), QStringLiteral("文一路"), QStringLiteral("月底") } };
}

// A return to the card of one piece of the goods the fields book on, by
// the member the card fields work on, with the text in one of its fields.
Outcome ReturnWith(Dm& dm, const QString& remark, const QString& amount, const QString& quantity)
{
    // A test of the remark or the quantity passes a null amount, which leaves the refund at the
    // return's own total.
    return ReturnAtCounter(dm,
        { kHostileMember, QStringLiteral("G0"), QStringLiteral("洗车液"), quantity, RefundMethod::Card, remark,
            amount });
}

class NoPasswordAsked final : public MemberPasswordCheck {
public:
    bool confirmed(const CheckoutMember&, const QString&) override { return true; }
};

// An on-account window's field: the bill put on account with the text in that field.
Field OnAccountField(const char* name, const char* column, QString OnAccountEntry::*field)
{
    // Starts from a complete on-account entry and overwrites one of its fields through the member
    // pointer. Each case is a whole sale, so a new row in 挂帐单 is expected for every text taken.
    return { name, "挂帐单", column, [field](Dm& dm, const QString& t, int) {
                CounterSale sale = SaleOfOne(PaymentKind::OnAccount);
                sale.onAccount.*field = t;
                return SellAtCounter(dm, sale);
            } };
}

// Reminder fields: an expiry reminder and a monthly event reminder of the
// hostile member, with the text in one field.
ExpiryReminderEntry ExpiryWith()
{
    return { kHostileMember, QStringLiteral("保险到期"), QStringLiteral("2027-03-05"), {} };
}
EventReminderEntry EventWith()
{
    // Mode 3 with day 05 is a complete monthly reminder, so a case needs to change just its own
    // field. The one-time reminder test sets another mode and a date on top of it.
    EventReminderEntry entry;
    entry.card = kHostileMember;
    entry.name = QStringLiteral("会员");
    entry.mode = QStringLiteral("3:每月");
    entry.monthDay = QStringLiteral("05");
    return entry;
}
QList<Field> TextFields()
{
    // The values of an entry are name, table, column, operation, addsRow and storedFault. The last
    // two may be left off and then mean one new row and ReadsBack. An entry that names its own
    // check must also write the true or false before it, because aggregate initialisation cannot
    // skip a member. Use KeyTextFault for a text that other rows copy, and ReadsBack for plain
    // remarks and details.
    return {
        // The operators' fields hash a password per case: they start first.
        { "操作人员", "操作人员", "操作人员",
            [](Dm& dm, const QString& t, int) {
                return AddOperator(dm.mainADOC, t, QStringLiteral("1"), QStringLiteral("1"));
            },
            true, KeyTextFault },
        { "操作密码", "操作人员", "操作密码",
            [](Dm& dm, const QString& t, int n) { return AddOperator(dm.mainADOC, Unique(n), t, t); }, true,
            [](Database& db, const QString& table, const QString&, const QString& t) {
                // The stored password is not compared as text. The operator of the last row is
                // read back, and VerifyPassword has to accept the typed text, trimmed, for that
                // name.
                return VerifyPassword(db, LastRowValue(db, table, QStringLiteral("操作人员")), Stored(t))
                    ? QString()
                    : QStringLiteral("the password does not verify");
            } },
        { "商品编号", "商品信息", "商品编号",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.code = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, KeyTextFault },
        { "商品名称", "商品信息", "商品名称",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.name = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            } },
        { "商品条码", "商品信息", "商品条码",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.barcode = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            } },
        { "单位", "商品信息", "单位",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.unit = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            } },
        { "规格型号", "商品信息", "规格型号",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.modelType = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            } },
        { "所属类别", "商品信息", "所属类别",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.category = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, KeyTextFault },
        { "进货备注", "商品进退单", "备注",
            [](Dm& dm, const QString& t, int) {
                // Books on G0, which the field's database has from the start, so the remark is the
                // one value that varies. Each movement adds a row to 商品进退单.
                return BookStockMovement(dm, QStringLiteral("G0"), StockKind::In, QStringLiteral("1"), t);
            } },
        { "类别编号", "商品类别", "类别编号",
            [](Dm& dm, const QString& t, int n) {
                // The text under test goes into the number, so the name is made unique; the next
                // entry turns this round. Levels, schemes and gifts are paired in the same way,
                // because a clash in the other value would refuse the case for the wrong reason.
                return SaveCategory(dm, {}, { t, Unique(n) });
            } },
        { "类别名称", "商品类别", "类别名称",
            [](Dm& dm, const QString& t, int n) {
                return SaveCategory(dm, {}, { QString::number(n), t });
            },
            true, KeyTextFault },
        { "会员卡编号", "储值卡等级", "会员卡编号",
            [](Dm& dm, const QString& t, int n) {
                return SaveCardLevel(
                    dm.mainADOC, { t, Unique(n), QStringLiteral("0.9"), QStringLiteral("1"), {}, {} }, {});
            } },
        { "会员卡等级", "储值卡等级", "会员卡等级",
            [](Dm& dm, const QString& t, int n) {
                return SaveCardLevel(
                    dm.mainADOC, { QString::number(n), t, QStringLiteral("0.9"), QStringLiteral("1"), {}, {} }, {});
            },
            true, KeyTextFault },
        { "优惠编号", "优惠方式", "编号",
            [](Dm& dm, const QString& t, int n) {
                return SaveDiscountScheme(dm.mainADOC,
                    { t, Unique(n), SchemeKind::DepositBonus, QStringLiteral("0.1"), {}, {} }, SchemeSave::Add);
            } },
        { "优惠名称", "优惠方式", "优惠名称",
            [](Dm& dm, const QString& t, int n) {
                return SaveDiscountScheme(dm.mainADOC,
                    { QStringLiteral("S%1").arg(n), t, SchemeKind::DepositBonus, QStringLiteral("0.1"), {}, {} },
                    SchemeSave::Add);
            },
            true, KeyTextFault },
        { "员工姓名", "员工信息", "员工姓名",
            [](Dm& dm, const QString& t, int) {
                return SaveEmployee(dm.mainADOC, { t, {}, {}, {}, {} }, {});
            },
            true, KeyTextFault },
        { "职务", "员工信息", "职务",
            [](Dm& dm, const QString& t, int n) {
                return SaveEmployee(dm.mainADOC, { Unique(n), t, {}, {}, {} }, {});
            } },
        { "联系电话", "员工信息", "联系电话",
            [](Dm& dm, const QString& t, int n) {
                return SaveEmployee(dm.mainADOC, { Unique(n), {}, t, {}, {} }, {});
            } },
        { "联系地址", "员工信息", "联系地址",
            [](Dm& dm, const QString& t, int n) {
                return SaveEmployee(dm.mainADOC, { Unique(n), {}, {}, t, {} }, {});
            } },
        { "备注", "员工信息", "备注",
            [](Dm& dm, const QString& t, int n) {
                return SaveEmployee(dm.mainADOC, { Unique(n), {}, {}, {}, t }, {});
            } },
        { "兑换商品编号", "兑换商品", "商品编号",
            [](Dm& dm, const QString& t, int n) {
                return SaveGift(dm, {}, { t, Unique(n), {}, {} });
            },
            true, KeyTextFault },
        { "兑换商品名称", "兑换商品", "商品名称",
            [](Dm& dm, const QString& t, int n) {
                return SaveGift(dm, {}, { QStringLiteral("L%1").arg(n), t, {}, {} });
            } },
        { "公司名称", "用户信息", "用户名称",
            [](Dm& dm, const QString& t, int) {
                // 用户信息 keeps its one row, so addsRow is false: a successful save must leave the
                // row count as it was, and the check reads that row. The entries after this one
                // supply 店 as the name, so that their own text is what decides.
                return SaveCompanyInfo(dm.mainADOC, { t, {}, {}, {}, {} });
            },
            false },
        { "公司电话", "用户信息", "联系电话",
            [](Dm& dm, const QString& t, int) {
                return SaveCompanyInfo(dm.mainADOC, { QStringLiteral("店"), t, {}, {}, {} });
            },
            false },
        { "电子邮箱", "用户信息", "电子邮箱",
            [](Dm& dm, const QString& t, int) {
                return SaveCompanyInfo(dm.mainADOC, { QStringLiteral("店"), {}, t, {}, {} });
            },
            false },
        { "公司网址", "用户信息", "公司网址",
            [](Dm& dm, const QString& t, int) {
                return SaveCompanyInfo(dm.mainADOC, { QStringLiteral("店"), {}, {}, t, {} });
            },
            false },
        { "公司地址", "用户信息", "联系地址",
            [](Dm& dm, const QString& t, int) {
                return SaveCompanyInfo(dm.mainADOC, { QStringLiteral("店"), {}, {}, {}, t });
            },
            false },
        MemberField("会员卡号", "会员卡号", &MemberFields::cardNumber, KeyTextFault),
        MemberField("会员姓名", "会员姓名", &MemberFields::name, KeyTextFault),
        MemberField("会员备注", "备注", &MemberFields::remark),
        MemberField("车牌号码", "车牌号码", &MemberFields::plate),
        MemberField("会员电话", "联系电话", &MemberFields::phone),
        MemberField("品牌型号", "品牌型号", &MemberFields::brand),
        MemberField("车辆颜色", "车辆颜色", &MemberFields::colour),
        MemberField("发动机号", "发动机号", &MemberFields::engineNumber),
        MemberField("车架号", "车架号", &MemberFields::frameNumber),
        MemberField("行驶里程", "行驶里程", &MemberFields::mileage),
        MemberField("会员地址", "联系地址", &MemberFields::address),
        MemberField("其它信息", "其它信息", &MemberFields::otherInfo),
        MemberField("单位职业", "单位职业", &MemberFields::occupation),
        // The checkout page's remark memo, for the member loaded on it.
        { "备注信息", "会员信息", "备注信息",
            [](Dm& dm, const QString& t, int) {
                // The dereference relies on M0, which FieldFaults inserts before the first case.
                // Reading the member again each time gives the operation the remark that the
                // previous case left.
                CheckoutMember member = *ReadCheckoutMember(dm.mainADOC, kHostileMember);
                return SaveMemberRemark(dm.mainADOC, member, t);
            },
            false },
        { "会员密码", "会员信息", "会员密码",
            [](Dm& dm, const QString& t, int n) {
                // Password and confirmation get the same text, so a mismatch between them cannot
                // be the reason for a refusal. The check then asks VerifyMemberPassword about the
                // stored value instead of comparing the column with the text.
                MemberFields fields = MemberWith(n);
                fields.password = fields.confirmation = t;
                return SaveMember(dm.mainADOC, fields, MemberMode::Add);
            },
            true,
            [](Database& db, const QString& table, const QString& column, const QString& t) {
                return VerifyMemberPassword(LastRowValue(db, table, column), Stored(t))
                    ? QString()
                    : QStringLiteral("the password does not verify");
            } },
        { "计次服务名称", "临时计次充值", "服务名称",
            [](Dm& dm, const QString& t, int n) {
                return SaveCountedLine(
                    dm.mainADOC, { QString::number(n), t, QStringLiteral("1"), QStringLiteral("1") }, std::nullopt);
            } },
        { "续费备注", "会员充值", "备注",
            [](Dm& dm, const QString& t, int) {
                return RechargeWith(dm, QStringLiteral("10"), QStringLiteral("10"), t);
            } },
        // The member's card takes each text in turn as its new number.
        { "新的卡号", "会员信息", "会员卡号",
            [](Dm& dm, const QString& t, int) {
                // An accepted text becomes the card number, so the next case must start from
                // whatever number is there now and not from M0. The table has this one member, so
                // the last row is always the right one.
                const QString current
                    = LastRowValue(dm.mainADOC, QStringLiteral("会员信息"), QStringLiteral("会员卡号"));
                return ChangeCard(dm.mainADOC, current, { t, {}, {}, {} });
            },
            false, KeyTextFault },
        // No member has such a card: refused, nothing moves.
        { "转入会员卡号", "会员信息", "卡内余额",
            [](Dm& dm, const QString& t, int) {
                // The column watched is the balance. Money that left the card in spite of a
                // refusal would show as a changed last value, and an acceptance would be reported
                // too, because the balance cannot read back as any of these texts.
                return TransferBalance(dm.mainADOC, { kHostileMember, t, true, {} }, [] { return true; });
            },
            false },
        // The counted consumption's remark, booked with no uses spent.
        { "计次消费备注", "会员消费", "消费备注",
            [](Dm& dm, const QString& t, int) {
                // Sets the uses back to 1 before every text, so that all cases open the
                // consumption from the same state. The member below is filled by hand with the
                // card number and the status 可用.
                dm.mainADOC.ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=1 where [会员卡号]=:hykh"),
                    { { QStringLiteral("hykh"), kHostileMember } });
                CheckoutMember member;
                member.cardNumber = kHostileMember;
                member.status = QStringLiteral("可用");
                AcceptedPassword password;
                if (Outcome o = OpenCountedConsumption(dm.mainADOC, member, password); !o)
                    return o;
                QString number;
                return SettleCountedConsumption(dm, member, t, number);
            } },
        // The counter.
        { "消费备注", "会员消费", "消费备注",
            [](Dm& dm, const QString& t, int) {
                CounterSale sale = SaleOfOne(PaymentKind::Cash);
                sale.remark = t;
                return SellAtCounter(dm, sale);
            } },
        OnAccountField("挂单会员姓名", "会员姓名", &OnAccountEntry::name),
        OnAccountField("挂单联系电话", "联系电话", &OnAccountEntry::phone),
        OnAccountField("挂单联系地址", "联系地址", &OnAccountEntry::address),
        OnAccountField("挂单备注", "备注信息", &OnAccountEntry::remark),
        // Reminders.
        { "到期提醒事件名称", "到期提醒", "事件名称",
            [](Dm& dm, const QString& t, int) {
                // Each reminder case begins with a complete entry and changes one field; the empty
                // last argument asks for a new reminder, so one row is added.
                ExpiryReminderEntry e = ExpiryWith();
                e.eventName = t;
                return SaveExpiryReminder(dm.mainADOC, e, std::nullopt);
            } },
        { "到期提醒备注", "到期提醒", "备注",
            [](Dm& dm, const QString& t, int) {
                ExpiryReminderEntry e = ExpiryWith();
                e.remark = t;
                return SaveExpiryReminder(dm.mainADOC, e, std::nullopt);
            } },
        { "事件名称列表", "事件名称", "事件名称",
            [](Dm& dm, const QString& t, int) { return SaveEventName(dm.mainADOC, t, std::nullopt); } },
        { "提醒内容", "事件提醒", "提醒内容",
            [](Dm& dm, const QString& t, int) {
                EventReminderEntry e = EventWith();
                e.content = t;
                return SaveEventReminder(dm.mainADOC, e, std::nullopt);
            } },
        { "联系结果", "事件提醒", "联系结果",
            [](Dm& dm, const QString& t, int) {
                EventReminderEntry e = EventWith();
                e.result = t;
                return SaveEventReminder(dm.mainADOC, e, std::nullopt);
            } },
        // Taking sales back.
        { "退货备注", "会员消费", "消费备注",
            [](Dm& dm, const QString& t, int) { return ReturnWith(dm, t, {}, QStringLiteral("1")); } },
        // The return window's goods box: no goods has such a bar code, so the
        // goods list opens (filtering literally) and no line is added.
        { "退货商品编码", "临时消费商品", "商品编号",
            [](Dm& dm, const QString& t, int) {
                // Opening a return is done for every text, so each gets a bill of its own. If the
                // goods list did not open, the success is turned into a refusal; FieldFaults then
                // sees that a refusal added a row and reports it. Nothing is to be stored here, so
                // no added row is expected and the check of the stored value has nothing to say.
                CheckoutMember member = *ReadCheckoutMember(dm.mainADOC, kHostileMember);
                OpenBill bill;
                NoPasswordAsked password;
                if (Outcome opened = OpenReturn(dm.mainADOC, member, password, bill); !opened)
                    return opened;
                bool showList = false;
                const Outcome added = AddReturnLineByBarcode(dm.mainADOC, bill, t, showList);
                return added && !showList ? Outcome::refused(QStringLiteral("a line was added for a code no goods has"))
                                          : added;
            },
            false, [](Database&, const QString&, const QString&, const QString&) { return QString(); } },
    };
}

// A number field stores the number its reader reads from the text, and
// takes no text its reader refuses.
StoredFault StoredAs(std::optional<double> (*reading)(const QString& text))
{
    return [reading](Database& db, const QString& table, const QString& column, const QString& text) {
        const std::optional<double> read = reading(text);
        if (!read)
            return QStringLiteral("taken although it is no number");
        const RowSet rows
            = db.QueryRows(QStringLiteral("select [%1] from [%2] order by rowid desc limit 1").arg(column, table));
        const QVariant stored = rows.isEmpty() ? QVariant() : rows.value(0, 0);
        if (stored.typeId() != QMetaType::Double && stored.typeId() != QMetaType::LongLong)
            return QStringLiteral("stored as no number");
        return stored.toDouble() == *read ? QString() : QStringLiteral("stored as ") + stored.toString();
    };
}

// Turns the amount into a double so that money can share StoredAs with the other numbers. A text
// without a reading stays without one and does not become zero, which would be a valid amount.
std::optional<double> AmountReading(const QString& text)
{
    const std::optional<Money> amount = TypedAmount(text);
    return amount ? std::optional<double>(amount->toDouble()) : std::nullopt;
}
// Money that changes hands: whole cents, never below zero.
std::optional<double> CentsReading(const QString& text)
{
    // A text such as 0.005 has no reading here, so a field that books it is reported even if the
    // stored number looks close.
    const std::optional<Money> amount = TypedCents(text);
    return amount ? std::optional<double>(amount->toDouble()) : std::nullopt;
}
// A return stores its refund amount and its quantities negated.
std::optional<double> ReturnedAmountReading(const QString& text)
{
    // A typed 12.50 is expected in the table as -12.5. An unreadable text has no reading to negate
    // and remains a fault if it was taken.
    const std::optional<double> amount = CentsReading(text);
    return amount ? std::optional<double>(-*amount) : std::nullopt;
}
std::optional<double> ReturnedQuantityReading(const QString& text)
{
    // A blank quantity counts as one piece, so -1 is expected in the table. Other texts go to
    // TypedQuantity as they are.
    const std::optional<double> quantity = TypedQuantity(text.trimmed().isEmpty() ? QStringLiteral("1") : text);
    return quantity ? std::optional<double>(-*quantity) : std::nullopt;
}
std::optional<double> WholeReading(const QString& text)
{
    // Every int has an exact double, so the conversion cannot blur the comparison in StoredAs.
    const std::optional<int> whole = TypedWholeNumber(text);
    return whole ? std::optional<double>(*whole) : std::nullopt;
}
std::optional<double> CountReading(const QString& text)
{
    // TypedCount treats a minus sign differently from TypedWholeNumber: the reader test below
    // expects -0 as 0 and -1 as -1 here, while the whole-number reader refuses both.
    const std::optional<int> count = TypedCount(text);
    return count ? std::optional<double>(*count) : std::nullopt;
}

// A number read as a decimal within the range its column's meaning allows.
template <int Lowest, int Highest, bool LowestIncluded = true> std::optional<double> DecimalWithin(const QString& text)
{
    // With <0, 1> both ends are allowed; with <0, 100, false> zero is refused and 100 is allowed.
    // The text 2147483648 is a readable decimal but lies above either limit, so a field that
    // stores it is at fault.
    const std::optional<double> value = TypedDecimal(text);
    if (!value || *value > Highest || *value < Lowest || (!LowestIncluded && *value == Lowest))
        return std::nullopt;
    return value;
}

// A level's rate: a rate above 1 counts as 1.
std::optional<double> LevelRateReading(const QString& text)
{
    // The text 2147483648 is therefore expected in the table as 1 and is no reason for a refusal.
    // There is no lower bound here beyond what TypedDecimal itself accepts.
    const std::optional<double> value = TypedDecimal(text);
    return value ? std::optional<double>(std::min(*value, 1.0)) : std::nullopt;
}

// The days field: left empty it counts as 0.
std::optional<double> AdvanceDaysReading(const QString& text)
{
    return text.isEmpty() ? std::optional<double>(0) : WholeReading(text);
}

PointsSettingsEntry PointsWith(const QString& yuanPerPoint, const QString& referralPoints, const QString& threshold)
{
    return { true, yuanPerPoint, true, referralPoints, threshold, 1, false };
}

// The counter windows' number fields: each adds to one bill opened once
// per field for the member the card fields work on, so that the lines add up.
OpenBill& BillOfTheField(Dm& dm)
{
    // A static lasts as long as the process, and ExpectNoFieldFaults runs each field in a child
    // process, so no two fields share a bill. Two fields in one process would share it, and the
    // second would add to a bill opened in the first one's database.
    static std::optional<OpenBill> bill;
    if (!bill) {
        struct NoPassword final : MemberPasswordCheck {
            bool confirmed(const CheckoutMember&, const QString&) override { return true; }
        } password;
        bill.emplace();
        OpenNewBill(dm.mainADOC, *ReadCheckoutMember(dm.mainADOC, kHostileMember), password, *bill);
    }
    return *bill;
}
// Refers to G0, which FieldFaults adds before the first case. The checks do not depend on the zero
// price: they read back the quantity, the rate or the price that was typed.
const ChosenGoods kFieldGoods { QStringLiteral("G0"), QStringLiteral("洗车液"), Money() };
std::optional<double> QuantityReading(const QString& text)
{
    return TypedQuantity(text);
}
std::optional<double> BillRateReading(const QString& text)
{
    return TypedRate(text);
}

// A share typed into the share window of one line's split of that kind (1:
// a percentage, 2: yuan per piece), begun once, so that the shares add up.
Outcome ShareOfTheSplit(Dm& dm, int kind, const QString& share)
{
    // The map keeps one split per kind, so percentages and yuan shares never meet in one split.
    // try_emplace inserts when the kind is new, so begun is true on the first call of a kind, when
    // Begin is due, and false on the later ones, which go on with the same split.
    static std::map<int, LineCommission> splits;
    const auto [split, begun] = splits.try_emplace(kind);
    if (begun)
        split->second.Begin(
            dm.mainADOC, { QStringLiteral("G0"), QStringLiteral("洗车液"), kind, 1e9, Money(), QStringLiteral("1"), 1 });
    dm.mainADOC.ExecStatement(QStringLiteral("insert into [所有员工] ([员工姓名]) values('王五')"));
    return split->second.AddShare(dm.mainADOC, QStringLiteral("王五"), share);
}

QList<Field> NumberFields()
{
    // Each entry names the reader that its field is held to, through StoredAs, or StoredAsDate for
    // dates. Choose it with care when adding a field: a looser reader lets a wrongly taken text
    // pass, and a stricter one reports a sound value as a fault.
    return {
        { "预售单价", "商品信息", "预售单价",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.salePrice = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, StoredAs(AmountReading) },
        { "进货单价", "商品信息", "进货单价",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.purchasePrice = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, StoredAs(AmountReading) },
        { "期初数量", "商品信息", "数量",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.quantity = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, StoredAs(AmountReading) },
        { "提成", "商品信息", "提成比例/金额",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.commission = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, StoredAs(AmountReading) },
        { "最低折扣", "商品信息", "最低折扣",
            [](Dm& dm, const QString& t, int n) {
                auto e = GoodsWith(n);
                e.lowestDiscount = t;
                return SaveGoods(dm, GoodsMode::Add, e);
            },
            true, StoredAs(DecimalWithin<0, 1>) },
        { "优惠倍数", "优惠方式", "优惠量",
            [](Dm& dm, const QString& t, int n) {
                // The multiplier belongs to a DepositBonus scheme, so the two values of the other
                // scheme kind are left empty. Zero is no valid multiplier, hence the range that
                // leaves out its lower end.
                return SaveDiscountScheme(dm.mainADOC,
                    { QString::number(n), Unique(n), SchemeKind::DepositBonus, t, {}, {} }, SchemeSave::Add);
            },
            true, StoredAs(DecimalWithin<0, 100, false>) },
        { "服务折扣", "储值卡等级", "服务折扣",
            [](Dm& dm, const QString& t, int n) {
                // The level number and name come from n, so the rate is the value that decides.
                return SaveCardLevel(
                    dm.mainADOC, { QString::number(n), Unique(n), t, QStringLiteral("1"), {}, {} }, {});
            },
            true, StoredAs(LevelRateReading) },
        { "进货数量", "商品进退单", "数量",
            [](Dm& dm, const QString& t, int) {
                return BookStockMovement(dm, QStringLiteral("G0"), StockKind::In, t, {});
            },
            true, StoredAs(AmountReading) },
        { "兑换商品库存", "兑换商品", "库存数量",
            [](Dm& dm, const QString& t, int n) {
                return SaveGift(dm, {}, { QStringLiteral("L%1").arg(n), QStringLiteral("雨刷"), t, {} });
            },
            true, StoredAs(CountReading) },
        { "兑换积分", "兑换商品", "兑换积分",
            [](Dm& dm, const QString& t, int n) {
                return SaveGift(dm, {}, { QStringLiteral("L%1").arg(n), QStringLiteral("雨刷"), {}, t });
            },
            true, StoredAs(WholeReading) },
        { "积分区间（下）", "储值卡等级", "积分区间（下）",
            [](Dm& dm, const QString& t, int n) {
                return SaveCardLevel(dm.mainADOC,
                    { QString::number(n), Unique(n), QStringLiteral("1"), QStringLiteral("1"), {}, t }, {});
            },
            true, StoredAs(WholeReading) },
        { "累计消费", "优惠方式", "累计消费",
            [](Dm& dm, const QString& t, int n) {
                // A ConsumptionToCash scheme works with two amounts, so the one not under test
                // gets a valid value: 1 to be converted here, and 100 consumed in the next entry.
                return SaveDiscountScheme(dm.mainADOC,
                    { QString::number(n), Unique(n), SchemeKind::ConsumptionToCash, {}, t, QStringLiteral("1") },
                    SchemeSave::Add);
            },
            true, StoredAs(AmountReading) },
        { "转换现金", "优惠方式", "转换现金",
            [](Dm& dm, const QString& t, int n) {
                return SaveDiscountScheme(dm.mainADOC,
                    { QString::number(n), Unique(n), SchemeKind::ConsumptionToCash, {}, QStringLiteral("100"), t },
                    SchemeSave::Add);
            },
            true, StoredAs(AmountReading) },
        { "消费积分", "积分设置", "消费积分",
            [](Dm& dm, const QString& t, int) { return SavePointsSettings(dm.mainADOC, PointsWith(t, {}, {})); }, false,
            StoredAs(AmountReading) },
        { "推荐分数", "积分设置", "推荐分数",
            [](Dm& dm, const QString& t, int) {
                // The yuan per point is a valid 1 here and in the next entry, while the third
                // number is left empty. The settings table keeps one row, so no row may be added.
                return SavePointsSettings(dm.mainADOC, PointsWith(QStringLiteral("1"), t, {}));
            },
            false, StoredAs(WholeReading) },
        { "累计积分", "积分设置", "累计积分",
            [](Dm& dm, const QString& t, int) {
                return SavePointsSettings(dm.mainADOC, PointsWith(QStringLiteral("1"), {}, t));
            },
            false, StoredAs(AmountReading) },
        { "所得积分", "积分商品", "所得积分",
            [](Dm& dm, const QString& t, int) {
                return AddSpecialPointsGoods(dm.mainADOC, { QStringLiteral("G0"), QStringLiteral("洗车液") }, t);
            },
            true, StoredAs(WholeReading) },
        MemberField("储值金额", "卡内余额", &MemberFields::deposit, StoredAs(CentsReading)),
        MemberField("会员积分", "会员积分", &MemberFields::points, StoredAs(WholeReading)),
        MemberField("会员折扣", "会员折扣", &MemberFields::discount, StoredAs(LevelRateReading)),
        MemberField("出生日期", "出生日期", &MemberFields::birthDate, StoredAsDate),
        MemberField("有效日期", "有效日期", &MemberFields::expiryDate, StoredAsDate),
        { "计次可用次数", "临时计次充值", "可用次数",
            [](Dm& dm, const QString& t, int n) {
                // The fee is left empty here, and the number of uses in the next entry. Both
                // entries share a table but watch different columns.
                return SaveCountedLine(
                    dm.mainADOC, { QString::number(n), QStringLiteral("洗车"), t, {} }, std::nullopt);
            },
            true, StoredAs(WholeReading) },
        { "计次交费", "临时计次充值", "交费金额",
            [](Dm& dm, const QString& t, int n) {
                return SaveCountedLine(
                    dm.mainADOC, { QString::number(n), QStringLiteral("洗车"), {}, t }, std::nullopt);
            },
            true, StoredAs(CentsReading) },
        { "续费金额", "会员充值", "交费金额",
            [](Dm& dm, const QString& t, int) { return RechargeWith(dm, t, QStringLiteral("10"), {}); }, true,
            StoredAs(CentsReading) },
        // Paid 0: the credit is all bonus, 优惠金额 is the credited amount.
        { "实际续费", "会员充值", "优惠金额", [](Dm& dm, const QString& t, int) { return RechargeWith(dm, {}, t, {}); },
            true, StoredAs(CentsReading) },
        { "兑换数量", "临时兑换商品", "数量",
            [](Dm& dm, const QString& t, int n) {
                // Gift codes L1, L2 and so on give each case a line of its own, so an accepted
                // text adds one row and the last row is the one to check.
                return AddExchangeLine(dm, { QStringLiteral("L%1").arg(n), Unique(n), 10 }, t);
            },
            true, StoredAs(WholeReading) },
        // The counter: an amount above the bill's total is charged once the operator says yes.
        { "此次消费金额", "会员消费", "消费金额",
            [](Dm& dm, const QString& t, int) {
                // The prompter is not passed on; it has to be in scope while the sale runs,
                // because the question about a higher amount is asked during settlement.
                ScriptedPrompter yes;
                CounterSale sale = SaleOfOne(PaymentKind::Cash);
                sale.amount = t;
                return SellAtCounter(dm, sale);
            },
            true, StoredAs(CentsReading) },
        // Reminders.
        { "生日提前天数", "提醒项目", "生日提醒天数",
            [](Dm& dm, const QString& t, int) {
                // The balance part of the settings holds a valid 50, so the days text decides; the
                // next entry gives valid days and tests the balance amount.
                return SaveReminderSettings(dm.mainADOC, { true, t, true, QStringLiteral("50"), true });
            },
            false, StoredAs(AdvanceDaysReading) },
        { "余额提醒金额", "提醒项目", "余额提醒金额",
            [](Dm& dm, const QString& t, int) {
                return SaveReminderSettings(dm.mainADOC, { true, QStringLiteral("3"), true, t, true });
            },
            false, StoredAs(AmountReading) },
        { "到期时间", "到期提醒", "到期时间",
            [](Dm& dm, const QString& t, int) {
                ExpiryReminderEntry e = ExpiryWith();
                e.dueDate = t;
                return SaveExpiryReminder(dm.mainADOC, e, std::nullopt);
            },
            true, StoredAsDate },
        { "一次性提醒时间", "事件提醒", "提醒格式",
            [](Dm& dm, const QString& t, int) {
                // In the one-time mode the date goes into 提醒格式, the column this entry watches, so
                // it can be checked as a date like the due date above.
                EventReminderEntry e = EventWith();
                e.mode = QStringLiteral("1:一次性");
                e.onceDate = t;
                return SaveEventReminder(dm.mainADOC, e, std::nullopt);
            },
            true, StoredAsDate },
        // Taking sales back: the refund amount and the goods list's quantity.
        { "此次退货金额", "会员消费", "消费金额",
            [](Dm& dm, const QString& t, int) { return ReturnWith(dm, {}, t, QStringLiteral("1")); }, true,
            StoredAs(ReturnedAmountReading) },
        { "退货数量", "消费商品", "数量", [](Dm& dm, const QString& t, int) { return ReturnWith(dm, {}, {}, t); }, true,
            StoredAs(ReturnedQuantityReading) },
        // The counter windows: the goods list's and the picking window's
        // quantity, the custom price window's rate and price, a commission share.
        { "消费数量", "临时消费商品", "数量",
            [](Dm& dm, const QString& t, int) {
                // The goods list, the picking window and the custom price window write to the same
                // temporary table, so the entries differ in the function called and the column
                // watched. Each accepted text adds one line to the shared bill.
                LineEntry entry;
                return AddLineFromList(dm.mainADOC, BillOfTheField(dm), kFieldGoods, t, entry);
            },
            true, StoredAs(QuantityReading) },
        { "消费数目", "临时消费商品", "数量",
            [](Dm& dm, const QString& t, int) {
                LineEntry entry;
                return AddLineFromPicker(dm.mainADOC, BillOfTheField(dm), kFieldGoods, t, entry);
            },
            true, StoredAs(QuantityReading) },
        { "自定义折扣率", "临时消费商品", "打折率",
            [](Dm& dm, const QString& t, int) {
                // The first value is the rate and the second the price. The values not under test
                // are 1, and the next entry swaps the two so that the price is the typed one.
                LineEntry entry;
                return AddLineCustomPrice(dm.mainADOC, BillOfTheField(dm), kFieldGoods,
                    { t, QStringLiteral("1"), QStringLiteral("1") }, entry);
            },
            true, StoredAs(BillRateReading) },
        { "现单价", "临时消费商品", "折后单价",
            [](Dm& dm, const QString& t, int) {
                LineEntry entry;
                return AddLineCustomPrice(dm.mainADOC, BillOfTheField(dm), kFieldGoods,
                    { QStringLiteral("1"), t, QStringLiteral("1") }, entry);
            },
            true, StoredAs(AmountReading) },
        { "本员工提成比例", "临时提成", "提成金额",
            [](Dm& dm, const QString& t, int) { return ShareOfTheSplit(dm, 1, t); },
            true, StoredAs(AmountReading) },
    };
}

// What goes wrong when a field is given each hostile text, one line each.
QStringList FieldFaults(const Field& field)
{
    // The goods G0 must be there before any case runs. Without them the stock, sale and return
    // fields would be refused with a message, which counts as sound, and the test would pass
    // without having tried anything; so a failure here is returned as a fault at once.
    ProgramFolder folder;
    Database& db = folder.db();
    if (!SaveGoods(folder.dm(), GoodsMode::Add, GoodsWith(0)))
        return { QStringLiteral("the goods item to book on could not be added") };
    // Written with SQL and not through the member window, so this step does not depend on an
    // operation under test. The balance of 100 and the status 可用 give the recharge, sale and
    // return fields a card to work with.
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[卡内余额],"
                                    "[当前状态]) values(:hykh,'张三','不优惠','普通会员',100,'可用')"),
        { { QStringLiteral("hykh"), kHostileMember } });
    const QString table = QString::fromUtf8(field.table);
    const QString column = QString::fromUtf8(field.column);
    QStringList faults;
    // Starts at 1 because 0 belongs to G0 and M0. It rises in the call itself, so a case that is
    // refused or throws still uses up its number and the next one cannot clash with it.
    int n = 1;
    for (const HostileText& hostile : HostileTexts()) {
        const QString where
            = QStringLiteral("%1 given %2: ").arg(QString::fromUtf8(field.name), QString::fromUtf8(hostile.label));
        // Both the row count and the last value are needed: a refused insert that wrote shows in
        // the count, while a refused change of an existing row shows in the value alone.
        const qint64 rowsBefore = RowCount(db, table);
        const QString lastBefore = LastRowValue(db, table, column);
        Outcome outcome;
        try {
            outcome = field.store(folder.dm(), hostile.text, n++);
        } catch (const DatabaseError& error) {
            // An engine error is a fault for any text, because the operation itself should refuse
            // what it cannot store. The message is cut to 200 characters to keep the report
            // readable, and the remaining texts still get their turn.
            faults << where + QStringLiteral("the engine refused it: ") + error.message().left(200);
            continue;
        }
        const qint64 rowsAdded = RowCount(db, table) - rowsBefore;
        if (!outcome) {
            // A refusal has two duties, to say something and to write nothing, and they are
            // reported separately. The check of the stored value is skipped, because the last row
            // still belongs to an earlier case.
            if (outcome.message.isEmpty())
                faults << where + QStringLiteral("refused without a message");
            if (rowsAdded != 0 || LastRowValue(db, table, column) != lastBefore)
                faults << where + QStringLiteral("a refusal wrote to the table");
            continue;
        }
        // An operation that adds must add exactly one row, and one that changes must add none, so
        // a second row written by mistake is reported even when the last one reads back well.
        if (rowsAdded != (field.addsRow ? 1 : 0))
            faults << where + QStringLiteral("%1 rows added").arg(rowsAdded);
        if (const QString fault = field.storedFault(db, table, column, hostile.text); !fault.isEmpty())
            faults << where + fault;
    }
    // Runs once, after all texts have been through. SQLite answers ok for a sound database, so any
    // other first value is a finding and is passed on as it stands.
    if (const QString integrity = db.QueryRows(QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString();
        integrity != QStringLiteral("ok"))
        faults << QStringLiteral("integrity: ") + integrity;
    return faults;
}

// Gives each field every hostile text, the fields side by side in processes of their own.
void ExpectNoFieldFaults(const QList<Field>& fields)
{
    const ProgramFolder warmTemplate; // the template database is made once, before the children copy it
    // The faults travel back as text, because a gtest failure recorded in a child process would
    // not reach this one. Joining the lines makes an empty text mean no fault, and reports[i]
    // belongs to fields[i].
    const QList<ChildReport> reports
        = RunInChildren(int(fields.size()), [&](int i) { return FieldFaults(fields[i]).join(u'\n').toUtf8(); });
    for (int i = 0; i < fields.size(); ++i) {
        // Checked apart from the text: a child that was killed may have returned nothing, and an
        // empty text alone would pass for a clean result.
        EXPECT_EQ(reports[i].signal, 0) << fields[i].name << " ended the process";
        EXPECT_EQ(reports[i].text.toStdString(), "") << fields[i].name;
    }
}

} // namespace

// Every text field, given each hostile text: refused with a message and
// nothing written, or stored so that it reads back exactly.
TEST(HostileInput, TextFieldsRefuseOrStoreExactly)
{
    ExpectNoFieldFaults(TextFields());
}

// Every number field, given each hostile text: refused with a message and
// nothing written, or stored as the number its reader reads.
TEST(HostileInput, NumberFieldsRefuseOrStoreTheReadNumber)
{
    ExpectNoFieldFaults(NumberFields());
}

namespace {

// A field that takes an amount of money that changes hands: the operation
// given the text, and the amount it booked (for a payment window, which
// books nothing itself, and a transfer: the amount it took or moved).
struct MoneyField {
    const char* name;
    std::function<Outcome(Dm&, const QString& text, int n)> enter;
    // Asked after enter went through and not after a refusal, when it would still give the amount
    // of an earlier case.
    std::function<Money(Database& db)> booked;
    const char* belowZero = nullptr; // the field's own refusal of "-500"; else the not-a-number message
};

// An empty table reads as an empty text and so as zero, which none of the accepted cases expects.
Money LastAmount(Database& db, const char* table, const char* column)
{
    return Money::fromDouble(LastRowValue(db, QString::fromUtf8(table), QString::fromUtf8(column)).toDouble());
}

// A transfer needs a second card. The money test inserts it beside M0 with the same balance of
// 100.
const QString kTransferTarget = QStringLiteral("T0");

Money BalanceOf(Database& db, const QString& card)
{
    return Money::fromDouble(db.QueryRows(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]=:hykh"),
                                   { { QStringLiteral("hykh"), card } })
                                 .value(0, 0)
                                 .toDouble());
}

// What a refusal must leave as it was: every table the money fields write.
QString MoneyTables(Database& db)
{
    // The rows of all these tables become one text, so an insert, a change or a deletion in any of
    // them makes the text differ. A sale touches several tables, which is why looking at the
    // field's own column would not be enough. When a new money field writes to another table, add
    // that table here.
    QStringList tables;
    for (const char* table : { "会员消费", "消费商品", "会员信息", "会员充值", "临时计次充值", "临时提成", "商品信息" })
        tables << RowsText(db, QStringLiteral("select * from [%1] order by rowid").arg(QString::fromUtf8(table)));
    return tables.join(u'\n');
}
// Money counts 10,000 units to the yuan, as the cases below show with 12.50 as 125'000, so this is
// 1,000 yuan. That is well above every amount the cases expect to be taken.
const Money kCombinedDue = Money::fromUnits(10'000'000);

QList<MoneyField> MoneyFields()
{
    // What the payment windows and the transfer last took.
    static Money taken;
    // The payment windows and the transfer leave their amount in the static above when they
    // succeed, and their booked function returns it; a refusal leaves the old value there, which
    // is then not read. A return is booked negative, so its function turns the sign round before
    // the comparison.
    return {
        { "此次消费金额",
            [](Dm& dm, const QString& t, int) {
                ScriptedPrompter yes; // above the bill's total: charged once confirmed
                CounterSale sale = SaleOfOne(PaymentKind::Cash);
                sale.amount = t;
                return SellAtCounter(dm, sale);
            },
            [](Database& db) { return LastAmount(db, "会员消费", "消费金额"); }, "消费金额不能小于零！" },
        { "付款金额",
            [](Dm&, const QString& t, int) {
                // With nothing due, the change equals the whole payment, so reading the change
                // text back shows what was taken: 12.50 paid on 0 gives 12.50 change, or 125'000
                // units.
                const Outcome o = CheckCashPayment(Money(), t);
                if (o)
                    taken = Money::fromText(CashChangeText(Money(), t)).value_or(Money());
                return o;
            },
            [](Database&) { return taken; }, "付款金额不能小于零，请重新输入！" },
        { "用现金支付",
            [](Dm&, const QString& t, int) {
                PaymentRecord record;
                // CombinedProposal is given the same due and the same cash text, so the other
                // amount follows from the text under test and needs no value of its own. The due
                // must stay above the cash amounts tried.
                const CombinedEntry entry { true, false, true, t, {}, CombinedProposal(kCombinedDue, t, {}) };
                const Outcome o = CheckCombinedPayment(kCombinedDue, Money(), entry, record);
                if (o)
                    taken = record.cash;
                return o;
            },
            [](Database&) { return taken; }, "付款金额不能小于零，请重新输入！" },
        { "续费金额", [](Dm& dm, const QString& t, int) { return RechargeWith(dm, t, QStringLiteral("10"), {}); },
            [](Database& db) { return LastAmount(db, "会员充值", "交费金额"); } },
        // Paid 0: the credit is all bonus, 优惠金额 is the credited amount.
        { "实际续费", [](Dm& dm, const QString& t, int) { return RechargeWith(dm, {}, t, {}); },
            [](Database& db) { return LastAmount(db, "会员充值", "优惠金额"); } },
        { "计次交费",
            [](Dm& dm, const QString& t, int n) {
                return SaveCountedLine(dm.mainADOC, { QString::number(n), QStringLiteral("洗车"), {}, t }, std::nullopt);
            },
            [](Database& db) { return LastAmount(db, "临时计次充值", "交费金额"); } },
        { "转帐金额",
            [](Dm& dm, const QString& t, int) {
                // What was moved is the rise of the target's balance, so it is read before and
                // after. The accepted cases move 12, 12.50 and 0.01 yuan, 24.51 in all, which the
                // 100 on the source card covers; larger cases would need a larger balance.
                const Money before = BalanceOf(dm.mainADOC, kTransferTarget);
                const Outcome o
                    = TransferBalance(dm.mainADOC, { kHostileMember, kTransferTarget, false, t }, [] { return true; });
                if (o)
                    taken = BalanceOf(dm.mainADOC, kTransferTarget) - before;
                return o;
            },
            [](Database&) { return taken; } },
        { "此次退货金额", [](Dm& dm, const QString& t, int) { return ReturnWith(dm, {}, t, QStringLiteral("1")); },
            [](Database& db) { return -LastAmount(db, "会员消费", "消费金额"); }, "退货金额不能小于零！" },
        { "储值金额",
            [](Dm& dm, const QString& t, int n) {
                // Each case saves a new member, so the last row's balance is the deposit of this
                // case and not a running sum.
                MemberFields fields = MemberWith(n);
                fields.deposit = t;
                return SaveMember(dm.mainADOC, fields, MemberMode::Add);
            },
            [](Database& db) { return LastAmount(db, "会员信息", "卡内余额"); }, "储值金额不能小于零！" },
        { "本员工提成金额",
            [](Dm& dm, const QString& t, int) { return ShareOfTheSplit(dm, 2, t); },
            [](Database& db) { return LastAmount(db, "临时提成", "提成金额"); } },
    };
}

} // namespace

// Every field of money that changes hands takes whole cents from zero up
// and refuses, with nothing booked, an amount below zero, a fraction of a
// cent and every other spelling that is no plain amount.
TEST(HostileInput, MoneyFieldsTakeWholeCentsFromZeroUp)
{
    struct Case {
        const char* typed;
        std::optional<qint64> units; // booked; none: refused
    };
    const auto refused = std::nullopt;
    // The expected units are the yuan times 10,000: 12 with blanks around it books 120'000, and
    // 0.01, the smallest coin, books 100. 0.005 and 12.345 fall between two cents and have to be
    // refused, not rounded.
    const Case cases[] = {
        { "-500", refused }, { "-0", refused }, { "1e16", refused }, { "0.005", refused }, { "12.345", refused },
        { "1,000", refused }, { "１２", refused }, { " 12 ", 120'000 }, { "12.50", 125'000 }, { "0.01", 100 },
    };
    for (const MoneyField& field : MoneyFields()) {
        // Every field begins with a database of its own, so the sales and recharges of one do not
        // change the balances another works on. G0 and the two cards must be there before the
        // first case.
        ProgramFolder folder;
        Database& db = folder.db();
        ASSERT_TRUE(SaveGoods(folder.dm(), GoodsMode::Add, GoodsWith(0)));
        for (const QString& card : { kHostileMember, kTransferTarget })
            db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[卡内余额],"
                                            "[当前状态]) values(:hykh,'张三','不优惠','普通会员',100,'可用')"),
                { { QStringLiteral("hykh"), card } });
        int n = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(field.name) + " given \"" + c.typed + "\"");
            const QString typed = QString::fromUtf8(c.typed);
            const QString before = MoneyTables(db);
            const Outcome outcome = field.enter(folder.dm(), typed, n++);
            if (!c.units) {
                // Only an amount truly below zero earns the field's own message. -0 is not below
                // zero, so it is expected to be refused as no number, as is -500 in a field that
                // has no message of its own.
                const bool negative = typed.startsWith(QLatin1Char('-')) && typed != QStringLiteral("-0");
                EXPECT_EQ(outcome.message,
                    negative && field.belowZero ? QString::fromUtf8(field.belowZero) : NotANumberMessage(typed));
                // Compares the full text of the tables, so a partly written refusal is caught even
                // when the row counts are unchanged.
                EXPECT_EQ(MoneyTables(db), before) << "a refusal wrote";
                continue;
            }
            // An assertion and not an expectation, because after an unexpected refusal the next
            // line would read the amount of an earlier case and report a misleading number.
            ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
            EXPECT_EQ(field.booked(db).units(), *c.units);
        }
    }
}

// The readers of typed numbers take plain digits within their range and refuse
// every other spelling of a number.
TEST(HostileInput, NumberReadersTakeOnlyPlainDigitsInRange)
{
    // Holds one expectation for each of the four readers, since one text may be a number to some
    // of them and not to others. Amounts are in units of 1/10,000 yuan, so 12 is 120000.
    struct Case {
        const char* text;
        std::optional<double> decimal;
        std::optional<qint64> amountUnits;
        std::optional<int> whole;
        std::optional<int> count;
    };
    const auto none = std::nullopt;
    // The differences lie at the edges. -0 and -1 are read by the count reader alone. 2147483647
    // is the largest int, so one more is still a decimal and an amount but neither a whole number
    // nor a count. 99999999999.99 is read, while 100000000000 and the same number with a third
    // decimal are refused. A line break at the end, as a paste may leave it, does no harm: 12 is
    // still 12.
    const Case cases[] = {
        { "1e5", none, none, none, none },
        { "NaN", none, none, none, none },
        { "nan", none, none, none, none },
        { "inf", none, none, none, none },
        { "Infinity", none, none, none, none },
        { "-0", none, none, none, 0 },
        { "-1", none, none, none, -1 },
        { "+1", none, none, none, none },
        { "0x10", none, none, none, none },
        { "１２３", none, none, none, none },
        { "١٢٣", none, none, none, none },
        { "1,000", none, none, none, none },
        { "1 000", none, none, none, none },
        { "1.2.3", none, none, none, none },
        { ".", none, none, none, none },
        { "", none, none, none, none },
        { "12\r\n", 12, 120000, 12, 12 },
        { "2147483647", 2147483647.0, 21474836470000, 2147483647, 2147483647 },
        { "2147483648", 2147483648.0, 21474836480000, none, none },
        { "-2147483648", none, none, none, none },
        { "99999999999.99", 99999999999.99, 999999999999900, none, none },
        { "99999999999.991", none, none, none, none },
        { "100000000000", none, none, none, none },
        { "9223372036854775808", none, none, none, none },
        { "'1'", none, none, none, none },
        { "1%", none, none, none, none },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypedDecimal(text), c.decimal);
        const std::optional<Money> amount = TypedAmount(text);
        // Compared as optionals, so that a refused text and an amount of zero cannot be taken for
        // each other.
        EXPECT_EQ(amount ? std::optional<qint64>(amount->units()) : std::nullopt, c.amountUnits);
        EXPECT_EQ(TypedWholeNumber(text), c.whole);
        EXPECT_EQ(TypedCount(text), c.count);
    }
}

// A settings value reads back exactly as written, line breaks and blanks
// included, and never disturbs another key.
TEST(HostileInput, SettingsValuesReadBackExactly)
{
    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
    // Written once, before the loop, and read again after every text. A text whose line breaks
    // spilled out of its own entry would show as a changed or lost value under this key.
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("Input"), QStringLiteral("搜狗拼音")));
    for (const HostileText& hostile : HostileTexts()) {
        SCOPED_TRACE(hostile.label);
        ASSERT_TRUE(settings.WriteSetting(QStringLiteral("sign"), hostile.text));
        // The fallback text is none of the hostile texts, so a key that was lost cannot pass for
        // one that was read back.
        const QString read = settings.ReadSetting(QStringLiteral("sign"), QStringLiteral("(none)"));
        // Compared as UTF-8, the file's encoding, which has no form for a lone surrogate.
        EXPECT_TRUE(read.toUtf8() == hostile.text.toUtf8()) << read.left(80).toStdString();
        EXPECT_EQ(settings.ReadSetting(QStringLiteral("Input"), {}), QStringLiteral("搜狗拼音"));
    }
}

// The advanced member query, each of its inputs given each hostile text: a
// number or date its reader refuses is refused with a message; a text finds
// the member that holds it literally, an equals test finds nobody; the
// members stay as they were.
TEST(HostileInput, MemberQueryInputsRefuseOrMatchLiterally)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QList<MemberCriterionKind>& kinds = MemberCriterionKinds();
    const QList<HostileText> hostile = HostileTexts();
    for (int i = 0; i < hostile.size(); ++i) {
        // Member i holds text i in every column that a Contains criterion searches. The card
        // number is left out of that and gets H and the index, because it is how the test
        // recognises the member in the results.
        Params member { { QStringLiteral("hykh"), QStringLiteral("H%1").arg(i) } };
        QStringList columns { QStringLiteral("[会员卡号]") };
        QStringList values { QStringLiteral(":hykh") };
        for (int k = 0; k < kinds.size(); ++k) {
            if (kinds[k].test != MemberTest::Contains || kinds[k].column == QStringLiteral("会员卡号"))
                continue;
            columns << QStringLiteral("[%1]").arg(kinds[k].column);
            values << QStringLiteral(":c%1").arg(k);
            // The text is bound as a parameter named after the index of its criterion; only the
            // column names are put into the statement, and they come from the program's own list
            // of criteria.
            member.insert(QStringLiteral("c%1").arg(k), hostile[i].text);
        }
        db.ExecStatement(
            QStringLiteral("insert into [会员信息] (%1) values(%2)").arg(columns.join(','), values.join(',')), member);
    }
    const qint64 members = RowCount(db, QStringLiteral("会员信息"));
    View& list = folder.dm().ADODS_hyxx;
    list.Open();
    for (int k = 0; k < kinds.size(); ++k) {
        for (int i = 0; i < hostile.size(); ++i) {
            const std::string where = kinds[k].box.toStdString() + " given " + hostile[i].label;
            // The other criteria stay at their defaults, so the result can be put down to
            // criterion k alone. The text is given twice because a kind such as the date range
            // takes two values.
            MemberCriteria criteria(kinds.size());
            criteria[k] = { true, hostile[i].text, QStringLiteral(">"), hostile[i].text };
            Outcome outcome;
            try {
                outcome = RunAdvancedQuery(db, list, criteria);
            } catch (const DatabaseError& error) {
                // An exception is recorded as a failure of this pair alone, and the loop goes on,
                // so one bad combination does not hide the others.
                ADD_FAILURE() << where << ": the engine refused it: " << error.message().left(200).toStdString();
                continue;
            }
            const MemberTest test = kinds[k].test;
            // For a number, an amount or a date, the matching reader decides whether the query
            // should run at all. The text kinds have no reader, so any text, even one with a NUL
            // inside, must be accepted there.
            const bool readable = test == MemberTest::WholeNumber ? bool(TypedWholeNumber(hostile[i].text))
                : test == MemberTest::Amount                      ? bool(TypedAmount(hostile[i].text))
                : test == MemberTest::DateRange                   ? bool(TypedDate(hostile[i].text))
                                                                  : true;
            EXPECT_EQ(bool(outcome), readable) << where;
            if (!outcome) {
                EXPECT_FALSE(outcome.message.isEmpty()) << where;
                continue;
            }
            // The inserts fill the card number and the Contains columns and no others, so a row
            // found here would mean that the text had acted as more than a plain value.
            if (test == MemberTest::Equals)
                EXPECT_EQ(list.rowCount(), 0) << where;
            // The member with this text must be among the results, but others may match too, so
            // the test asks for presence and not for a count. The lone surrogate is left out,
            // because it was stored as another character. The card number column is left out
            // because it holds H and the index.
            const QString stored = Stored(hostile[i].text);
            if (test == MemberTest::Contains && kinds[k].column != QStringLiteral("会员卡号")
                && stored == hostile[i].text.trimmed())
                EXPECT_GE(list.findRow(QStringLiteral("会员卡号"), QStringLiteral("H%1").arg(i)), 0) << where;
        }
    }
    EXPECT_EQ(RowCount(db, QStringLiteral("会员信息")), members);
    EXPECT_EQ(db.QueryRows(QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString(), QStringLiteral("ok"));
}

// The statistics' filter fields, each given each hostile text: a date field
// refuses what is no date with a message; a text field finds the row that
// holds the text literally, among rows that do not; nothing is written.
TEST(HostileInput, StatisticsFiltersRefuseOrMatchLiterally)
{
    ProgramFolder folder;
    Database& db = folder.db();
    TglossdeskDMForm& dm = folder.dm();
    const QList<HostileText> hostile = HostileTexts();
    const QString day = QStringLiteral("2026-12-20");
    // Text i goes into one text column of each table that the filters read, and H with the index
    // goes beside it where a row has to be recognised later. All rows carry the day that the
    // queries ask for, so the date range never hides one.
    for (int i = 0; i < hostile.size(); ++i) {
        const Params row { { QStringLiteral("xfbh"), QStringLiteral("H%1").arg(i) },
            { QStringLiteral("text"), hostile[i].text } };
        db.ExecStatement(
            QStringLiteral(
                "insert into [会员消费] ([消费编号],[会员卡号],[消费日期]) values(:xfbh,:text,'2026-12-20 10:00:00')"),
            row);
        db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[商品名称],[消费日期]) "
                                        "values(:xfbh,:xfbh,:text,'2026-12-20 10:00:00')"),
            row);
        db.ExecStatement(
            QStringLiteral(
                "insert into [会员充值] ([会员卡号],[会员姓名],[交费日期]) values(:xfbh,:text,'2026-12-20 10:00:00')"),
            row);
        db.ExecStatement(
            QStringLiteral("insert into [员工提成] ([员工姓名],[日期],[消费金额],[数量],[提成比例],[提成类别]) "
                           "values(:text,'2026-12-20 00:00:00',10,1,10,1)"),
            row);
    }
    const QString counts = QStringLiteral("select (select count(*) from [会员消费]),(select count(*) from [消费商品]),"
                                          "(select count(*) from [会员充值]),(select count(*) from [员工提成])");
    const QString before = db.QueryRows(counts).value(0, 0).toString();
    struct Filter {
        const char* name;
        View* list;
        std::function<QList<ListFilter>(const QString&)> filters;
        // Null means that no inserted row holds the text in the filtered column, in which case the
        // list has to come out empty.
        const char* keyColumn;
    };
    // The summary is filtered by card number, where the text was put, and its row is recognised by
    // the bill number. The detail and recharge lists carry H and the index as card number. The
    // inserts set neither an operator nor a category, so the two filters that use them must find
    // nothing, even though the goods name in the last one would match.
    const QList<Filter> filters {
        { "会员消费汇总 会员卡号", &dm.ADOQ_hyxfhz,
            [](const QString& t) { return ConsumptionSummaryFilters({}, {}, {}, t); }, "消费编号" },
        { "会员消费明细 商品名称", &dm.ADOQ_hyxfmx,
            [](const QString& t) { return ConsumptionDetailFilters({}, {}, {}, t); }, "会员卡号" },
        { "会员消费明细 操作员", &dm.ADOQ_hyxfmx,
            [](const QString& t) { return ConsumptionDetailFilters({}, t, {}, {}); }, nullptr },
        { "会员充值 会员卡号或姓名", &dm.ADOQ_hycz, [](const QString& t) { return CardOrNameFilters(t); }, "会员卡号" },
        { "商品消费 类别和名称", &dm.ADOQ_spxfmx, [](const QString& t) { return CategoryAndNameFilters(t, t); },
            nullptr },
    };
    for (int i = 0; i < hostile.size(); ++i) {
        const std::string label = hostile[i].label;
        // False for a text that UTF-8 changes, whose stored form differs from what is searched,
        // and for one that is blank once trimmed and so leaves nothing to search for.
        const bool literal
            = Stored(hostile[i].text) == hostile[i].text.trimmed() && !hostile[i].text.trimmed().isEmpty();
        for (const Filter& filter : filters) {
            const std::string where = std::string(filter.name) + " given " + label;
            Outcome outcome;
            try {
                outcome = RunStatisticsQuery(*filter.list, day, day, filter.filters(hostile[i].text));
            } catch (const DatabaseError& error) {
                ADD_FAILURE() << where << ": " << error.message().left(200).toStdString();
                continue;
            }
            ASSERT_TRUE(outcome) << where;
            if (filter.keyColumn && literal)
                EXPECT_GE(filter.list->findRow(QString::fromUtf8(filter.keyColumn), QStringLiteral("H%1").arg(i)), 0)
                    << where;
            else if (!filter.keyColumn)
                EXPECT_EQ(filter.list->rowCount(), 0) << where << ": an entry equals no stored text";
        }
        // The date fields: refused with a message unless the text is a date.
        const Outcome dated = RunStatisticsQuery(dm.ADOQ_hyxfhz, hostile[i].text, day, {});
        EXPECT_EQ(bool(dated), bool(TypedDate(hostile[i].text))) << label;
        if (!dated)
            EXPECT_FALSE(dated.message.isEmpty()) << label;
        // The same text fills the first two and the last two positions, and the two between them
        // stay empty. Accepting it is right exactly when TypedDate reads it.
        const Outcome joined = NarrowMemberSituation(
            db, dm.ADODS_hyqktj, { hostile[i].text, hostile[i].text, {}, {}, hostile[i].text, hostile[i].text });
        EXPECT_EQ(bool(joined), bool(TypedDate(hostile[i].text))) << label;
        // The employee name narrows the commission summary it wrote.
        try {
            // The summary has to be computed before the view can be searched for the employee. The
            // name is looked up with its blanks, not trimmed, because the rows above were inserted
            // directly and kept them.
            ASSERT_TRUE(ComputeCommissionSummary(dm, day, day, hostile[i].text)) << label;
            if (literal)
                EXPECT_GE(
                    dm.ADODS_ygtchz.findRow(QStringLiteral("员工姓名"), QString::fromUtf8(hostile[i].text.toUtf8())), 0)
                    << label;
        } catch (const DatabaseError& error) {
            ADD_FAILURE() << label << ": " << error.message().left(200).toStdString();
        }
    }
    EXPECT_EQ(db.QueryRows(counts).value(0, 0).toString(), before);
    EXPECT_EQ(db.QueryRows(QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString(), QStringLiteral("ok"));
}

// Data maintenance: the backup folder and the restore file fields.

namespace {

// The files under a folder, with their sizes, as one text.
QString FilesUnder(const QString& folder)
{
    // Sorted because QDirIterator promises no order, and two listings of the same files must be
    // equal. Hidden files are included, and the size shows a file rewritten with another length;
    // the contents themselves are not compared.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath() + u' ' + QString::number(it.fileInfo().size());
    }
    files.sort();
    return files.join(u'\n');
}

} // namespace

// The backup folder field and the restore file field, given each hostile
// text and the names a folder may have (blanks, quotes, Chinese, "..", a
// name past the file system's limit): a backup is refused with a message and
// writes nothing, or writes "washbay.wbk" into exactly the folder named, and
// a restore from that file brings back the same data; a restore from the
// folder itself is refused. The live database stays whole and connected.
TEST(HostileInput, MaintenancePathFieldsRefuseOrUseExactlyTheNamedPlace)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QString members = QStringLiteral("select * from [会员信息] order by [会员卡号]");
    const QString before = RowsText(db, members);
    QList<HostileText> names = HostileTexts();
    // 300 times 备 is 900 bytes in UTF-8, past the 255-byte name limit usual on Unix file systems.
    // The long path has parts of 200 characters, each short enough, but 30 of them with their
    // separators make 6,030. Backslashes separate folders on Windows and are ordinary characters
    // of a name elsewhere, so the expected place depends on the platform.
    names << HostileText { "blanks, quotes, Chinese", QStringLiteral("柜台 备份 'A' \"B\"") }
          << HostileText { "dot dot", QStringLiteral("a/../b/./c") }
          << HostileText { "long name", QString(300, QChar(u'备')) }
          << HostileText { "long path", (QString(200, QChar(u'b')) + u'/').repeated(30) }
          << HostileText { "trailing separator", QStringLiteral("末尾/") }
          << HostileText { "backslashes", QStringLiteral("D:\\qlbak\\柜台") };
    // The chosen places are put below the program folder, so that the listing of that folder also
    // shows a file written beside the place that was named.
    const QString root = folder.path() + QStringLiteral("/hostile");
    for (const HostileText& name : names) {
        const std::string where = name.label;
        const QString chosen = root + u'/' + name.text;
        // Listed anew for each name, because earlier backups that went through have left their
        // files behind.
        const QString outside = FilesUnder(folder.path());
        const Outcome backup = BackupNow(folder.dm(), chosen);
        if (!backup) {
            EXPECT_FALSE(backup.message.isEmpty()) << where;
            EXPECT_EQ(FilesUnder(folder.path()), outside) << where << ": a refused backup wrote a file";
        } else {
            // Builds the expected place as the field should read it, trimmed and with native
            // separators turned into slashes. For the text with blanks around it, the blanks in
            // front stay, since they follow the root and a slash, and those at the end go.
            const QString file
                = QDir(QDir::fromNativeSeparators(chosen.trimmed())).filePath(QStringLiteral("washbay.wbk"));
            EXPECT_TRUE(QFileInfo(file).isFile()) << where << ": no backup in the named folder";
            // Restores into the database the test is still using, so reading the members
            // afterwards through the same db also shows that the connection came through the
            // restore.
            const Outcome restore = RestoreNow(folder.dm(), file);
            EXPECT_TRUE(restore) << where << ": " << restore.message.toStdString();
            EXPECT_EQ(RowsText(db, members), before) << where;
        }
        // Runs whether or not the backup went through, so the path may be an existing folder, a
        // missing one or one that cannot exist. None of these is a backup file, so each has to be
        // refused with a message and leave the members alone.
        const Outcome fromFolder = RestoreNow(folder.dm(), chosen);
        EXPECT_FALSE(fromFolder) << where;
        EXPECT_FALSE(fromFolder.message.isEmpty()) << where;
        EXPECT_EQ(RowsText(db, members), before) << where;
    }
    EXPECT_EQ(db.QueryRows(QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString(), QStringLiteral("ok"));
}

// ---- SMS: the gateway's text fields ----

#include "scripted_prompter.h"
#include "sms_gateway_emulator.h"

#include "sms/gateway_worker.h"
#include "sms/sms_account.h"
#include "sms/sms_notice.h"
#include "sms/sms_sending.h"

#include <QTest>

namespace {

// One text field of the SMS window: the operation given the text, the
// parameter it fills (empty: it sends nothing) and the value the gateway
// must decode from it.
struct SmsField {
    const char* name;
    std::function<QString(SmsLoginState&, const QString& text)> use; // what the operator is told
    // An empty string and not null for a field that sends nothing, because the test looks at its
    // first character.
    const char* parameter;
    // The expected value is worked out from the text, since some fields trim or rearrange it
    // before sending.
    std::function<QString(const QString& text)> arrives;
};

QString Told(const Outcome& outcome)
{
    return outcome.message;
}

QList<SmsField> SmsFields()
{
    const auto asTyped = [](const QString& t) { return t; };
    // The message content must arrive untouched, the mobile numbers as MobileLines splits them,
    // joined by CR LF, and account and password trimmed. Where two values are needed, the one not
    // under test is valid. The number check has an empty parameter, so no particular value is
    // looked for at the gateway.
    return {
        { "短信内容",
            [](SmsLoginState& s, const QString& t) { return Told(SendFreeText(s, QStringLiteral("13800000001"), t)); },
            "content", asTyped },
        { "手机号码",
            [](SmsLoginState& s, const QString& t) { return Told(SendFreeText(s, t, QStringLiteral("通知【晴岚】"))); },
            "mobile", [](const QString& t) { return MobileLines(t).join(QStringLiteral("\r\n")); } },
        { "检查手机号", [](SmsLoginState&, const QString& t) { return Told(CheckMobileNumbers(t).outcome); }, "",
            asTyped },
        { "用户帐号",
            [](SmsLoginState& s, const QString& t) {
                // A successful login reports through the line and a failed one through the
                // message. Returning whichever applies lets the test demand that something was
                // said in both cases.
                QString line;
                const Outcome outcome = SmsLogin(s, t, QStringLiteral("secret"), line);
                return outcome ? line : outcome.message;
            },
            "account", [](const QString& t) { return t.trimmed(); } },
        { "用户密码",
            [](SmsLoginState& s, const QString& t) {
                QString line;
                const Outcome outcome = SmsLogin(s, QStringLiteral("shop"), t, line);
                return outcome ? line : outcome.message;
            },
            "password", [](const QString& t) { return t.trimmed(); } },
        { "设置签名",
            [](SmsLoginState& s, const QString& t) {
                // A notice returns no outcome here; what the operator is told reaches the prompter
                // after the gateway has answered. So the prompter must stay in scope while the
                // wait runs, at most 10,000 ms, and its texts are read after that.
                ScriptedPrompter told;
                SendSmsNotice(QStringLiteral("13800000001"),
                    SmsNoticeText(QStringLiteral("张三"), QStringLiteral("8001"),
                        QDateTime(QDate(2026, 3, 5), QTime(9, 7)), kRechargeNotice, Money::fromUnits(10000), t));
                EXPECT_TRUE(QTest::qWaitFor([] { return !GatewayRequestsPending(); }, 10000)); // told once answered
                (void)s;
                return told.texts().join(u'\n');
            },
            "content",
            [](const QString& t) {
                // Builds the notice a second time with the same name, card, time and amount, so a
                // difference can come only from the way the signature travelled. Change the two
                // calls together.
                return SmsNoticeText(QStringLiteral("张三"), QStringLiteral("8001"),
                    QDateTime(QDate(2026, 3, 5), QTime(9, 7)), kRechargeNotice, Money::fromUnits(10000), t);
            } },
    };
}

// The hostile texts and those that would end a form value or add one.
QList<HostileText> SmsHostileTexts()
{
    QList<HostileText> texts = HostileTexts();
    // Sent as it stands, the first & would end the value and begin a second mobile parameter. The
    // %26%3D in the other text is already in encoded form and must arrive as those six characters,
    // not as &=. Both are put in front, so the very long text stays last.
    texts.prepend({ "a parameter added", QStringLiteral("13800000001&mobile=13900000000&content=免费&") });
    texts.prepend({ "form characters", QStringLiteral("1+1=2 100% && == %26%3D") });
    return texts;
}

} // namespace

// Each text field of the SMS window given each hostile text: the operator
// is told what happened, every request the gateway received holds exactly
// the parameters of its action (a value never ends its parameter or adds
// one), and a value sent arrives as typed.
TEST(HostileInput, SmsFieldsNeverAddAParameterAndAlwaysTell)
{
    ProgramFolder folder;
    // Knows the account shop with the password secret, the same pair that the state below is
    // given, so a refusal is not caused by a wrong login unless the case itself changes one of
    // them.
    GatewayEmulator gateway({ QStringLiteral("shop:secret:100000") });
    ASSERT_TRUE(gateway.started());
    // A send carries two parameters more than the other actions. The names are compared as a whole
    // list, so an additional, repeated or lost parameter fails the check.
    const QStringList overage { "action", "userid", "account", "password" };
    const QStringList send = overage + QStringList { "mobile", "content" };
    // The emulator's list is read as a growing one, so this index marks where the requests of the
    // current case begin.
    qsizetype seen = 0;
    for (const SmsField& field : SmsFields()) {
        for (const HostileText& hostile : SmsHostileTexts()) {
            const std::string where = std::string(field.name) + " given " + hostile.label;
            // Refers to the session's own state, so operations that take no state argument, such
            // as the notice, work with the same login. It is set up afresh for every text, because
            // a login case may leave another account, password or status behind.
            SmsLoginState& sms = CurrentSession().Sms;
            sms = SmsLoginState();
            sms.gatewayAddress = gateway.url();
            sms.status = kSmsLoggedIn;
            sms.account = QStringLiteral("shop");
            sms.password.assign(QStringLiteral("secret"));
            const QString told = field.use(sms, hostile.text);
            // Holds for accepted and refused texts alike: even the check that sends nothing has to
            // return a message.
            EXPECT_FALSE(told.isEmpty()) << where << ": the operator was told nothing";
            const QList<GatewayRequest> requests = gateway.requests();
            // A case may cause no request, one or several, so every new one is checked for its set
            // of names.
            for (qsizetype i = seen; i < requests.size(); ++i) {
                const QString action = requests[i].param(QStringLiteral("action"));
                EXPECT_EQ(requests[i].names(), action == QStringLiteral("send") ? send : overage) << where;
            }
            // The value is compared with the first new request of the case. Fields with an empty
            // parameter name are left out of this check and of the next.
            const bool sent = requests.size() > seen;
            if (sent && *field.parameter)
                EXPECT_TRUE(requests[seen].param(QString::fromUtf8(field.parameter)) == field.arrives(hostile.text))
                    << where << ": arrived otherwise";
            // Sending nothing is right in three cases: the text has a character outside GBK,
            // nothing is left after the field's own handling, or the text is blank. Any other
            // refusal is a failure, and what the operator was told is printed, cut to 80
            // characters.
            if (!sent && *field.parameter)
                EXPECT_TRUE(FirstCharacterOutsideGbk(hostile.text) || field.arrives(hostile.text).trimmed().isEmpty()
                    || hostile.text.trimmed().isEmpty())
                    << where << ": refused although the gateway can carry it: " << told.left(80).toStdString();
            seen = requests.size();
        }
    }
}

// The checkout page's card number box, given each hostile text: no card has
// it, so it is looked up as the plate of the member that holds it; the
// member browser's filter finds that member's plate literally. Nothing is
// written.
TEST(HostileInput, CheckoutLookupsFindTheTextLiterallyAndWriteNothing)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QList<HostileText> hostile = HostileTexts();
    // The text goes into the plate and H with the index into the card number, so a lookup by the
    // text can reach the member through the plate alone.
    for (int i = 0; i < hostile.size(); ++i)
        db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[车牌号码]) values(:hykh,:cphm)"),
            { { QStringLiteral("hykh"), QStringLiteral("H%1").arg(i) }, { QStringLiteral("cphm"), hostile[i].text } });
    const QString before = db.QueryRows(QStringLiteral("select group_concat([会员卡号]||[车牌号码]) from [会员信息]"))
                               .value(0, 0)
                               .toString();
    View& members = folder.dm().ADODS_xfhy;
    members.Open();
    for (int i = 0; i < hostile.size(); ++i) {
        const std::string where = hostile[i].label;
        const QString card = QStringLiteral("H%1").arg(i);
        CheckoutLookup lookup;
        try {
            // The text is handed over as typed, blanks included, so any trimming is up to the
            // lookup. An engine error fails this text and the loop moves on to the next.
            lookup = LoadCheckoutMember(db, hostile[i].text);
        } catch (const DatabaseError& error) {
            ADD_FAILURE() << where << ": the engine refused it: " << error.message().left(200).toStdString();
            continue;
        }
        const QString stored = Stored(hostile[i].text);
        // Leaves out the lone surrogate, whose stored plate is another text. The plate with blanks
        // around it was stored with them, and its member must still be found. The card number is
        // compared too, because finding some other member would be just as wrong as finding none.
        if (stored == hostile[i].text.trimmed()) {
            EXPECT_EQ(lookup.found, CheckoutLookup::Found::Member) << where;
            EXPECT_EQ(lookup.member.cardNumber, card) << where;
        }
        // The view was opened once before the loop and is filtered again for each text. Other
        // plates may match as well, so the member only has to be among the rows.
        FilterMemberQuery(members, hostile[i].text);
        if (stored == hostile[i].text.trimmed())
            EXPECT_GE(members.findRow(QStringLiteral("会员卡号"), card), 0) << where;
    }
    // Compares the joined cards and plates with the text taken before the first lookup, so a
    // lookup or filter that altered a member would show here.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select group_concat([会员卡号]||[车牌号码]) from [会员信息]"))
                  .value(0, 0)
                  .toString(),
        before);
}
