#pragma once

#include "store/money.h"
#include "store/outcome.h"

#include <QString>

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

// The settings as typed on the points page. Numbers arrive as text because a
// pasted text is not trusted: saving checks it before it writes.
struct PointsSettingsEntry {
    bool enabled = false;
    QString yuanPerPoint;
    bool referralReward = false;
    QString referralPoints;
    QString threshold;
    int rulePosition = 1;
    bool carryRemainder = false;
};

// The fields a refusal puts the focus on (object names on the points page).
inline const QString kYuanPerPointField = QStringLiteral("yuanPerPoint");
inline const QString kThresholdField = QStringLiteral("threshold");
inline const QString kReferralPointsField = QStringLiteral("referralPoints");
inline const QString kPointsPerPieceField = QStringLiteral("pointsPerPiece");

// Updates the settings row. Points cannot be enabled with a base of 0; an
// empty number field counts as 0; a text that is no number writes nothing.
Outcome SavePointsSettings(Database& db, const PointsSettingsEntry& entry);

// The goods picked on the points page for the special points goods list.
struct PointsGoodsCandidate {
    QString code;
    QString name;
};

// Appends the candidate to [积分商品] with its points per piece (digits, not 0).
Outcome AddSpecialPointsGoods(Database& db, const PointsGoodsCandidate& candidate, const QString& pointsPerPiece);

// Deletes one special points goods row by its key.
void DeleteSpecialPointsGoods(Database& db, qint64 key);
