#include "child_processes.h"
#include "program_folder.h"

#include "app/company_info.h"
#include "app/operators.h"
#include "app/permissions.h"
#include "app/program_settings.h"
#include "goods/goods_catalogue.h"
#include "goods/goods_categories.h"
#include "goods/stock_movements.h"
#include "members/card_levels.h"
#include "members/discount_schemes.h"
#include "points/exchange_gifts.h"
#include "points/points_settings.h"
#include "staff/employees.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Dm = TglossdeskDMForm;

// What an operator may type or paste into a field, meant or not.
struct HostileText {
    const char* label;
    QString text;
};

QList<HostileText> HostileTexts()
{
    return {
        {"quotes", QStringLiteral("O'Brien \"车\" '); drop table [会员信息]; --")},
        {"percent", QStringLiteral("100%")},
        {"underscore", QStringLiteral("a_b_")},
        {"brackets", QStringLiteral("[会员信息].[会员卡号] (x) {y} <z>")},
        {"one megabyte", QString(1 << 20, QChar(u'洗'))},
        {"NUL inside", QStringLiteral("前") + QChar(0) + QStringLiteral("后")},
        {"CR LF inside", QStringLiteral("第一行\r\n第二行")},
        {"lone surrogate", QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")},
        {"emoji", QStringLiteral("🚗💦👍🏽")},
        {"invalid date", QStringLiteral("2026-02-30")},
        {"edge date", QStringLiteral("9999-12-31 23:59:59")},
        {"zero date", QStringLiteral("0000-00-00 00:00:00")},
        {"exponent", QStringLiteral("1e5")},
        {"NaN", QStringLiteral("NaN")},
        {"infinity", QStringLiteral("inf")},
        {"minus zero", QStringLiteral("-0")},
        {"full-width digits", QStringLiteral("１２３")},
        {"past 2^31", QStringLiteral("2147483648")},
        {"past 2^63", QStringLiteral("9223372036854775808")},
        {"spaces around", QStringLiteral("  两边有空格  ")},
    };
}

// What a stored text field must read back as: the text as the window trims
// it, through UTF-8 (a lone surrogate has no UTF-8 form and becomes U+FFFD).
QString Stored(const QString& typed)
{
    return QString::fromUtf8(typed.trimmed().toUtf8());
}

QString LastRowValue(Database& db, const QString& table, const QString& column)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [%1] from [%2] order by rowid desc limit 1").arg(column, table));
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
}

qint64 RowCount(Database& db, const QString& table)
{
    return db.QueryRows(QStringLiteral("select count(*) from [%1]").arg(table)).value(0, 0).toLongLong();
}

// A field that takes text, with valid values in its window's other fields;
// n makes those unique per case.
struct TextField {
    const char* name;
    const char* table;
    const char* column;
    std::function<Outcome(Dm&, const QString& text, int n)> store;
    bool addsRow = true; // false: the operation changes the table's one row
    // Whether the stored row holds this value; by default its column reads it back.
    std::function<bool(Database&, const QString& expected)> holds = {};
};

QString Unique(int n)
{
    return QStringLiteral("唯一%1").arg(n);
}

GoodsEntry GoodsWith(int n)
{
    GoodsEntry entry;
    entry.category = QStringLiteral("洗护用品");
    entry.code = QStringLiteral("G%1").arg(n);
    entry.name = QStringLiteral("洗车液");
    entry.quantity = QStringLiteral("1");
    return entry;
}

QList<TextField> TextFields()
{
    return {
        {"商品编号", "商品信息", "商品编号", [](Dm& dm, const QString& t, int n) { auto e = GoodsWith(n); e.code = t; return SaveGoods(dm, GoodsMode::Add, e); }},
        {"商品名称", "商品信息", "商品名称", [](Dm& dm, const QString& t, int n) { auto e = GoodsWith(n); e.name = t; return SaveGoods(dm, GoodsMode::Add, e); }},
        {"商品条码", "商品信息", "商品条码", [](Dm& dm, const QString& t, int n) { auto e = GoodsWith(n); e.barcode = t; return SaveGoods(dm, GoodsMode::Add, e); }},
        {"单位", "商品信息", "单位", [](Dm& dm, const QString& t, int n) { auto e = GoodsWith(n); e.unit = t; return SaveGoods(dm, GoodsMode::Add, e); }},
        {"规格型号", "商品信息", "规格型号", [](Dm& dm, const QString& t, int n) { auto e = GoodsWith(n); e.modelType = t; return SaveGoods(dm, GoodsMode::Add, e); }},
        {"所属类别", "商品信息", "所属类别", [](Dm& dm, const QString& t, int n) { auto e = GoodsWith(n); e.category = t; return SaveGoods(dm, GoodsMode::Add, e); }},
        {"进货备注", "商品进退单", "备注", [](Dm& dm, const QString& t, int) { return BookStockMovement(dm, QStringLiteral("G0"), StockKind::In, QStringLiteral("1"), t); }},
        {"类别编号", "商品类别", "类别编号", [](Dm& dm, const QString& t, int n) { return SaveCategory(dm, {}, {t, Unique(n)}); }},
        {"类别名称", "商品类别", "类别名称", [](Dm& dm, const QString& t, int n) { return SaveCategory(dm, {}, {QString::number(n), t}); }},
        {"会员卡编号", "储值卡等级", "会员卡编号", [](Dm& dm, const QString& t, int n) { return SaveCardLevel(dm.mainADOC, {t, Unique(n), QStringLiteral("0.9"), QStringLiteral("1"), {}, {}}, {}); }},
        {"会员卡等级", "储值卡等级", "会员卡等级", [](Dm& dm, const QString& t, int n) { return SaveCardLevel(dm.mainADOC, {QString::number(n), t, QStringLiteral("0.9"), QStringLiteral("1"), {}, {}}, {}); }},
        {"优惠编号", "优惠方式", "编号", [](Dm& dm, const QString& t, int n) { return SaveDiscountScheme(dm.mainADOC, {t, Unique(n), SchemeKind::DepositBonus, QStringLiteral("0.1"), {}, {}}, SchemeSave::Add); }},
        {"优惠名称", "优惠方式", "优惠名称", [](Dm& dm, const QString& t, int n) { return SaveDiscountScheme(dm.mainADOC, {QStringLiteral("S%1").arg(n), t, SchemeKind::DepositBonus, QStringLiteral("0.1"), {}, {}}, SchemeSave::Add); }},
        {"员工姓名", "员工信息", "员工姓名", [](Dm& dm, const QString& t, int) { return SaveEmployee(dm.mainADOC, {t, {}, {}, {}, {}}, {}); }},
        {"职务", "员工信息", "职务", [](Dm& dm, const QString& t, int n) { return SaveEmployee(dm.mainADOC, {Unique(n), t, {}, {}, {}}, {}); }},
        {"联系电话", "员工信息", "联系电话", [](Dm& dm, const QString& t, int n) { return SaveEmployee(dm.mainADOC, {Unique(n), {}, t, {}, {}}, {}); }},
        {"联系地址", "员工信息", "联系地址", [](Dm& dm, const QString& t, int n) { return SaveEmployee(dm.mainADOC, {Unique(n), {}, {}, t, {}}, {}); }},
        {"备注", "员工信息", "备注", [](Dm& dm, const QString& t, int n) { return SaveEmployee(dm.mainADOC, {Unique(n), {}, {}, {}, t}, {}); }},
        {"兑换商品编号", "兑换商品", "商品编号", [](Dm& dm, const QString& t, int n) { return SaveGift(dm, {}, {t, Unique(n), {}, {}}); }},
        {"兑换商品名称", "兑换商品", "商品名称", [](Dm& dm, const QString& t, int n) { return SaveGift(dm, {}, {QStringLiteral("L%1").arg(n), t, {}, {}}); }},
        {"操作人员", "操作人员", "操作人员", [](Dm& dm, const QString& t, int) { return AddOperator(dm.mainADOC, t, QStringLiteral("1"), QStringLiteral("1")); }},
        {"操作密码", "操作人员", "操作密码", [](Dm& dm, const QString& t, int n) { return AddOperator(dm.mainADOC, Unique(n), t, t); }, true,
         [](Database& db, const QString& expected) { return VerifyPassword(db, LastRowValue(db, QStringLiteral("操作人员"), QStringLiteral("操作人员")), expected); }},
        {"公司名称", "用户信息", "用户名称", [](Dm& dm, const QString& t, int) { return SaveCompanyInfo(dm.mainADOC, {t, {}, {}, {}, {}}); }, false},
        {"公司电话", "用户信息", "联系电话", [](Dm& dm, const QString& t, int) { return SaveCompanyInfo(dm.mainADOC, {QStringLiteral("店"), t, {}, {}, {}}); }, false},
        {"电子邮箱", "用户信息", "电子邮箱", [](Dm& dm, const QString& t, int) { return SaveCompanyInfo(dm.mainADOC, {QStringLiteral("店"), {}, t, {}, {}}); }, false},
        {"公司网址", "用户信息", "公司网址", [](Dm& dm, const QString& t, int) { return SaveCompanyInfo(dm.mainADOC, {QStringLiteral("店"), {}, {}, t, {}}); }, false},
        {"公司地址", "用户信息", "联系地址", [](Dm& dm, const QString& t, int) { return SaveCompanyInfo(dm.mainADOC, {QStringLiteral("店"), {}, {}, {}, t}); }, false},
    };
}

// What goes wrong when a text field is given each hostile text, one line each.
QStringList TextFieldFaults(const TextField& field)
{
    ProgramFolder folder;
    Database& db = folder.db();
    if (!SaveGoods(folder.dm(), GoodsMode::Add, GoodsWith(0)))
        return {QStringLiteral("the goods item to book on could not be added")};
    const QString table = QString::fromUtf8(field.table);
    const QString column = QString::fromUtf8(field.column);
    QStringList faults;
    int n = 1;
    for (const HostileText& hostile : HostileTexts()) {
        const QString where = QStringLiteral("%1 given %2: ").arg(QString::fromUtf8(field.name), QString::fromUtf8(hostile.label));
        const qint64 rowsBefore = RowCount(db, table);
        const QString lastBefore = LastRowValue(db, table, column);
        Outcome outcome;
        try {
            outcome = field.store(folder.dm(), hostile.text, n++);
        } catch (const DatabaseError& error) {
            faults << where + QStringLiteral("the engine refused it: ") + error.message().left(200);
            continue;
        }
        const qint64 rowsAdded = RowCount(db, table) - rowsBefore;
        if (!outcome) {
            if (outcome.message.isEmpty())
                faults << where + QStringLiteral("refused without a message");
            if (rowsAdded != 0 || LastRowValue(db, table, column) != lastBefore)
                faults << where + QStringLiteral("a refusal wrote to the table");
            continue;
        }
        if (rowsAdded != (field.addsRow ? 1 : 0))
            faults << where + QStringLiteral("%1 rows added").arg(rowsAdded);
        const QString expected = Stored(hostile.text);
        if (field.holds ? !field.holds(db, expected) : LastRowValue(db, table, column) != expected)
            faults << where + QStringLiteral("does not read back");
    }
    if (const QString integrity = db.QueryRows(QStringLiteral("PRAGMA integrity_check")).value(0, 0).toString();
        integrity != QStringLiteral("ok"))
        faults << QStringLiteral("integrity: ") + integrity;
    return faults;
}

} // namespace

// Every text field, given each hostile text: refused with a message and
// nothing written, or stored so that it reads back exactly. The fields run
// side by side, each in a process of its own.
TEST(HostileInput, TextFieldsRefuseOrStoreExactly)
{
    const ProgramFolder warmTemplate; // the template database is made once, before the children copy it
    const QList<TextField> fields = TextFields();
    const QList<ChildReport> reports = RunInChildren(int(fields.size()), [&](int i) {
        return TextFieldFaults(fields[i]).join(u'\n').toUtf8();
    });
    for (int i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(reports[i].signal, 0) << fields[i].name << " ended the process";
        EXPECT_EQ(reports[i].text.toStdString(), "") << fields[i].name;
    }
}

// The readers of typed numbers take plain digits within their range and refuse
// every other spelling of a number.
TEST(HostileInput, NumberReadersTakeOnlyPlainDigitsInRange)
{
    struct Case {
        const char* text;
        std::optional<double> decimal;
        std::optional<qint64> amountUnits;
        std::optional<int> whole;
        std::optional<int> count;
    };
    const auto none = std::nullopt;
    const Case cases[] = {
        {"1e5", none, none, none, none},
        {"NaN", none, none, none, none},
        {"nan", none, none, none, none},
        {"inf", none, none, none, none},
        {"Infinity", none, none, none, none},
        {"-0", none, none, none, 0},
        {"-1", none, none, none, -1},
        {"+1", none, none, none, none},
        {"0x10", none, none, none, none},
        {"１２３", none, none, none, none},
        {"١٢٣", none, none, none, none},
        {"1,000", none, none, none, none},
        {"1 000", none, none, none, none},
        {"1.2.3", none, none, none, none},
        {".", none, none, none, none},
        {"", none, none, none, none},
        {"12\r\n", 12, 120000, 12, 12},
        {"2147483647", 2147483647.0, 21474836470000, 2147483647, 2147483647},
        {"2147483648", 2147483648.0, 21474836480000, none, none},
        {"-2147483648", none, none, none, none},
        {"9223372036854775808", 9223372036854775808.0, none, none, none},
        {"99999999999999.9999", 99999999999999.9999, 999999999999999999, none, none},
        {"100000000000000", 1e14, none, none, none},
        {"'1'", none, none, none, none},
        {"1%", none, none, none, none},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypedDecimal(text), c.decimal);
        const std::optional<Money> amount = TypedAmount(text);
        EXPECT_EQ(amount ? std::optional<qint64>(amount->units()) : std::nullopt, c.amountUnits);
        EXPECT_EQ(TypedWholeNumber(text), c.whole);
        EXPECT_EQ(TypedCount(text), c.count);
    }
}

// A settings value is written so that it reads back exactly, or not at all:
// a line break would end the value and begin a line of its own.
TEST(HostileInput, SettingsValuesReadBackExactlyOrAreRefused)
{
    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(QStringLiteral("washbay.INI")));
    ASSERT_TRUE(settings.WriteSetting(QStringLiteral("Input"), QStringLiteral("搜狗拼音")));
    for (const HostileText& hostile : HostileTexts()) {
        SCOPED_TRACE(hostile.label);
        const bool written = settings.WriteSetting(QStringLiteral("sign"), hostile.text);
        const QString read = settings.ReadSetting(QStringLiteral("sign"), QStringLiteral("(none)"));
        if (written)
            EXPECT_TRUE(read == Stored(hostile.text)) << read.left(80).toStdString();
        EXPECT_EQ(settings.ReadSetting(QStringLiteral("Input"), {}), QStringLiteral("搜狗拼音"));
    }
}
