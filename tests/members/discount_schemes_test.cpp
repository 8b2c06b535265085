/*
 * Runs SaveDiscountScheme, DiscountSchemeModification and DeleteDiscountScheme against the
 * database of a ProgramFolder. Every test creates its own folder, so it starts from the single
 * delivered scheme and sees nothing of the other tests. Results are judged in two ways: by the
 * Outcome (message, focus, icon) and by the whole [优惠方式] table turned into text, which also
 * reveals a write that should not have happened. Deposit() and Cash() give one valid input for
 * each kind, and the tests change single fields of those.
 */
#include "program_folder.h"
#include "rows_text.h"

#include "members/discount_schemes.h"

#include <gtest/gtest.h>

namespace {

// Sorting by [编号] fixes the order of the rows, so the expected texts can be put together as
// kDelivered plus one further line per scheme, with "|" between the columns.
QString Schemes(Database& db)
{
    return RowsText(db,
        QStringLiteral("select [编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],[优惠编号] "
                       "from [优惠方式] order by [编号]"));
}

// The two empty values at the end are step and cash, which a deposit scheme does not need.
DiscountSchemeFields Deposit()
{
    return {QStringLiteral("02"), QStringLiteral("充一千送一百"), SchemeKind::DepositBonus, QStringLiteral("1.10"), {}, {}};
}

DiscountSchemeFields Cash()
{
    return {QStringLiteral("03"), QStringLiteral("满千返五十"), SchemeKind::ConsumptionToCash, QStringLiteral("1"),
            QStringLiteral("1000.00"), QStringLiteral("50.5")};
}

// The row that is there before a test saves anything. Code 01 and the name 不优惠 are therefore
// taken, which the duplicate cases rely on.
const QString kDelivered = QStringLiteral("01|不优惠|存款优惠|1|0|0|不优惠|1");
const QString kMultiplierRange = QStringLiteral("优惠倍数必须大于0，且不能大于100！");

} // namespace

TEST(SaveDiscountScheme, RefusesIncompleteDuplicateOrWrongFieldsAndWritesNothing)
{
    ProgramFolder folder;
    struct Case {
        DiscountSchemeFields fields;
        SchemeSave mode;
        QString message;
        QString focus;
    };
    // Takes the fields by value, so each case changes its own copy of a valid input.
    auto with = [](DiscountSchemeFields f, auto change) { change(f); return f; };
    // The first case has both code and name blank and expects the message about the code, which
    // pins the order of these checks. " 01 " and "不优惠 " must count as duplicates, so surrounding
    // blanks do not make a code or name new. The multiplier is refused at 0 and at 100.01 with the
    // range message, but text such as "1..1" or a number with too many digits gets the message
    // about an invalid number.
    const Case cases[] = {
        {with(Deposit(), [](auto& f) { f.code = QStringLiteral(" "); f.name.clear(); }), SchemeSave::Add,
         QStringLiteral("优惠编号不能为空！"), kSchemeCodeField},
        {with(Deposit(), [](auto& f) { f.name = QStringLiteral(" "); }), SchemeSave::Modify, QStringLiteral("优惠名称不能为空！"),
         kSchemeNameField},
        {with(Deposit(), [](auto& f) { f.code = QStringLiteral(" 01 "); }), SchemeSave::Add, QStringLiteral("重复的优惠编号！"),
         kSchemeCodeField},
        {with(Deposit(), [](auto& f) { f.name = QStringLiteral("不优惠 "); }), SchemeSave::Add,
         QStringLiteral("重复的优惠名称！"), kSchemeNameField},
        {with(Cash(), [](auto& f) { f.step = QStringLiteral("0.00"); }), SchemeSave::Add, QStringLiteral("数据不能为零！"),
         kStepField},
        {with(Cash(), [](auto& f) { f.cash.clear(); }), SchemeSave::Add, QStringLiteral("数据不能为零！"), kCashField},
        {with(Cash(), [](auto& f) { f.step = QStringLiteral("1.000.0"); }), SchemeSave::Add,
         QStringLiteral("“1.000.0”不是有效的数值！"), kStepField},
        {with(Deposit(), [](auto& f) { f.multiplier = QStringLiteral("1..1"); }), SchemeSave::Add,
         QStringLiteral("“1..1”不是有效的数值！"), kMultiplierField},
        {with(Deposit(), [](auto& f) { f.multiplier = QStringLiteral("abc"); }), SchemeSave::Add,
         QStringLiteral("“abc”不是有效的数值！"), kMultiplierField},
        {with(Deposit(), [](auto& f) { f.multiplier = QStringLiteral("0"); }), SchemeSave::Add, kMultiplierRange,
         kMultiplierField},
        {with(Deposit(), [](auto& f) { f.multiplier = QStringLiteral("0.000"); }), SchemeSave::Modify, kMultiplierRange,
         kMultiplierField},
        {with(Deposit(), [](auto& f) { f.multiplier = QStringLiteral("100.01"); }), SchemeSave::Add, kMultiplierRange,
         kMultiplierField},
        {with(Deposit(), [](auto& f) { f.multiplier = QStringLiteral("10000000000000000000"); }), SchemeSave::Add,
         QStringLiteral("“10000000000000000000”不是有效的数值！"), kMultiplierField},
        {with(Cash(), [](auto& f) { f.cash = QStringLiteral("100000000000"); }), SchemeSave::Add,
         QStringLiteral("“100000000000”不是有效的数值！"), kCashField},
        {with(Deposit(), [](auto& f) { f.code = QStringLiteral("01"); f.name = QStringLiteral("不优惠"); }), SchemeSave::Modify,
         QStringLiteral("“不优惠”为系统默认，不能修改！"), QString()},
    };
    for (const Case& c : cases) {
        const Outcome outcome = SaveDiscountScheme(folder.db(), c.fields, c.mode);
        EXPECT_FALSE(outcome.ok) << c.message.toStdString();
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.focus, c.focus) << c.message.toStdString();
    }
    // One comparison after the loop is enough, because all cases ran on the same database and none
    // may have left a trace.
    EXPECT_EQ(Schemes(folder.db()), kDelivered);
}

TEST(SaveDiscountScheme, StoresEachKindWithItsDescription)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(SaveDiscountScheme(db, Deposit(), SchemeSave::Add).ok);
    ASSERT_TRUE(SaveDiscountScheme(db, Cash(), SchemeSave::Add).ok);
    // A blank multiplier is accepted, unlike "0", and is stored as 1: the last expected row shows
    // 1 in the column and "*1" in the description.
    DiscountSchemeFields noMultiplier = Deposit();
    noMultiplier.code = QStringLiteral("04");
    noMultiplier.name = QStringLiteral("原价充值");
    noMultiplier.multiplier = QStringLiteral(" ");
    ASSERT_TRUE(SaveDiscountScheme(db, noMultiplier, SchemeSave::Add).ok);
    // The description keeps the multiplier as typed (1.10) while the column reads back as 1.1. A
    // cash scheme stores multiplier 0 although Cash() passes 1, and its step "1000.00" appears as
    // 1000 in the description. The last column follows the kind: 1 for a deposit bonus, 2 for
    // consumption to cash.
    EXPECT_EQ(Schemes(db),
        kDelivered
            + QStringLiteral("\n02|充一千送一百|存款优惠|1.1|0|0|实际款=所付存款*1.10|1"
                             "\n03|满千返五十|消费金额转现金|0|1000|50.5|累计消费1000元，转换现金50.5元|2"
                             "\n04|原价充值|存款优惠|1|0|0|实际款=所付存款*1|1"));
}

TEST(SaveDiscountScheme, AChangeSwitchesTheKindButKeepsCodeAndName)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(SaveDiscountScheme(db, Deposit(), SchemeSave::Add).ok);
    // The row to change is found by its code 02. The different name typed here must not reach the
    // table.
    DiscountSchemeFields changed = Cash();
    changed.code = Deposit().code;
    changed.name = QStringLiteral("另一个名称");
    ASSERT_TRUE(SaveDiscountScheme(db, changed, SchemeSave::Modify).ok);
    EXPECT_EQ(Schemes(db),
        kDelivered + QStringLiteral("\n02|充一千送一百|消费金额转现金|0|1000|50.5|累计消费1000元，转换现金50.5元|2"));
    // Switching back must set step and cash to 0 again. The value 100 is also the highest
    // multiplier allowed, next to the refused 100.01.
    changed = Deposit();
    changed.multiplier = QStringLiteral("100");
    ASSERT_TRUE(SaveDiscountScheme(db, changed, SchemeSave::Modify).ok);
    EXPECT_EQ(Schemes(db), kDelivered + QStringLiteral("\n02|充一千送一百|存款优惠|100|0|0|实际款=所付存款*100|1"));
}

TEST(DeleteDiscountScheme, RefusesTheDefaultSchemeAndDeletesOthersOnlyWhenConfirmed)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // Stays false only if the refusal comes before the confirmation callback is called.
    bool asked = false;
    const Outcome refused = DeleteDiscountScheme(db, QStringLiteral("01"), [&asked] { asked = true; return true; });
    EXPECT_EQ(refused.message, QStringLiteral("“不优惠”为系统默认，不能删除！"));
    EXPECT_EQ(refused.icon, MessageIcon::Warning);
    EXPECT_FALSE(asked);
    EXPECT_EQ(DiscountSchemeModification(kNoDiscountScheme).message, QStringLiteral("“不优惠”为系统默认，不能修改！"));
    EXPECT_TRUE(DiscountSchemeModification(Deposit().name).ok);

    ASSERT_TRUE(SaveDiscountScheme(db, Deposit(), SchemeSave::Add).ok);
    // Puts every member on the scheme about to be deleted, to show that a scheme in use can still
    // be deleted.
    db.ExecStatement(QStringLiteral("update [会员信息] set [优惠方式]=:yhmc"), {{QStringLiteral("yhmc"), Deposit().name}});
    // Declining is not an error: the outcome is ok and the row remains. Callers cannot tell from
    // ok alone that a scheme was deleted.
    EXPECT_TRUE(DeleteDiscountScheme(db, Deposit().code, [] { return false; }).ok);
    EXPECT_NE(Schemes(db), kDelivered);
    EXPECT_TRUE(DeleteDiscountScheme(db, Deposit().code, [] { return true; }).ok);
    EXPECT_EQ(Schemes(db), kDelivered);
    // Deleting the scheme leaves its name in the member rows, so code reading [优惠方式] of a member
    // must cope with a name that has no scheme.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [优惠方式] from [会员信息]")).first(QStringLiteral("优惠方式")),
              Deposit().name);
}
