/*
 * Books gifts against points and keeps the exchange records, the gift stock and the member's
 * points in step. OpenExchange empties the working list, AddExchangeLine and DeleteExchangeLine
 * edit it, and CommitExchange turns it into records; ChangeExchangeQuantity and
 * DeleteExchangeRecord adjust a record afterwards. These three bookings share one order: read the
 * stored points inside the transaction, refuse if need be, write, commit, then update the caller's
 * member and refresh the views. Their refusals all come before the first write.
 */
#include "points/points_exchange.h"

#include "members/checkout_member.h"
#include "members/member_records.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

const QString kQuantityEmptyOrZero = QStringLiteral("兑换商品数量不能为空或零！");

// Pieces as typed: a whole number above 0; nothing for anything else.
std::optional<int> TypedPieces(const QString& text, Outcome& refusal)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        refusal = Outcome::refused(kQuantityEmptyOrZero, MessageIcon::Warning, kExchangeQuantityField);
        return std::nullopt;
    }
    const std::optional<int> pieces = TypedWholeNumber(trimmed);
    if (!pieces) {
        refusal = Outcome::refused(NotANumberMessage(trimmed), MessageIcon::Warning, kExchangeQuantityField);
        return std::nullopt;
    }
    // Zero is read as a valid number, so it needs its own check; it gets the same message as an
    // empty field.
    if (*pieces == 0) {
        refusal = Outcome::refused(kQuantityEmptyOrZero, MessageIcon::Warning, kExchangeQuantityField);
        return std::nullopt;
    }
    return pieces;
}

// Judges the status held in member, without reading the database again; each operation supplies
// its own wording.
Outcome MemberMayExchange(const CheckoutMember& member, const QString& inactiveMessage)
{
    if (member.status != kMemberActive)
        return Outcome::refused(inactiveMessage, MessageIcon::Warning);
    return Outcome::done();
}

// The member's points as stored, read inside the caller's transaction.
std::optional<qint64> StoredPoints(Database& db, const QString& card)
{
    const RowSet row = db.QueryRows(QStringLiteral("select [会员积分] from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), card}});
    // No row is kept apart from a balance of 0, so callers can report a vanished member instead of
    // one without points.
    if (row.isEmpty())
        return std::nullopt;
    return row.first(QStringLiteral("会员积分")).toLongLong();
}

// Writes a final figure, not a difference. The caller must have read the points in the same
// transaction, or a change made in between would be overwritten.
void WritePoints(Database& db, const QString& card, qint64 points)
{
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [会员积分]=:hyjf where [会员卡号]=:hykh"),
                     {{QStringLiteral("hyjf"), points}, {QStringLiteral("hykh"), card}});
}

// The gift stock changes by pieces; a gift no longer in the catalogue has
// no stock to change.
void ChangeGiftStock(Database& db, const QString& code, qint64 pieces)
{
    // A negative count takes pieces out and a positive one puts them back: with 5 in stock, -7
    // leaves -2.
    db.ExecStatement(QStringLiteral("update [兑换商品] set [库存数量]=[库存数量]+:sl where [商品编号]=:spbh"),
                     {{QStringLiteral("sl"), pieces}, {QStringLiteral("spbh"), code}});
}

// The points are the total for all pieces, not the price of one; pointsLeft is the member's
// balance noted when the gift was booked.
struct ExchangeRecord {
    QString code;
    qint64 pieces = 0;
    qint64 points = 0;
    qint64 pointsLeft = 0;
};

// The card must match as well as the key, so a record belonging to another member counts as gone.
std::optional<ExchangeRecord> ReadRecord(Database& db, const QString& card, qint64 key)
{
    const RowSet row = db.QueryRows(QStringLiteral("select [商品编号],[兑换数量],[兑换分数],[剩余积分] from [兑换商品记录] "
                                                   "where [rowid]=:jlh and [会员卡号]=:hykh"),
                                    {{QStringLiteral("jlh"), key}, {QStringLiteral("hykh"), card}});
    if (row.isEmpty())
        return std::nullopt;
    return ExchangeRecord{TextOf(row.first(QStringLiteral("商品编号"))), row.first(QStringLiteral("兑换数量")).toLongLong(),
                          row.first(QStringLiteral("兑换分数")).toLongLong(),
                          row.first(QStringLiteral("剩余积分")).toLongLong()};
}

const QString kRecordGone = QStringLiteral("该兑换记录已不存在！");

// After a booking: the member's records, the catalogue and the member's row
// in the member list show what was committed.
void ShowBooked(TglossdeskDMForm& dm, const QString& card)
{
    // Views that are closed stay closed; a booking does not open them.
    ReopenAfterCommit([&dm, &card] {
        if (dm.ADOQ_jfhsp.isOpen())
            dm.ADOQ_jfhsp.Reopen();
        if (dm.ADODS_dhsp.isOpen())
            dm.ADODS_dhsp.Reopen();
        if (dm.ADODS_dhspqd.isOpen())
            dm.ADODS_dhspqd.Reopen();
        dm.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), card);
    });
}

} // namespace

Outcome OpenExchange(TglossdeskDMForm& dm, const CheckoutMember& member)
{
    if (!member.chosen())
        return Outcome::refused(QStringLiteral("不能兑换商品，请首先选择会员！"), MessageIcon::Warning);
    if (Outcome o = MemberMayExchange(member, QStringLiteral("该会员卡不可用，不能兑换商品！")); !o)
        return o;
    // The list is a table and may still hold lines of a cancelled selection. Clearing it after
    // both checks means a refusal leaves it untouched.
    dm.mainADOC.ExecStatement(QStringLiteral("delete from [临时兑换商品]"));
    return Outcome::done();
}

Outcome AddExchangeLine(TglossdeskDMForm& dm, const ExchangeGift& gift, const QString& quantityText)
{
    Outcome refusal;
    const std::optional<int> pieces = TypedPieces(quantityText, refusal);
    if (!pieces)
        return refusal;
    Database& db = dm.mainADOC;
    // Duplicates are found by name, not by code. To change the pieces of a picked gift, its line
    // is removed and added again.
    const RowSet same = db.QueryRows(QStringLiteral("select [商品编号] from [临时兑换商品] where [商品名称]=:spmc"),
                                     {{QStringLiteral("spmc"), gift.name}});
    if (!same.isEmpty())
        return Outcome::refused(QStringLiteral("该商品已存在已选商品列表中！"), MessageIcon::Warning);
    // The line stores the points for all its pieces: 3 pieces at 50 points are kept as 150, which
    // the later sums add up directly.
    db.ExecStatement(QStringLiteral("insert into [临时兑换商品] ([商品编号],[商品名称],[数量],[兑换积分]) "
                                    "values(:spbh,:spmc,:sl,:dhjf)"),
                     {{QStringLiteral("spbh"), gift.code},
                      {QStringLiteral("spmc"), gift.name},
                      {QStringLiteral("sl"), *pieces},
                      {QStringLiteral("dhjf"), qint64(*pieces) * gift.pointsPerPiece}});
    return Outcome::done();
}

void DeleteExchangeLine(TglossdeskDMForm& dm, int position)
{
    // Positions count from 0. One past the last line makes the subquery null, which matches no
    // row, so nothing is deleted.
    dm.mainADOC.ExecStatement(
        QStringLiteral("delete from [临时兑换商品] where [rowid]=(select [rowid] from [临时兑换商品] "
                       "order by [rowid] limit 1 offset :pos)"),
        {{QStringLiteral("pos"), position}});
}

qint64 SelectedExchangePoints(TglossdeskDMForm& dm)
{
    // A sum without grouping returns one row even for an empty list; its value is then null and
    // reads as 0.
    const RowSet sum = dm.mainADOC.QueryRows(QStringLiteral("select sum([兑换积分]) as [合计] from [临时兑换商品]"));
    return sum.first(QStringLiteral("合计")).toLongLong();
}

Outcome CommitExchange(TglossdeskDMForm& dm, CheckoutMember& member, const QDate& day)
{
    Database& db = dm.mainADOC;
    const RowSet lines = db.QueryRows(
        QStringLiteral("select [商品编号],[商品名称],[数量],[兑换积分] from [临时兑换商品] order by [rowid]"));
    qint64 selected = 0;
    for (int row = 0; row < lines.rowCount(); ++row)
        selected += lines.value(row, QStringLiteral("兑换积分")).toLongLong();
    // An early check on the points the page holds, so the operator is not asked about an exchange
    // already out of reach. The check on the stored points below is the one that decides.
    if (member.points.value_or(0) < selected)
        return Outcome::refused(kNotEnoughPoints, MessageIcon::Warning);
    if (!Prompter::current().ask(QStringLiteral("确定要兑换商品吗？")))
        return Outcome::refused({});

    // Begun after the question is answered, so no transaction stays open while the dialog waits.
    Transaction transaction(db);
    std::optional<qint64> available = StoredPoints(db, member.cardNumber);
    if (!available)
        return Outcome::refused(kMemberGoneMessage, MessageIcon::Warning);
    // The stored balance may have changed since the page read it. Because it must cover the sum of
    // all lines, the balance left after the last one cannot be negative.
    if (*available < selected)
        return Outcome::refused(kNotEnoughPoints, MessageIcon::Warning);
    // Each record notes the balance after its own line: from 500 points, lines of 120 and 80 leave
    // 380 and then 300. The member's row is written once, after the loop, with the last figure.
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QString code = TextOf(lines.value(row, QStringLiteral("商品编号")));
        const qint64 pieces = lines.value(row, QStringLiteral("数量")).toLongLong();
        const qint64 points = lines.value(row, QStringLiteral("兑换积分")).toLongLong();
        *available -= points;
        db.ExecStatement(QStringLiteral("insert into [兑换商品记录] ([会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],"
                                        "[兑换数量],[兑换分数],[剩余积分]) "
                                        "values(:hykh,:hyxm,:dhrq,:spbh,:spmc,:dhsl,:dhfs,:syjf)"),
                         {{QStringLiteral("hykh"), member.cardNumber},
                          {QStringLiteral("hyxm"), member.name},
                          {QStringLiteral("dhrq"), day},
                          {QStringLiteral("spbh"), code},
                          {QStringLiteral("spmc"), lines.value(row, QStringLiteral("商品名称"))},
                          {QStringLiteral("dhsl"), pieces},
                          {QStringLiteral("dhfs"), points},
                          {QStringLiteral("syjf"), *available}});
        ChangeGiftStock(db, code, -pieces);
    }
    WritePoints(db, member.cardNumber, *available);
    transaction.Commit();
    // Follows the commit so that the page's member does not run ahead of what is stored.
    member.points = *available;
    ShowBooked(dm, member.cardNumber);
    return Outcome::done();
}

Outcome MayChangeExchangeRecord(const CheckoutMember& member)
{
    return MemberMayExchange(member, QStringLiteral("该会员卡不可用，不能修改商品！"));
}

Outcome ChangeExchangeQuantity(TglossdeskDMForm& dm, CheckoutMember& member, qint64 recordKey,
                               const QString& quantityText)
{
    // Checked here as well as before the window opens, so the rule holds for any caller.
    if (Outcome o = MayChangeExchangeRecord(member); !o)
        return o;
    Outcome refusal;
    const std::optional<int> pieces = TypedPieces(quantityText, refusal);
    if (!pieces)
        return refusal;

    Database& db = dm.mainADOC;
    Transaction transaction(db);
    const std::optional<ExchangeRecord> record = ReadRecord(db, member.cardNumber, recordKey);
    if (!record)
        return Outcome::refused(kRecordGone, MessageIcon::Warning);
    const std::optional<qint64> points = StoredPoints(db, member.cardNumber);
    if (!points)
        return Outcome::refused(kMemberGoneMessage, MessageIcon::Warning);
    // Booked lines cost pieces times points per piece, so the division recovers the price: 150
    // points for 3 pieces give 50. A record with 0 pieces is priced at 0 to avoid dividing by
    // zero.
    const qint64 perPiece = record->pieces == 0 ? 0 : record->points / record->pieces;
    const qint64 newCost = qint64(*pieces) * perPiece;
    // The old cost is given back before the new one is taken. With 120 points, going from 3 to 5
    // pieces at 50 gives 120 + 150 - 250 = 20.
    const qint64 left = *points + record->points - newCost;
    if (left < 0)
        return Outcome::refused(kNotEnoughPoints, MessageIcon::Warning, kExchangeQuantityField);
    // Old pieces minus new: going from 3 to 5 passes -2 and takes two more from stock, going from
    // 3 to 1 returns two.
    ChangeGiftStock(db, record->code, record->pieces - *pieces);
    // The balance noted in the record moves by the same difference as the member's: 400 becomes
    // 400 + 150 - 250 = 300.
    db.ExecUpdateOne(QStringLiteral("update [兑换商品记录] set [兑换数量]=:dhsl,[兑换分数]=:dhfs,[剩余积分]=:syjf "
                                    "where [rowid]=:jlh"),
                     {{QStringLiteral("dhsl"), *pieces},
                      {QStringLiteral("dhfs"), newCost},
                      {QStringLiteral("syjf"), record->pointsLeft + record->points - newCost},
                      {QStringLiteral("jlh"), recordKey}});
    WritePoints(db, member.cardNumber, left);
    transaction.Commit();
    member.points = left;
    ShowBooked(dm, member.cardNumber);
    return Outcome::done();
}

Outcome DeleteExchangeRecord(TglossdeskDMForm& dm, CheckoutMember& member, qint64 recordKey)
{
    if (Outcome o = MemberMayExchange(member, QStringLiteral("该会员卡不可用，不能删除商品！")); !o)
        return o;
    // Asked before the transaction begins; a no is returned as a refusal without a message.
    if (!Prompter::current().ask(QStringLiteral("确定删除该商品吗？"), QStringLiteral("删除")))
        return Outcome::refused({});

    Database& db = dm.mainADOC;
    Transaction transaction(db);
    const std::optional<ExchangeRecord> record = ReadRecord(db, member.cardNumber, recordKey);
    if (!record)
        return Outcome::refused(kRecordGone, MessageIcon::Warning);
    const std::optional<qint64> stored = StoredPoints(db, member.cardNumber);
    if (!stored)
        return Outcome::refused(kMemberGoneMessage, MessageIcon::Warning);
    // The refund is added to the balance as stored now, not to the one noted in the record: 20
    // points and a record of 250 give 270.
    const qint64 points = *stored + record->points;
    ChangeGiftStock(db, record->code, record->pieces);
    WritePoints(db, member.cardNumber, points);
    // The key alone is enough here, since ReadRecord has matched it to the member's card in this
    // transaction. The record goes last, after its pieces and points have been given back.
    db.ExecUpdateOne(QStringLiteral("delete from [兑换商品记录] where [rowid]=:jlh"), {{QStringLiteral("jlh"), recordKey}});
    transaction.Commit();
    member.points = points;
    ShowBooked(dm, member.cardNumber);
    return Outcome::done();
}
