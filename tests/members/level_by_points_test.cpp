/*
 * Checks how ReassignLevelByPoints picks a member's level from the point ranges in [储值卡等级].
 * MakeLevels sets up ranges that touch and overlap, AddMember inserts a member directly, and
 * LevelOf reads the stored level back after the call. The result has a value when a level was
 * written and is empty when the member was left alone, so the tests check both the result and the
 * row.
 */
#include "program_folder.h"

#include "members/level_by_points.h"

#include <gtest/gtest.h>

namespace {

// Levels in 编号 order: 无卡客户 -1..-1, 普通会员 0..99, 银卡 100..499, 金卡 300..999 (overlapping 银卡).
void MakeLevels(Database& db)
{
    // [积分区间（上）] holds the low end of a range and [积分区间（下）] the high end. Ending 普通会员 at 99 makes
    // it stop right before 银卡, which starts at 100.
    db.ExecStatement(QStringLiteral("update [储值卡等级] set [积分区间（下）]=99 where [会员卡等级]='普通会员'"));
    const std::tuple<const char*, int, int> levels[] = {{"银卡", 100, 499}, {"金卡", 300, 999}};
    for (const auto& [name, low, high] : levels)
        db.ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                        "[积分区间（上）],[积分区间（下）]) values('x',:hykjb,1,1,:jfqjs,:jfqjx)"),
                         {{QStringLiteral("hykjb"), QString::fromUtf8(name)},
                          {QStringLiteral("jfqjs"), low},
                          {QStringLiteral("jfqjx"), high}});
}

// The rate 0.9 is the same for each member, so a later count of rows with 0.9 shows whether a call
// changed it.
void AddMember(Database& db, const QString& card, const QString& level, bool autoUpgrade)
{
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员卡等级],[自动升级],[会员折扣]) values(:hykh,:hykjb,:zdsj,0.9)"),
                     {{QStringLiteral("hykh"), card}, {QStringLiteral("hykjb"), level}, {QStringLiteral("zdsj"), autoUpgrade}});
}

QString LevelOf(Database& db, const QString& card)
{
    return db.QueryRows(QStringLiteral("select [会员卡等级] from [会员信息] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), card}})
        .first(QStringLiteral("会员卡等级"))
        .toString();
}

} // namespace

TEST(ReassignLevelByPoints, FollowsTheClosedRangesInRowOrder)
{
    ProgramFolder folder;
    Database& db = folder.db();
    MakeLevels(db);
    struct Case {
        const char* current;
        qint64 points;
        LevelScan scan;
        const char* expected; // nullptr: the level stays
    };
    // Both ends belong to a range: 99 is still 普通会员, 100 is 银卡, 999 is 金卡, and 1000 lies beyond
    // them all. In the first case the level found equals the current one and still counts as
    // written, because FirstInRange does not skip the current level; FirstOtherInRange does.
    const Case cases[] = {
        {"普通会员", 99, LevelScan::FirstInRange, "普通会员"},
        {"普通会员", 100, LevelScan::FirstInRange, "银卡"},
        {"普通会员", 499, LevelScan::FirstOtherInRange, "银卡"},
        {"普通会员", 999, LevelScan::FirstInRange, "金卡"},
        {"普通会员", 1000, LevelScan::FirstInRange, nullptr},
        {"普通会员", -5, LevelScan::FirstOtherInRange, nullptr},
        // A return may leave -1 points: the walk-in level's range, never a member's level.
        {"普通会员", -1, LevelScan::FirstInRange, nullptr},
        {"普通会员", -1, LevelScan::FirstOtherInRange, nullptr},
        {"银卡", -1, LevelScan::FirstOtherInRange, nullptr},
        // Overlapping ranges: the earlier row wins, unless it is the current level and that one is skipped.
        {"普通会员", 350, LevelScan::FirstInRange, "银卡"},
        {"银卡", 350, LevelScan::FirstInRange, "银卡"},
        {"银卡", 350, LevelScan::FirstOtherInRange, "金卡"},
        {"金卡", 350, LevelScan::FirstOtherInRange, "银卡"},
        // The only level in range is the current one: it stays.
        {"银卡", 200, LevelScan::FirstOtherInRange, nullptr},
        // A renamed or deleted level is no level of any range.
        {"旧等级", 50, LevelScan::FirstOtherInRange, "普通会员"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new card for each case (A1, A2, ...) keeps the level written by one case out of the
        // next.
        const QString card = QStringLiteral("A%1").arg(++n);
        AddMember(db, card, QString::fromUtf8(c.current), true);
        const std::optional<QString> written = ReassignLevelByPoints(db, card, c.points, c.scan);
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : QString::fromUtf8(c.current);
        EXPECT_EQ(written.has_value(), c.expected != nullptr) << card.toStdString();
        EXPECT_EQ(LevelOf(db, card), expected) << card.toStdString() << " with " << c.points;
    }
    // The rule never touches the member's rate.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select count(*) from [会员信息] where [会员折扣]=0.9")).value(0, 0).toInt(), n);
}

TEST(ReassignLevelByPoints, LeavesMembersWithoutAutomaticUpgradeAndUnknownCards)
{
    ProgramFolder folder;
    Database& db = folder.db();
    MakeLevels(db);
    AddMember(db, QStringLiteral("B1"), QStringLiteral("普通会员"), false);
    // 500 points fall into 金卡 (300 to 999), so it is only the missing automatic upgrade that keeps
    // the level.
    EXPECT_FALSE(ReassignLevelByPoints(db, QStringLiteral("B1"), 500, LevelScan::FirstInRange));
    EXPECT_EQ(LevelOf(db, QStringLiteral("B1")), QStringLiteral("普通会员"));
    // A card without a member gives an empty result, not an exception.
    EXPECT_FALSE(ReassignLevelByPoints(db, QStringLiteral("nobody"), 500, LevelScan::FirstInRange));
}
