#pragma once

#include "members/points_earning.h"
#include "store/outcome.h"

#include <QString>

class Database;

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
