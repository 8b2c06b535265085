#pragma once

#include <QString>

#include <optional>

class Database;

// How the levels' points ranges are scanned, in 编号 order, when the level
// follows the points. The two differ only where ranges overlap.
enum class LevelScan {
    FirstInRange,        // the first level whose range holds the points (a referrer's reward)
    FirstOtherInRange,   // the same, skipping the member's current level (after a recharge or a consumption)
};

// For a member whose 自动升级 is set: moves the member to the level whose
// closed range 积分区间（上）..积分区间（下） holds the points. Returns the
// level written, or nothing when the level stays (no such level, the flag
// off, no such member). "无卡客户" is never chosen. The member's 会员折扣 is
// not touched.
std::optional<QString> ReassignLevelByPoints(Database& db, const QString& cardNumber, qint64 points, LevelScan scan);
