/*
 * Turns the text typed on the points page into numbers and stores it in the settings row or the
 * special goods list. Each save parses and checks its fields first and returns a refusal at the
 * first one that fails, so its single database call comes last and a refused entry writes nothing.
 * Deleting takes no typed text and goes straight to the database.
 */
#include "points/points_settings.h"

#include "store/database.h"
#include "store/typed_numbers.h"

namespace {

// An empty number field means 0, as the fields show it once they are left.
std::optional<Money> AmountOrZero(const QString& text)
{
    // Only blank text becomes 0 here; other text keeps TypedAmount's empty result, which the
    // callers turn into a refusal.
    return text.trimmed().isEmpty() ? std::optional<Money>(Money()) : TypedAmount(text);
}

std::optional<int> WholeOrZero(const QString& text)
{
    return text.trimmed().isEmpty() ? std::optional<int>(0) : TypedWholeNumber(text);
}

Outcome WrongNumber(const QString& text, const QString& field)
{
    return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, field);
}

} // namespace

Outcome SavePointsSettings(Database& db, const PointsSettingsEntry& entry)
{
    const std::optional<Money> yuanPerPoint = AmountOrZero(entry.yuanPerPoint);
    // Tests whether a number was read, not its value: a typed 0 passes here and is judged next.
    if (!yuanPerPoint)
        return WrongNumber(entry.yuanPerPoint, kYuanPerPointField);
    if (entry.enabled && *yuanPerPoint == Money())
        return Outcome::refused(QStringLiteral("消费积分设置错误，请重新设置！"), MessageIcon::Warning,
                                kYuanPerPointField);
    const std::optional<int> referralPoints = WholeOrZero(entry.referralPoints);
    if (!referralPoints)
        return WrongNumber(entry.referralPoints, kReferralPointsField);
    const std::optional<Money> threshold = AmountOrZero(entry.threshold);
    if (!threshold)
        return WrongNumber(entry.threshold, kThresholdField);

    // There is no where clause, so this relies on [积分设置] holding a single row.
    db.ExecUpdateOne(QStringLiteral("update [积分设置] set [启用积分]=:qyjf,[消费积分]=:xfjf,[推荐奖励]=:tjjl,"
                                    "[推荐分数]=:tjfs,[累计积分]=:ljjf,[积分规则]=:jfgz,[余额累计]=:yelj"),
                     {{QStringLiteral("qyjf"), entry.enabled},
                      {QStringLiteral("xfjf"), QVariant::fromValue(*yuanPerPoint)},
                      {QStringLiteral("tjjl"), entry.referralReward},
                      {QStringLiteral("tjfs"), *referralPoints},
                      {QStringLiteral("ljjf"), QVariant::fromValue(*threshold)},
                      {QStringLiteral("jfgz"), entry.rulePosition},
                      {QStringLiteral("yelj"), entry.carryRemainder}});
    return Outcome::done();
}

Outcome AddSpecialPointsGoods(Database& db, const PointsGoodsCandidate& candidate, const QString& pointsPerPiece)
{
    if (candidate.name.isEmpty())
        return Outcome::refused(QStringLiteral("请选择积分商品！"), MessageIcon::Warning);
    // A blank field becomes 0 here, so it gets the message for empty or zero below, not the one
    // for wrong numbers.
    const std::optional<int> points = WholeOrZero(pointsPerPiece);
    if (!points)
        return WrongNumber(pointsPerPiece, kPointsPerPieceField);
    if (*points == 0)
        return Outcome::refused(QStringLiteral("积分数不能为空或零！"), MessageIcon::Error, kPointsPerPieceField);

    db.ExecStatement(QStringLiteral("insert into [积分商品] ([商品编号],[商品名称],[所得积分]) values(:spbh,:spmc,:sdjf)"),
                     {{QStringLiteral("spbh"), candidate.code},
                      {QStringLiteral("spmc"), candidate.name},
                      {QStringLiteral("sdjf"), *points}});
    return Outcome::done();
}

void DeleteSpecialPointsGoods(Database& db, qint64 key)
{
    // Matches the row's own 编号, not 商品编号, so other rows of the same goods stay.
    db.ExecStatement(QStringLiteral("delete from [积分商品] where [编号]=:bh"), {{QStringLiteral("bh"), key}});
}
