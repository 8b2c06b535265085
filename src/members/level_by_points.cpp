/*
 * Finds the first level, in 编号 order, whose points range holds the given points, and writes it to
 * the member's row.
 */
#include "members/level_by_points.h"

#include "members/card_levels.h"
#include "store/database.h"

std::optional<QString> ReassignLevelByPoints(Database& db, const QString& cardNumber, qint64 points, LevelScan scan)
{
    const RowSet member = db.QueryRows(QStringLiteral("select [会员卡等级],[自动升级] from [会员信息] where [会员卡号]=:hykh"),
                                       {{QStringLiteral("hykh"), cardNumber}});
    // An unknown card ends here too: the row is tested before its flag is read.
    if (member.isEmpty() || !member.first(QStringLiteral("自动升级")).toBool())
        return std::nullopt;
    const QString current = member.first(QStringLiteral("会员卡等级")).toString();

    const RowSet levels = db.QueryRows(QStringLiteral("select * from [储值卡等级] order by [编号]"));
    for (int row = 0; row < levels.rowCount(); ++row) {
        const qint64 low = levels.value(row, QStringLiteral("积分区间（上）")).toLongLong();
        const qint64 high = levels.value(row, QStringLiteral("积分区间（下）")).toLongLong();
        const QString name = levels.value(row, QStringLiteral("会员卡等级")).toString();
        // The walk-in customer's level is no member's, whatever points a return leaves.
        if (points < low || points > high || name == kWalkInLevel)
            continue;
        // With ranges 0..1000 and 500..2000, a member at the first level with 700 points moves to
        // the second here, while FirstInRange stops at the first and writes it again.
        if (scan == LevelScan::FirstOtherInRange && name == current)
            continue;
        db.ExecStatement(QStringLiteral("update [会员信息] set [会员卡等级]=:hydj where [会员卡号]=:hykh"),
                         {{QStringLiteral("hydj"), name}, {QStringLiteral("hykh"), cardNumber}});
        return name;
    }
    return std::nullopt;
}
