/*
 * Checks the rules for saving, changing and deleting card levels, with a fresh ProgramFolder
 * database for each test. The tests compare the text of the whole level table with the delivered
 * rows, so a refused call is shown to have written nothing and an accepted one to have touched
 * only its own row. RowOf turns a level name into the row key that SaveCardLevel and
 * DeleteCardLevel take; without a key, SaveCardLevel adds a row. Gold supplies one valid set of
 * fields, which the tests save as it is or spoil in one or two places.
 */
#include "program_folder.h"
#include "rows_text.h"

#include "members/card_levels.h"

#include <gtest/gtest.h>

namespace {

const auto kAgree = [] { return true; };

// Rows come in the order of their key, not of their level code, so an added level appears last and
// a changed one keeps its place even when its code changes.
QString Levels(Database& db)
{
    return RowsText(db,
        QStringLiteral("select [会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）] "
                       "from [储值卡等级] order by [编号]"));
}

// The lookup goes by the current name, so the key of a level must be fetched before a save renames
// it.
qint64 RowOf(Database& db, const QString& name)
{
    return db.QueryRows(QStringLiteral("select [编号] from [储值卡等级] where [会员卡等级]=:hykjb"), {{QStringLiteral("hykjb"), name}})
        .first(QStringLiteral("编号"))
        .toLongLong();
}

// The values follow the member order of CardLevelFields: code, name, service rate, product rate,
// range start, range end. The start of 100 matters to the range cases below, where an end of 99 is
// just too small.
CardLevelFields Gold()
{
    return {QStringLiteral("02"), QStringLiteral("金卡"), QStringLiteral("0.8"), QStringLiteral("0.9"),
            QStringLiteral("100"), QStringLiteral("500")};
}

// The levels present before a test adds one. Expected texts are built by appending to this, which
// works because new rows sort last.
const QString kDelivered = QStringLiteral("00|无卡客户|1|1|-1|-1\n01|普通会员|1|1|0|999");

} // namespace

TEST(SaveCardLevel, RefusesIncompleteOrWrongFieldsInOrderAndWritesNothing)
{
    ProgramFolder folder;
    struct Case {
        CardLevelFields fields;
        QString message;
        MessageIcon icon;
        QString focus;
    };
    // Works on its own copy of Gold, so each case has only the faults its lambda makes and all
    // other fields stay valid.
    auto with = [](auto change) { CardLevelFields f = Gold(); change(f); return f; };
    const QString zeroRate = QStringLiteral("折扣率不能为空或零！");
    // The first two cases carry two faults each and expect only the earlier one to be reported:
    // code before name, name before service rate. An empty or zero rate has its own message, while
    // malformed text and a 17-digit rate are both called invalid numbers. An empty range end is no
    // format error: it fails the comparison with the start of 100, as 99 does, and gives a warning
    // instead of an error.
    const Case cases[] = {
        {with([](auto& f) { f.code = QStringLiteral("  "); f.name.clear(); }), QStringLiteral("会员卡编号不能为空！"),
         MessageIcon::Error, kLevelCodeField},
        {with([](auto& f) { f.name = QStringLiteral(" "); f.serviceRate.clear(); }), QStringLiteral("会员卡等级不能为空！"),
         MessageIcon::Error, kLevelNameField},
        {with([](auto& f) { f.serviceRate.clear(); }), zeroRate, MessageIcon::Error, kServiceRateField},
        {with([](auto& f) { f.serviceRate = QStringLiteral("0.00"); }), zeroRate, MessageIcon::Error, kServiceRateField},
        {with([](auto& f) { f.productRate = QStringLiteral("0"); }), zeroRate, MessageIcon::Error, kProductRateField},
        {with([](auto& f) { f.serviceRate = QStringLiteral("0..8"); }), QStringLiteral("“0..8”不是有效的数值！"),
         MessageIcon::Error, kServiceRateField},
        {with([](auto& f) { f.productRate = QStringLiteral("."); }), QStringLiteral("“.”不是有效的数值！"),
         MessageIcon::Error, kProductRateField},
        {with([](auto& f) { f.serviceRate = QStringLiteral("10000000000000000"); }),
         QStringLiteral("“10000000000000000”不是有效的数值！"), MessageIcon::Error, kServiceRateField},
        {with([](auto& f) { f.rangeStart = QStringLiteral("1x"); }), QStringLiteral("“1x”不是有效的数值！"),
         MessageIcon::Error, kRangeStartField},
        {with([](auto& f) { f.rangeEnd = QStringLiteral("99999999999"); }),
         QStringLiteral("“99999999999”不是有效的数值！"), MessageIcon::Error, kRangeEndField},
        {with([](auto& f) { f.rangeEnd = QStringLiteral("-5"); }), QStringLiteral("“-5”不是有效的数值！"),
         MessageIcon::Error, kRangeEndField},
        {with([](auto& f) { f.rangeEnd = QStringLiteral("99"); }), QStringLiteral("积分下区间值不能小于上区间值！"),
         MessageIcon::Warning, kRangeEndField},
        {with([](auto& f) { f.rangeEnd.clear(); }), QStringLiteral("积分下区间值不能小于上区间值！"),
         MessageIcon::Warning, kRangeEndField},
    };
    for (const Case& c : cases) {
        // Each case runs once as a new level and once as a change of the standard level, since
        // both ways must apply the same checks. That makes 26 refused calls before the table is
        // compared.
        for (std::optional<qint64> row : {std::optional<qint64>(), std::optional<qint64>(RowOf(folder.db(), kStandardLevel))}) {
            const Outcome outcome = SaveCardLevel(folder.db(), c.fields, row);
            EXPECT_FALSE(outcome.ok) << c.message.toStdString();
            EXPECT_EQ(outcome.message, c.message);
            EXPECT_EQ(outcome.icon, c.icon) << c.message.toStdString();
            EXPECT_EQ(outcome.focus, c.focus) << c.message.toStdString();
        }
    }
    EXPECT_EQ(Levels(folder.db()), kDelivered);
}

TEST(SaveCardLevel, AddsAndChangesLevelsAsTheFieldsWouldLeaveThem)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(SaveCardLevel(db, Gold(), std::nullopt).ok);
    // Trimmed texts, a rate above 1 is full price, an empty start is 0, a one-value range is fine.
    const CardLevelFields silver{QStringLiteral(" 03 "), QStringLiteral(" 银卡 "), QStringLiteral("1.5"),
                                 QStringLiteral("1."), QString(), QStringLiteral("0")};
    ASSERT_TRUE(SaveCardLevel(db, silver, std::nullopt).ok);
    EXPECT_EQ(Levels(db), kDelivered + QStringLiteral("\n02|金卡|0.8|0.9|100|500\n03|银卡|1|1|0|0"));

    // A rate typed without its leading zero is accepted: ".75" is stored as 0.75. The row key is
    // looked up under the old name, and the row stays ahead of 03 although its code is now 04.
    const CardLevelFields platinum{QStringLiteral("04"), QStringLiteral("白金卡"), QStringLiteral(".75"),
                                   QStringLiteral("0.85"), QStringLiteral("501"), QStringLiteral("501")};
    ASSERT_TRUE(SaveCardLevel(db, platinum, RowOf(db, QStringLiteral("金卡"))).ok);
    EXPECT_EQ(Levels(db), kDelivered + QStringLiteral("\n04|白金卡|0.75|0.85|501|501\n03|银卡|1|1|0|0"));
}

TEST(SaveCardLevel, TheWalkInLevelIsFixedWhileTheStandardLevelMayBeRenamed)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // This check needs only the level's name and no database, so it can run before any field is
    // edited.
    const Outcome walkIn = CardLevelModification(kWalkInLevel);
    EXPECT_EQ(walkIn.message, QStringLiteral("该级别是系统默认方式，不能修改！"));
    EXPECT_EQ(walkIn.icon, MessageIcon::Warning);
    EXPECT_TRUE(CardLevelModification(kStandardLevel).ok);

    // The save repeats the check for the row it is given, so valid fields do not get round it.
    EXPECT_EQ(SaveCardLevel(db, Gold(), RowOf(db, kWalkInLevel)).message, walkIn.message);
    EXPECT_EQ(Levels(db), kDelivered);

    // A member of the renamed level keeps the old name.
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员卡等级]='普通会员'"));
    ASSERT_TRUE(SaveCardLevel(db, Gold(), RowOf(db, kStandardLevel)).ok);
    EXPECT_EQ(Levels(db), QStringLiteral("00|无卡客户|1|1|-1|-1\n02|金卡|0.8|0.9|100|500"));
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [会员卡等级] from [会员信息]")).first(QStringLiteral("会员卡等级")),
              QStringLiteral("普通会员"));
}

TEST(DeleteCardLevel, RefusesTheDeliveredLevelsAndDeletesOthersOnlyWhenConfirmed)
{
    ProgramFolder folder;
    Database& db = folder.db();
    int asked = 0;
    // Answers yes, so a delivered level would really be deleted if the question were ever put. The
    // count staying at 0 shows that the refusal comes before the question.
    const auto countQuestion = [&asked] { ++asked; return true; };
    for (const QString& name : {kWalkInLevel, kStandardLevel}) {
        const Outcome outcome = DeleteCardLevel(db, RowOf(db, name), countQuestion);
        EXPECT_EQ(outcome.message, QStringLiteral("该级别是系统默认方式，不能删除！"));
        EXPECT_EQ(outcome.icon, MessageIcon::Warning);
    }
    EXPECT_EQ(asked, 0);

    ASSERT_TRUE(SaveCardLevel(db, Gold(), std::nullopt).ok);
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员卡等级]='金卡'"));
    // Declining counts as a normal end: the outcome is ok although the row is still there. A
    // caller can't take ok to mean that the level was deleted.
    EXPECT_TRUE(DeleteCardLevel(db, RowOf(db, QStringLiteral("金卡")), [] { return false; }).ok);
    EXPECT_EQ(Levels(db), kDelivered + QStringLiteral("\n02|金卡|0.8|0.9|100|500"));
    EXPECT_TRUE(DeleteCardLevel(db, RowOf(db, QStringLiteral("金卡")), kAgree).ok);
    EXPECT_EQ(Levels(db), kDelivered);
    // Deleting a level does not touch the members who hold it; they keep its name as text with no
    // matching row in the level table.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [会员卡等级] from [会员信息]")).first(QStringLiteral("会员卡等级")),
              QStringLiteral("金卡"));
}
