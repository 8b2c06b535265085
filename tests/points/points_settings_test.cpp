/*
 * Checks the points rules below the user interface: saving and loading the settings, working out
 * recharge points, keeping the list of special goods and building the goods tree. Each test that
 * needs a database makes its own ProgramFolder, and SettingsRow and SpecialGoods read the tables
 * with plain SQL, so the code under test is not used to confirm itself. Refusals are table driven
 * and compare message, icon and, for settings, the field to focus.
 */
#include "program_folder.h"

#include "points/points_goods_tree.h"
#include "points/points_settings.h"

#include <gtest/gtest.h>

namespace {

// Reads row 0 only; that there is a single row is checked separately in the save test.
QString SettingsRow(Database& db)
{
    const RowSet row = db.QueryRows(QStringLiteral(
        "select [启用积分],[消费积分],[推荐奖励],[推荐分数],[累计积分],[积分规则],[余额累计] from [积分设置]"));
    QStringList cells;
    for (int c = 0; c < row.columnCount(); ++c)
        cells << row.value(0, c).toString();
    return cells.join(QLatin1Char('|'));
}

QStringList SpecialGoods(Database& db)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [商品编号],[商品名称],[所得积分] from [积分商品] order by [编号]"));
    QStringList list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list << rows.value(r, 0).toString() + QLatin1Char('|') + rows.value(r, 1).toString() + QLatin1Char('|') +
                    rows.value(r, 2).toString();
    return list;
}

// Numbers stay text, as typed in the form, and default to "0" so a case names only what it tests.
// Members not set here keep their own defaults, which include rule position 1.
PointsSettingsEntry Entry(bool enabled, const char* yuanPerPoint, const char* referralPoints = "0",
                          const char* threshold = "0")
{
    PointsSettingsEntry entry;
    entry.enabled = enabled;
    entry.yuanPerPoint = QString::fromUtf8(yuanPerPoint);
    entry.referralPoints = QString::fromUtf8(referralPoints);
    entry.threshold = QString::fromUtf8(threshold);
    return entry;
}

} // namespace

TEST(PointsSettings, SaveWritesTheSingleRowAndLoadReadsItBack)
{
    ProgramFolder folder;
    PointsSettingsEntry entry = Entry(true, " 12.5 ", "30", "100.25");
    entry.referralReward = true;
    // Differs from the default position 1, so a save that ignored the choice would show up.
    entry.rulePosition = 0;
    entry.carryRemainder = true;
    ASSERT_TRUE(SavePointsSettings(folder.db(), entry));

    EXPECT_EQ(SettingsRow(folder.db()), QStringLiteral("true|12.5|true|30|100.25|0|true"));
    // Saving changes the existing row and must not add a second one.
    EXPECT_EQ(folder.db().QueryRows(QStringLiteral("select count(*) from [积分设置]")).value(0, 0).toInt(), 1);
    const PointsSettings loaded = LoadPointsSettings(folder.db());
    EXPECT_TRUE(loaded.enabled);
    // The amount comes back without padding: 12.5, not 12.50.
    EXPECT_EQ(loaded.yuanPerPoint.toGeneral(), QStringLiteral("12.5"));
    EXPECT_TRUE(loaded.referralReward);
    EXPECT_EQ(loaded.referralPoints, 30);
    EXPECT_EQ(loaded.threshold.toGeneral(), QStringLiteral("100.25"));
    EXPECT_EQ(loaded.rule, PointsRule::AtRecharge);
    EXPECT_TRUE(loaded.carryRemainder);
}

TEST(PointsSettings, EmptyNumberFieldsAreSavedAsZero)
{
    ProgramFolder folder;
    ASSERT_TRUE(SavePointsSettings(folder.db(), Entry(false, "", "", "")));
    // The 1 near the end is the untouched default rule position; the three empty texts became 0.
    EXPECT_EQ(SettingsRow(folder.db()), QStringLiteral("false|0|false|0|0|1|false"));
}

TEST(PointsSettings, RefusalsWriteNothing)
{
    struct Case {
        PointsSettingsEntry entry;
        const char* message;
        MessageIcon icon;
        QString focus;
    };
    const char* zeroBase = "消费积分设置错误，请重新设置！";
    // An empty base counts as zero and is refused with a warning while points are enabled. Text
    // that is not a plain number is an error, and "-5" is refused even with points off, so the
    // number check does not depend on the switch. Exponents such as 1e3 are not accepted.
    const Case cases[] = {
        {Entry(true, "0"), zeroBase, MessageIcon::Warning, kYuanPerPointField},
        {Entry(true, "0.00"), zeroBase, MessageIcon::Warning, kYuanPerPointField},
        {Entry(true, ""), zeroBase, MessageIcon::Warning, kYuanPerPointField},
        {Entry(true, "1.2.3"), "“1.2.3”不是有效的数值！", MessageIcon::Error, kYuanPerPointField},
        {Entry(false, "-5"), "“-5”不是有效的数值！", MessageIcon::Error, kYuanPerPointField},
        {Entry(true, "10", "abc"), "“abc”不是有效的数值！", MessageIcon::Error, kReferralPointsField},
        {Entry(true, "10", "1.5"), "“1.5”不是有效的数值！", MessageIcon::Error, kReferralPointsField},
        {Entry(true, "10", "99999999999"), "“99999999999”不是有效的数值！", MessageIcon::Error, kReferralPointsField},
        {Entry(true, "10", "5", "1e3"), "“1e3”不是有效的数值！", MessageIcon::Error, kThresholdField},
    };
    ProgramFolder folder;
    // Compared after every case, so a valid base of 10 beside bad referral points must not be
    // written on its own.
    const QString before = SettingsRow(folder.db());
    for (const Case& c : cases) {
        const Outcome outcome = SavePointsSettings(folder.db(), c.entry);
        EXPECT_FALSE(outcome.ok) << c.message;
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.icon, c.icon) << c.message;
        EXPECT_EQ(outcome.focus, c.focus) << c.message;
        EXPECT_EQ(SettingsRow(folder.db()), before) << c.message;
    }
}

TEST(PointsSettings, PointsMayBeDisabledWithABaseOfZero)
{
    ProgramFolder folder;
    // A zero base is accepted only while points are off; turning them on needs a base above zero,
    // as the next two lines show.
    ASSERT_TRUE(SavePointsSettings(folder.db(), Entry(false, "0")));
    EXPECT_FALSE(SavePointsSettings(folder.db(), Entry(true, "0")).ok);
    EXPECT_TRUE(SavePointsSettings(folder.db(), Entry(true, "8")).ok);
}

TEST(PointsSettings, RechargePoints)
{
    struct Case {
        bool enabled;
        PointsRule rule;
        const char* base;
        const char* credited;
        qint64 points;
    };
    // Points are credited yuan divided by the base, rounded down: 95 / 10 = 9.5 gives 9. A base of
    // 0 acts as 1 yuan per point, so 95.99 gives 95 and nothing is divided by zero. 0.9 / 0.3 must
    // give the full 3. With points off, or counted at consumption, a recharge earns 0.
    const Case cases[] = {
        {true, PointsRule::AtRecharge, "10", "95", 9},
        {true, PointsRule::AtRecharge, "10", "100", 10},
        {true, PointsRule::AtRecharge, "0", "95.99", 95},
        {true, PointsRule::AtRecharge, "0.3", "0.9", 3},
        {true, PointsRule::AtConsumption, "10", "100", 0},
        {false, PointsRule::AtRecharge, "10", "100", 0},
    };
    for (const Case& c : cases) {
        PointsSettings settings;
        settings.enabled = c.enabled;
        settings.rule = c.rule;
        // The result of fromText is used unchecked, so bases and amounts in the table must be
        // valid numbers.
        settings.yuanPerPoint = *Money::fromText(QString::fromUtf8(c.base));
        EXPECT_EQ(RechargePoints(settings, *Money::fromText(QString::fromUtf8(c.credited))), c.points)
            << c.base << " " << c.credited;
    }
}

TEST(SpecialPointsGoods, AddChecksTheCandidateAndThePoints)
{
    struct Case {
        PointsGoodsCandidate candidate;
        const char* points;
        const char* message;
        MessageIcon icon;
    };
    const PointsGoodsCandidate wash{QStringLiteral("A01"), QStringLiteral("精洗")};
    // The first case has valid points but no candidate, so the missing choice is what gets
    // reported. 3000000000 is all digits but exceeds the 32-bit limit of 2147483647.
    const Case cases[] = {
        {{}, "5", "请选择积分商品！", MessageIcon::Warning},
        {wash, "", "积分数不能为空或零！", MessageIcon::Error},
        {wash, "0", "积分数不能为空或零！", MessageIcon::Error},
        {wash, "00", "积分数不能为空或零！", MessageIcon::Error},
        {wash, "1'", "“1'”不是有效的数值！", MessageIcon::Error},
        {wash, "3000000000", "“3000000000”不是有效的数值！", MessageIcon::Error},
    };
    ProgramFolder folder;
    for (const Case& c : cases) {
        const Outcome outcome = AddSpecialPointsGoods(folder.db(), c.candidate, QString::fromUtf8(c.points));
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.points;
        EXPECT_EQ(outcome.icon, c.icon) << c.points;
    }
    EXPECT_TRUE(SpecialGoods(folder.db()).isEmpty());
}

TEST(SpecialPointsGoods, SameGoodsTwiceGivesTwoRowsAndDeleteTakesOne)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const PointsGoodsCandidate wash{QStringLiteral("A01"), QStringLiteral("精洗 套餐")};
    ASSERT_TRUE(AddSpecialPointsGoods(db, wash, QStringLiteral("5")));
    // Leading zeros are dropped: "007" is stored as 7, which also tells the two rows apart.
    ASSERT_TRUE(AddSpecialPointsGoods(db, wash, QStringLiteral("007")));
    EXPECT_EQ(SpecialGoods(db), (QStringList{QStringLiteral("A01|精洗 套餐|5"), QStringLiteral("A01|精洗 套餐|7")}));

    // The lowest key belongs to the row added first. Deleting goes by row key; going by goods code
    // would remove both rows.
    const qint64 first = db.QueryRows(QStringLiteral("select min([编号]) from [积分商品]")).value(0, 0).toLongLong();
    DeleteSpecialPointsGoods(db, first);
    EXPECT_EQ(SpecialGoods(db), QStringList{QStringLiteral("A01|精洗 套餐|7")});
}

TEST(PointsGoodsTree, CategoriesInStoredOrderWithTheirGoods)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // 服务类 already exists in a new database, so 配件 becomes the second category.
    db.ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','配件')"));
    // P1 is stored before the 服务类 goods yet must end up under the second category, so grouping
    // follows the category and not the order of the goods. S2 has a price of 0, which is still
    // shown, as ￥0.00.
    const char* goods[][4] = {
        {"P1", "雨刷", "25", "配件"}, {"S1", "精洗", "30.5", "服务类"}, {"S2", "打蜡 全车", "0", "服务类"}};
    for (const auto& g : goods)
        db.ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价],[所属类别]) "
                                        "values(:spbh,:spmc,:ysdj,:sslb)"),
                         {{QStringLiteral("spbh"), QString::fromUtf8(g[0])},
                          {QStringLiteral("spmc"), QString::fromUtf8(g[1])},
                          {QStringLiteral("ysdj"), QString::fromUtf8(g[2]).toDouble()},
                          {QStringLiteral("sslb"), QString::fromUtf8(g[3])}});

    const QList<PointsGoodsCategory> tree = LoadPointsGoodsTree(db);
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0].name, QStringLiteral("服务类"));
    ASSERT_EQ(tree[0].goods.size(), 2);
    EXPECT_EQ(PointsGoodsNodeText(tree[0].goods[0]), QStringLiteral("S1:精洗 ￥30.50"));
    EXPECT_EQ(PointsGoodsNodeText(tree[0].goods[1]), QStringLiteral("S2:打蜡 全车 ￥0.00"));
    EXPECT_EQ(tree[1].name, QStringLiteral("配件"));
    ASSERT_EQ(tree[1].goods.size(), 1);
    EXPECT_EQ(tree[1].goods[0].name, QStringLiteral("雨刷"));
}
