/*
 * Opens a member for a recharge, proposes the credited amount for a paid one, and books the
 * recharge. OpenRecharge fills the RechargeMember that CommitRecharge later takes, so name, level
 * and phone are those of the opening, while balance and points are changed in the database.
 * Balance, points, level and the recharge record are written in one transaction; the receipt and
 * the notice follow its commit.
 */
#include "members/recharge.h"

#include "members/card_number.h"
#include "members/level_by_points.h"
#include "members/points_earning.h"
#include "members/recharge_notice.h"
#include "store/database.h"
#include "store/relative_change.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

const QString kUsable = QStringLiteral("可用");

// Raises the member's points by earned, relative to the stored points; returns them.
qint64 AddPoints(Database& db, const QString& cardNumber, qint64 earned)
{
    const Params byCard{{QStringLiteral("hykh"), cardNumber}};
    // With nothing earned the row is left alone and the stored points are only read.
    if (earned != 0) {
        Params withPoints = byCard;
        withPoints.insert(QStringLiteral("jf"), earned);
        // ifnull is needed because NULL plus a number stays NULL in SQL, which would lose the
        // earned points.
        db.ExecUpdateOne(
            QStringLiteral("update [会员信息] set [会员积分]=ifnull([会员积分],0)+:jf where [会员卡号]=:hykh"), withPoints);
    }
    return db.QueryRows(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]=:hykh"), byCard)
        .first(QStringLiteral("会员积分"))
        .toLongLong();
}

} // namespace

// member is assigned only once every check has passed; a refusal leaves it as it was.
Outcome OpenRecharge(Database& db, const QString& cardNumber, RechargeCaller caller, RechargeMember& member)
{
    const QString card = TrimmedCardNumber(cardNumber);
    if (card == kDefaultMemberCard)
        return Outcome::refused(QStringLiteral("0000为系统默认的会员，不能续费！"), MessageIcon::Warning);
    const RowSet rows =
        db.QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), card}});
    if (rows.isEmpty())
        return Outcome::refused({});
    // Any state text other than kUsable is refused, an empty one too; the caller changes only the
    // wording.
    if (TextOf(rows.first(QStringLiteral("当前状态"))) != kUsable)
        return Outcome::refused(caller == RechargeCaller::MemberPage
                                    ? QStringLiteral("该会员卡的状态是不可用，不能续费！")
                                    : QStringLiteral("该会员卡的状态是不可用，不能充值！"),
                                MessageIcon::Warning);
    const QString schemeName = TextOf(rows.first(QStringLiteral("优惠方式")));
    const RowSet scheme = db.QueryRows(QStringLiteral("select * from [优惠方式] where [优惠名称]=:yhmc"),
                                       {{QStringLiteral("yhmc"), schemeName}});
    // A member whose scheme is gone is refused with an empty message, just as an unknown card is.
    if (scheme.isEmpty())
        return Outcome::refused({});
    // The values are matched by position, so their order must follow the fields of RechargeMember.
    // The balance is display text, which CommitRecharge does not calculate with.
    member = {card,
              TextOf(rows.first(QStringLiteral("会员姓名"))),
              TextOf(rows.first(QStringLiteral("会员卡等级"))),
              schemeName,
              TextOf(scheme.first(QStringLiteral("优惠说明"))),
              TextOf(rows.first(QStringLiteral("联系电话"))),
              scheme.first(QStringLiteral("优惠量")).toDouble(),
              scheme.first(QStringLiteral("优惠编号")).toInt(),
              StoredGeneral(rows.first(QStringLiteral("卡内余额")).toDouble()) + QStringLiteral("元")};
    return Outcome::done();
}

// Cleared first, so text that is no amount yields an empty proposal and not the previous one.
// Paying 33.33 at a multiplier of 1.1 gives 36.663, credited as 36.66.
Outcome CreditedForPaid(const QString& paidText, double multiplier, QString& creditedText)
{
    creditedText.clear();
    const std::optional<Money> paid = TypedCents(paidText);
    if (!paid)
        return Outcome::done();
    try {
        // Credited in whole cents, as the card is.
        creditedText = RoundToCents(paid->times(multiplier)).toGeneral();
    } catch (const MoneyRangeError&) {
        return Outcome::refused(MoneyRangeError::message(), MessageIcon::Error, kPaidField);
    }
    return Outcome::done();
}

// Every check comes before the transaction, so a refused entry writes nothing. result is
// meaningful only when the outcome is done, as its fields are filled before the commit.
Outcome CommitRecharge(Database& db, const RechargeMember& member, const RechargeEntry& entry, RechargeResult& result)
{
    Money paid;
    Money credited;
    if (Outcome o = ReadCents(entry.paid, kPaidField, paid); !o)
        return o;
    if (Outcome o = ReadCents(entry.credited, kCreditedField, credited); !o)
        return o;
    if (credited == Money())
        return Outcome::refused(QStringLiteral("续费金额不能是零！"), MessageIcon::Error, kCreditedField);
    Session& session = CurrentSession();
    if (Outcome refusal = RechargeNoticeRefusal(); !refusal)
        return refusal;

    // Points are earned on the credited amount, not on the paid one.
    const qint64 earned = RechargePoints(LoadPointsSettings(db), credited);
    // Taken once, so that the record and the receipt carry the same time.
    const QDateTime now = session.now();
    try {
        Transaction transaction(db);
        const std::optional<Money> balance =
            AddToStoredAmount(db, {QStringLiteral("会员信息"), QStringLiteral("卡内余额"), QStringLiteral("会员卡号"),
                                   member.cardNumber},
                              credited);
        if (!balance)
            return Outcome::refused(kRowGoneMessage);
        result.newBalance = *balance;
        result.newPoints = AddPoints(db, member.cardNumber, earned);
        // Must follow AddPoints, because the level is chosen by the new total; when no points were
        // earned the level is not looked at.
        result.newLevel = earned > 0 ? ReassignLevelByPoints(db, member.cardNumber, result.newPoints,
                                                             LevelScan::FirstOtherInRange)
                                     : std::nullopt;
        // The level recorded is the one held at the opening, even if the points have just changed
        // it. 优惠金额 is credited minus paid: 100 paid and 120 credited store 20, and crediting less
        // than was paid stores a negative amount.
        db.ExecStatement(QStringLiteral("insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[交费金额],"
                                        "[优惠金额],[操作员],[备注]) values(:hykh,:hyxm,:hyjb,:jfrq,:jfje,:yhje,:czy,:bz)"),
                         {{QStringLiteral("hykh"), member.cardNumber},
                          {QStringLiteral("hyxm"), member.name},
                          {QStringLiteral("hyjb"), member.level},
                          {QStringLiteral("jfrq"), now},
                          {QStringLiteral("jfje"), QVariant::fromValue(paid)},
                          {QStringLiteral("yhje"), QVariant::fromValue(credited - paid)},
                          {QStringLiteral("czy"), session.CurrentOperator},
                          {QStringLiteral("bz"), entry.note.trimmed()}});
        transaction.Commit();
    } catch (const MoneyRangeError&) {
        return Outcome::refused(MoneyRangeError::message(), MessageIcon::Error, kCreditedField);
    }

    // Drops a receipt left in result by an earlier booking, so one is present only when this entry
    // asks for it.
    result.receipt.reset();
    if (entry.printReceipt)
        result.receipt = RechargeReceipt{ReadShopInfo(db), member.cardNumber, member.name,        member.level, paid,
                                         credited,     result.newBalance, now,                session.CurrentOperator};
    // Comes after the commit, so no notice goes out for a recharge that was not booked.
    NotifyRechargeBooked(member.phone, member.name, member.cardNumber, credited);
    return Outcome::done();
}
