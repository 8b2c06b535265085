/*
 * Removes a stored consumption and undoes its effects on the card, the stock and the counted
 * services. DeleteConsumption first checks and asks, with no transaction open, then lets Reverse
 * do the reading and writing inside one transaction. Reverse reads the consumption again and fills
 * the result, the card number and the goods lines, which the caller uses after the commit to
 * update the member in memory and refresh the shown rows. Whatever a reversal needs from a stored
 * row has to be read before that row is deleted.
 */
#include "sales/consumption_deletion.h"

#include "members/card_number.h"
#include "members/checkout_member.h"
#include "sales/booked_rows.h"
#include "sales/settlement.h"
#include "store/data_module.h"
#include "store/values.h"

namespace {

const QString kUsable = QStringLiteral("可用");
// 收款方式 of a counted consumption: its lines hold the uses of each service.
const QString kPaidByUses = QStringLiteral("计次");

struct StoredConsumption {
    QString cardNumber;
    Money amount;      // 消费金额
    qint64 points = 0; // 所得积分
    qint64 uses = 0;   // 消费次数
    QString payment;   // 收款方式
    QString state;     // 结帐状态

    // An on-account consumption has its own bill in [挂帐单], which Reverse deletes too.
    bool onAccount() const { return state == kOnAccount; }
    bool counted() const { return payment == kPaidByUses; }
    // Money was taken, so the operator says how it goes back.
    bool asksRefundMethod() const
    {
        // A negative amount counts as well: chosen for the card, it lowers the balance instead of
        // raising it.
        return !onAccount() && cardNumber != kDefaultMemberCard && amount != Money();
    }
};

std::optional<StoredConsumption> ReadConsumption(Database& db, const QString& number)
{
    const RowSet row = db.QueryRows(QStringLiteral("select [会员卡号],[消费金额],[所得积分],[消费次数],[收款方式],[结帐状态] "
                                                   "from [会员消费] where [消费编号]=:xfbh"),
                                    {{QStringLiteral("xfbh"), number}});
    if (row.isEmpty())
        return std::nullopt;
    // The values are matched to the fields by position, so their order must follow the struct's.
    return StoredConsumption{TextOf(row.first(QStringLiteral("会员卡号"))),
                             Money::fromDouble(row.first(QStringLiteral("消费金额")).toDouble()),
                             row.first(QStringLiteral("所得积分")).toLongLong(),
                             row.first(QStringLiteral("消费次数")).toLongLong(),
                             TextOf(row.first(QStringLiteral("收款方式"))),
                             TextOf(row.first(QStringLiteral("结帐状态")))};
}

// The stored goods lines of the consumption with what their goods says now.
QList<BookedLine> ReadStoredLines(Database& db, const QString& number)
{
    // The left join keeps lines whose goods have since been removed from [商品信息]; an inner join
    // would drop them, and a counted service among them would not get its uses back.
    const RowSet rows = db.QueryRows(QStringLiteral("select c.[商品编号],c.[数量],g.[商品编号] as [在册],g.[所属类别] "
                                                    "from [消费商品] c left join [商品信息] g on "
                                                    "g.[商品编号]=c.[商品编号] where c.[消费编号]=:xfbh order by c.rowid"),
                                     {{QStringLiteral("xfbh"), number}});
    QList<BookedLine> lines;
    for (int row = 0; row < rows.rowCount(); ++row) {
        BookedLine line;
        line.goodsNumber = TextOf(rows.value(row, QStringLiteral("商品编号")));
        line.quantity = rows.value(row, QStringLiteral("数量")).toDouble();
        // 在册 is null when the goods no longer exist. The category is then left unset, which
        // differs from goods that exist with an empty category.
        if (!rows.value(row, QStringLiteral("在册")).isNull())
            line.category = TextOf(rows.value(row, QStringLiteral("所属类别")));
        lines.append(line);
    }
    return lines;
}

// The writes of the deletion, inside the caller's transaction.
Outcome Reverse(Database& db, const QString& number, RefundMethod method, QString& cardNumber,
                QList<BookedLine>& lines, DeletionResult& result)
{
    // Read again because the row may have changed or gone while the operator was answering the
    // questions.
    const std::optional<StoredConsumption> stored = ReadConsumption(db, number);
    if (!stored)
        return Outcome::refused(kRowGoneMessage);
    cardNumber = stored->cardNumber;
    const Params byNumber{{QStringLiteral("xfbh"), number}};

    // The chosen method counts only if the consumption, as stored now, was paid by a member;
    // otherwise it becomes Cash and the refund is 0.
    result.method = stored->asksRefundMethod() ? method : RefundMethod::Cash;
    result.refunded = result.method == RefundMethod::Card ? stored->amount : Money();
    // Without a card row the member's figures are skipped, while the goods, uses and rows below
    // are still handled.
    if (const std::optional<StoredCard> card = ReadCard(db, cardNumber)) {
        // Exactly what the consumption's scheme rebate moved the balance by
        // when it was booked, whatever the scheme says now.
        result.rebateTakenBack = BookedRebate(db, number);
        // With a balance of 100, a refund of 50 and a booked rebate of 5 the new balance is 145; a
        // rebate of -5 would give 155. A cash refund leaves only the rebate to take off, giving
        // 95.
        result.newBalance = card->balance + result.refunded - result.rebateTakenBack;
        result.newAccumulated = card->accumulated - stored->amount;
        result.newPoints = card->points - stored->points;
        result.newUsesLeft = card->usesLeft + stored->uses;
        db.ExecUpdateOne(QStringLiteral("update [会员信息] set [卡内余额]=:knye,[累计消费]=:ljxf,[会员积分]=:hyjf,"
                                        "[剩余次数]=:sycs where [会员卡号]=:hykh"),
                         {{QStringLiteral("knye"), QVariant::fromValue(result.newBalance)},
                          {QStringLiteral("ljxf"), QVariant::fromValue(result.newAccumulated)},
                          {QStringLiteral("hyjf"), result.newPoints},
                          {QStringLiteral("sycs"), result.newUsesLeft},
                          {QStringLiteral("hykh"), cardNumber}});
    }

    // Must come before the delete from [消费商品] below, which removes these rows.
    lines = ReadStoredLines(db, number);
    for (const BookedLine& line : lines) {
        MoveStock(db, line, line.quantity);
        // Only a counted consumption spent the uses of its services; a bill
        // that sold the same service for money took none.
        if (stored->counted())
            db.ExecStatement(QStringLiteral("update [会员计次充值] set [可用次数]=[可用次数]+:kycs where "
                                            "[会员卡号]=:hykh and [服务编号]=:fwbh"),
                             {{QStringLiteral("kycs"), qRound64(line.quantity)},
                              {QStringLiteral("hykh"), cardNumber},
                              {QStringLiteral("fwbh"), line.goodsNumber}});
    }
    db.ExecStatement(QStringLiteral("delete from [消费商品] where [消费编号]=:xfbh"), byNumber);
    db.ExecStatement(QStringLiteral("delete from [员工提成] where [消费编号]=:xfbh"), byNumber);
    db.ExecStatement(QStringLiteral("delete from [会员消费] where [消费编号]=:xfbh"), byNumber);
    // Comes after BookedRebate was read above, since the new balance depends on it.
    ForgetBookedRebate(db, number);
    // The on-account bill carries the consumption's number as its own.
    if (stored->onAccount())
        db.ExecStatement(QStringLiteral("delete from [挂帐单] where [挂帐单号]=:gzdh"), {{QStringLiteral("gzdh"), number}});
    return Outcome::done();
}

} // namespace

Outcome DeleteConsumption(TglossdeskDMForm& dm, const QString& consumptionNumber, CheckoutMember& member,
                          RefundMethodChooser& chooser, DeletionResult& result)
{
    Database& db = dm.mainADOC;
    if (consumptionNumber.isEmpty())
        return Outcome::refused({});
    if (member.status != kUsable)
        return Outcome::refused(QStringLiteral("该会员卡不可用，不能删除！"), MessageIcon::Warning);
    // This first reading only serves to decide whether a refund method has to be asked; nothing
    // from it is written.
    const std::optional<StoredConsumption> shown = ReadConsumption(db, consumptionNumber);
    if (!shown)
        return Outcome::refused({});
    if (!Prompter::current().ask(kDeleteConsumptionQuestion, QStringLiteral("删除")))
        return Outcome::refused({});
    RefundMethod method;
    if (!ChooseRefundMethod(chooser, shown->asksRefundMethod(), method))
        return Outcome::refused({});

    QString cardNumber;
    QList<BookedLine> lines;
    try {
        Transaction transaction(db);
        // A refusal returns before Commit, so the transaction ends uncommitted. The result may be
        // partly filled by then and is meaningful only when the outcome is done.
        if (Outcome o = Reverse(db, consumptionNumber, method, cardNumber, lines, result); !o)
            return o;
        transaction.Commit();
    } catch (const MoneyRangeError&) {
        return Outcome::refused(MoneyRangeError::message());
    }
    // The consumption may belong to another card than the member passed in; that member then keeps
    // its figures.
    if (member.cardNumber == cardNumber) {
        member.balance = result.newBalance;
        member.accumulated = result.newAccumulated;
        member.points = result.newPoints;
        member.usesLeft = result.newUsesLeft;
    }
    RefreshBookedRows(dm, cardNumber, lines);
    return Outcome::done();
}
