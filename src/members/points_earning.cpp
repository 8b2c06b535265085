/*
 * Turns the shop's stored points settings into a PointsSettings value and works out from it how
 * many whole points a recharge earns.
 */
#include "members/points_earning.h"

#include "store/database.h"

PointsSettings LoadPointsSettings(Database& db)
{
    const RowSet row = db.QueryRows(QStringLiteral("select * from [积分设置]"));
    PointsSettings settings;
    // Without a row the defaults stand: points are disabled, so RechargePoints gives 0.
    if (row.isEmpty())
        return settings;
    settings.enabled = row.first(QStringLiteral("启用积分")).toBool();
    settings.yuanPerPoint = Money::fromDouble(row.first(QStringLiteral("消费积分")).toDouble());
    settings.referralReward = row.first(QStringLiteral("推荐奖励")).toBool();
    settings.referralPoints = row.first(QStringLiteral("推荐分数")).toInt();
    settings.threshold = Money::fromDouble(row.first(QStringLiteral("累计积分")).toDouble());
    // Only a value that reads as 0 selects AtRecharge; every other number falls to AtConsumption.
    settings.rule = row.first(QStringLiteral("积分规则")).toInt() == int(PointsRule::AtRecharge)
                        ? PointsRule::AtRecharge
                        : PointsRule::AtConsumption;
    settings.carryRemainder = row.first(QStringLiteral("余额累计")).toBool();
    return settings;
}

qint64 RechargePoints(const PointsSettings& settings, Money credited)
{
    if (!settings.enabled || settings.rule != PointsRule::AtRecharge)
        return 0;
    const Money base = settings.yuanPerPoint == Money() ? Money::fromUnits(Money::kScale) : settings.yuanPerPoint;
    // Whole-number division drops the part point: a base of 10 yuan and 25 credited give 2.
    return credited.units() / base.units();
}
