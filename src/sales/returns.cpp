/*
 * Books a member's return as a consumption of its own with negative amounts, working on the same
 * OpenBill and temporary lines as a sale. A return is opened, its lines are collected by bar code
 * or from the goods list, and SettleReturn then closes it. Settling checks the typed numbers and
 * asks for the refund method first, then lets BookReturn do the writes in one transaction. The
 * bill, the member in memory and the views are brought up to date only after the commit, so a
 * refused return leaves them as they were.
 */
#include "sales/returns.h"

#include "members/card_number.h"
#include "members/checkout_member.h"
#include "points/points_settings.h"
#include "sales/booked_rows.h"
#include "sales/consumption_number.h"
#include "sales/settlement.h"
#include "sms/sms_notice.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/typed_numbers.h"

namespace {

const QString kUsable = QStringLiteral("可用");

// The refund amount and the yuan per point as their fields hold them, read
// strictly before anything is asked or written.
struct ReturnNumbers {
    Money refund;
    Money yuanPerPoint;
};

Outcome ReadReturnNumbers(const OpenBill& bill, ReturnNumbers& numbers)
{
    // A refund below zero would charge the card or the customer under the name of a return.
    if (Outcome o = ReadCents(bill.settlementAmountText, BillField::settlementAmount, numbers.refund,
                              QStringLiteral("退货金额不能小于零！"));
        !o)
        return o;
    // Zero passes here; SettleReturn refuses it only for a card that earns consumption points.
    const std::optional<Money> perPoint = TypedAmount(bill.yuanPerPointText);
    if (!perPoint)
        return Outcome::refused(NotANumberMessage(bill.yuanPerPointText), MessageIcon::Error, BillField::yuanPerPoint);
    numbers.yuanPerPoint = *perPoint;
    return Outcome::done();
}

// An early check, made before the operator is asked anything; BookReturn reads the lines again
// inside the transaction and refuses an empty list itself.
bool HasLines(Database& db)
{
    return db.QueryRows(QStringLiteral("select count(*) from [临时消费商品]")).value(0, 0).toLongLong() > 0;
}

// The writes of a return, inside the caller's transaction.
Outcome BookReturn(Database& db, const OpenBill& bill, const ReturnNumbers& numbers, RefundMethod method,
                   QList<BookedLine>& lines, ReturnResult& result)
{
    // Taken once, so the date behind the consumption number and the time in the header cannot fall
    // on different days around midnight.
    const QDateTime now = CurrentSession().now();
    // Balance, accumulated consumption and points come from the stored card, not from the
    // CheckoutMember, whose values may have aged while the window was open.
    const std::optional<StoredCard> stored = ReadCard(db, bill.cardNumber);
    if (!stored)
        return Outcome::refused(kRowGoneMessage);
    lines = ReadBillLines(db);
    if (lines.isEmpty())
        return Outcome::refused(kNoReturnLines, MessageIcon::Warning);
    qint64 points = 0;
    if (Outcome o = ReturnPoints(bill.cardNumber, LoadPointsSettings(db), numbers.yuanPerPoint, PointsLinesOf(lines),
                                 points);
        !o)
        return o;
    const bool toCard = method == RefundMethod::Card;
    // The rebate steps are counted from the accumulated consumption as stored now.
    const Money rebate =
        toCard ? ReturnRebate(SchemeRebateOf(db, bill.schemeName), stored->accumulated, numbers.refund) : Money();
    result.consumptionNumber = NextConsumptionNumber(db, now.date());

    const ConsumptionHeader header{result.consumptionNumber, bill.cardNumber, bill.memberName, bill.schemeName,
                                   bill.levelName, now};
    for (const BookedLine& line : lines) {
        MoveStock(db, line, line.quantity);
        // A line without special points has no pointsPerPiece and is stored with 0.
        StoreGoodsLine(db, header, line, line.pointsPerPiece.value_or(0), -1);
    }
    // The consumption row holds the refund as a negative payment.
    const Money paidBack = -numbers.refund;
    // Points and rebate are negated like the payment. A card refund of 50 with 3 points and a
    // rebate of 5 is stored as -50, -3 and -5; the -50 stands in the payment's third field for a
    // card refund and in the fourth for cash, the other being zero.
    StoreConsumption(db, header, paidBack, -points, bill.remark,
                     toCard ? PaymentRecord{kPaidByCard, kSettled, paidBack, Money(), Money()}
                            : PaymentRecord{kPaidInCash, kSettled, Money(), paidBack, Money()},
                     -rebate);

    result.method = method;
    result.refund = numbers.refund;
    result.rebate = rebate;
    result.pointsTakenBack = points;
    // With a balance of 100, a refund of 50 and a rebate of 5, a card refund gives 145 and a cash
    // refund leaves 100. The accumulated consumption falls by the full 50 either way.
    result.newBalance = toCard ? stored->balance + numbers.refund - rebate : stored->balance;
    result.newAccumulated = stored->accumulated - numbers.refund;
    result.newPoints = stored->points - points;
    // Finished totals are written, not differences, so they must be computed from the card row
    // read in this same transaction.
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [卡内余额]=:knje,[累计消费]=:ljxf,[会员积分]=:hyjf where "
                                    "[会员卡号]=:hykh"),
                     {{QStringLiteral("knje"), QVariant::fromValue(result.newBalance)},
                      {QStringLiteral("ljxf"), QVariant::fromValue(result.newAccumulated)},
                      {QStringLiteral("hyjf"), result.newPoints},
                      {QStringLiteral("hykh"), bill.cardNumber}});
    return Outcome::done();
}

} // namespace

Outcome OpenReturn(Database& db, const CheckoutMember& member, MemberPasswordCheck& password, OpenBill& bill)
{
    if (!member.chosen())
        return Outcome::refused(QStringLiteral("不能进行会员退货，请选择会员！"), MessageIcon::Warning);
    if (member.status != kUsable)
        return Outcome::refused(QStringLiteral("该会员卡不可用，不能退货！"), MessageIcon::Warning);
    // The rest of the opening is a new bill's: the password, the work tables
    // emptied, the level rates, the yuan per point, today's provisional number.
    return OpenNewBill(db, member, password, bill);
}

Outcome AddReturnLineByBarcode(Database& db, OpenBill& bill, const QString& barcode, bool& showGoodsList)
{
    LineEntry entry; // a return asks for no commission
    const Outcome added = AddLineByBarcode(db, bill, barcode, entry);
    // Passed on even when the line was refused, so the window learns in either case whether to
    // show the goods list.
    showGoodsList = entry.showGoodsList;
    return added;
}

Outcome AddReturnLineFromList(Database& db, OpenBill& bill, const ChosenGoods& goods, const QString& quantityText)
{
    // Discarded after the call: the goods were already picked from the list, so there is no
    // request to show it.
    LineEntry entry;
    return AddLineFromList(db, bill, goods, quantityText, entry);
}

Outcome SettleReturn(TglossdeskDMForm& dm, OpenBill& bill, CheckoutMember& member, RefundMethodChooser& chooser,
                     ReturnResult& result)
{
    Database& db = dm.mainADOC;
    if (Outcome o = bill.work.Kept(db); !o)
        return o;
    if (!HasLines(db))
        return Outcome::refused(kNoReturnLines, MessageIcon::Warning);
    ReturnNumbers numbers;
    if (Outcome o = ReadReturnNumbers(bill, numbers); !o)
        return o;
    // Settled before the method window opens, because the points taken back are the ordinary
    // amount divided by this number: 50 at 10 yuan per point gives 5 points.
    if (EarnsConsumptionPoints(bill.cardNumber, LoadPointsSettings(db)) && numbers.yuanPerPoint == Money())
        return Outcome::refused(kPointsBaseZero, MessageIcon::Error, BillField::yuanPerPoint);
    RefundMethod method;
    // A bill on the default member card is refunded in cash without asking. Cancelling the window
    // ends in a refusal without message, before anything is written.
    if (!ChooseRefundMethod(chooser, bill.cardNumber != kDefaultMemberCard, method))
        return Outcome::refused({});

    // Declared outside the try block because the lines BookReturn reads are needed again after the
    // commit to refresh the views.
    QList<BookedLine> lines;
    try {
        // A refusal or a MoneyRangeError leaves this block before Commit(), so the transaction
        // object is destroyed uncommitted.
        Transaction transaction(db);
        if (Outcome o = BookReturn(db, bill, numbers, method, lines, result); !o)
            return o;
        transaction.Commit();
    } catch (const MoneyRangeError&) {
        return Outcome::refused(MoneyRangeError::message(), MessageIcon::Error, BillField::settlementAmount);
    }
    bill.consumptionNumber = result.consumptionNumber;
    // Copied from the result rather than recalculated from the member's own older values, so the
    // window shows what was stored.
    member.balance = result.newBalance;
    member.accumulated = result.newAccumulated;
    member.points = result.newPoints;
    RefreshBookedRows(dm, bill.cardNumber, lines);
    NotifyConsumption(member.phone, bill.memberName, bill.cardNumber, kReturnNotice, numbers.refund);
    return Outcome::done();
}
