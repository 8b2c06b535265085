#pragma once

#include "store/money.h"

class Database;

// How members earn points, set once for the shop in the single row of
// [积分设置]. Every rule that awards points reads it when it awards.
enum class PointsRule { AtRecharge = 0, AtConsumption = 1 }; // the list position of 积分规则

struct PointsSettings {
    bool enabled = false;        // 启用积分: points are earned at all
    Money yuanPerPoint;          // 消费积分: the points base
    bool referralReward = false; // 推荐奖励: the recommender of a new member is rewarded once
    int referralPoints = 0;      // 推荐分数
    Money threshold;             // 累计积分: accumulated consumption from which consumption points start
    PointsRule rule = PointsRule::AtConsumption;
    bool carryRemainder = false; // 余额累计: what did not make a full point is carried to the next bill
};

// The points settings row.
PointsSettings LoadPointsSettings(Database& db);

// The points a recharge of this credited amount earns: none unless points are
// enabled and earned at recharge; a base of 0 counts as 1 yuan per point.
qint64 RechargePoints(const PointsSettings& settings, Money credited);
