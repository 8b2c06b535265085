/*
 * Settles an open bill, deletes on-account bills and holds the checks behind the payment windows.
 * SettleBill branches on the bill's mode. The new-bill and retrieval paths read the numbers and
 * let the PaymentChooser obtain a payment while no transaction is open, then read the card again
 * and write inside one Transaction; a refusal returned before Commit keeps nothing. A new bill is
 * stored under a freshly drawn consumption number, which also numbers its on-account row, and
 * retrieval and deletion find the bill by it. Results and the refresh of list rows follow the
 * commit.
 */
#include "sales/settlement.h"

#include "members/checkout_member.h"
#include "members/level_by_points.h"
#include "points/points_settings.h"
#include "sales/booked_rows.h"
#include "sales/commission.h"
#include "sales/consumption_number.h"
#include "sms/sms_notice.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

// Field names handed over with a refusal, so that the outcome says which entry it is about.
const QString kPaidField = QStringLiteral("paid");
const QString kCopiesField = QStringLiteral("copies");
const QString kPaidBelowZero = QStringLiteral("付款金额不能小于零，请重新输入！");

// Serves the proposal only, where half-typed text must still give a figure: text that is not an
// amount in whole cents counts as zero. The checks made on confirming use ReadCents, which can
// refuse.
Money AmountOrZero(const QString& text)
{
    return TypedCents(text).value_or(Money());
}

// The amounts follow the member order of PaymentRecord: card, cash, credit. All three are Money,
// so swapped arguments would still compile and book the payment under the wrong kind.
PaymentRecord SettledBy(const QString& text, Money card, Money cash, Money credit)
{
    return {text, kSettled, card, cash, credit};
}

// The bill's numbers as the window holds them, read strictly before anything is written.
struct BillNumbers {
    Money amount;
    Money yuanPerPoint;
    int copies = 1;
};

// The first bad entry ends the reading, so numbers may be used only when the outcome is done. With
// earnsPoints false the yuan-per-point field is not read at all and yuanPerPoint stays zero.
Outcome ReadBillNumbers(const OpenBill& bill, bool earnsPoints, BillNumbers& numbers)
{
    // Charging less than nothing would put money on the card with no recharge booked.
    const QString belowZero = QStringLiteral("消费金额不能小于零！");
    if (bill.mode == BillMode::Retrieval) {
        // Paid as it was put on account, which an older program let go below zero.
        numbers.amount = bill.amountTotal;
        if (numbers.amount < Money())
            return Outcome::refused(belowZero, MessageIcon::Error, BillField::settlementAmount);
    } else if (Outcome o = ReadCents(bill.settlementAmountText, BillField::settlementAmount, numbers.amount, belowZero);
               !o) {
        return o;
    }
    if (earnsPoints) {
        // An empty field is read as 0, so it gets the kPointsBaseZero refusal below and not the
        // not-a-number one.
        const QString perPoint = bill.yuanPerPointText.trimmed().isEmpty() ? QStringLiteral("0") : bill.yuanPerPointText;
        const std::optional<Money> yuan = TypedAmount(perPoint);
        if (!yuan)
            return Outcome::refused(NotANumberMessage(perPoint), MessageIcon::Error, BillField::yuanPerPoint);
        if (*yuan == Money())
            return Outcome::refused(kPointsBaseZero, MessageIcon::Error, BillField::yuanPerPoint);
        numbers.yuanPerPoint = *yuan;
    }
    if (!bill.copiesText.trimmed().isEmpty()) {
        const std::optional<int> copies = TypedWholeNumber(bill.copiesText);
        if (!copies)
            return Outcome::refused(NotANumberMessage(bill.copiesText), MessageIcon::Error, kCopiesField);
        // An empty field keeps the default of 1. A typed 0 or -2 is raised to 1 as well, while 3
        // stays 3.
        numbers.copies = qMax(1, *copies);
    }
    return Outcome::done();
}

// What the operator chose, with the on-account entry when the bill goes on account.
struct Payment {
    PaymentRecord record;
    std::optional<OnAccountEntry> onAccount;
};

// The payment of the bill's kind, through the sub-dialogs. balance is the
// balance read before: the dialogs check against it, the settlement again
// against the balance inside its transaction.
Outcome ChoosePayment(const OpenBill& bill, const CheckoutMember& member, Money amount, Money balance,
                      PaymentChooser& chooser, Payment& payment)
{
    switch (bill.payment) {
    case PaymentKind::Card:
        if (!bill.cardPaymentEnabled)
            return Outcome::refused({});
        // Paying the whole balance is allowed: with 50.00 on the card, 50.00 passes and 50.01 is
        // refused.
        if (amount > balance)
            return Outcome::refused(kBalanceShort, MessageIcon::Warning);
        payment.record = SettledBy(kPaidByCard, amount, Money(), Money());
        return Outcome::done();
    case PaymentKind::Cash:
        if (!chooser.payCash(amount))
            return Outcome::refused({});
        payment.record = SettledBy(kPaidInCash, Money(), amount, Money());
        return Outcome::done();
    case PaymentKind::Credit:
        payment.record = SettledBy(kPaidByCredit, Money(), Money(), amount);
        return Outcome::done();
    case PaymentKind::Combined:
        if (std::optional<PaymentRecord> record = chooser.payCombined(amount, balance, bill.cardPaymentEnabled)) {
            payment.record = *record;
            return Outcome::done();
        }
        return Outcome::refused({});
    case PaymentKind::OnAccount:
        // Only a new bill can go on account. A retrieved one already has its on-account row, and a
        // second would carry the same number.
        if (!bill.onAccountEnabled || bill.mode != BillMode::New)
            return Outcome::refused({});
        payment.onAccount =
            chooser.putOnAccount(member.cardNumber, {member.name, member.phone, member.address, bill.remark.trimmed()},
                                 amount);
        if (!payment.onAccount)
            return Outcome::refused({});
        // Nothing is paid yet, so all three parts are zero and the booking takes nothing off the
        // card. The kOnAccount state is what DeleteOnAccountBill filters on; SettleRetrieval later
        // replaces text, state and parts with those of the real payment.
        payment.record = {kPaidInCash, kOnAccount, Money(), Money(), Money()};
        return Outcome::done();
    }
    return Outcome::refused({});
}

// The steps before anything is written: the bill's lines still in the work
// tables and at least one, its numbers read strictly, then the payment
// chosen against the balance read now.
Outcome ReadAndChoosePayment(Database& db, const OpenBill& bill, const CheckoutMember& member, PaymentChooser& chooser,
                             bool earnsPoints, BillNumbers& numbers, Payment& payment)
{
    if (Outcome o = bill.work.Kept(db); !o)
        return o;
    const RowSet count = db.QueryRows(QStringLiteral("select count(*) as [行数] from [临时消费商品]"));
    if (count.first(QStringLiteral("行数")).toLongLong() == 0)
        return Outcome::refused(QStringLiteral("请选择消费商品！"), MessageIcon::Warning);
    if (Outcome o = ReadBillNumbers(bill, earnsPoints, numbers); !o)
        return o;
    // With goods worth 100.00, an amount of 120.00 asks first, while 100.00 or 90.00 goes on
    // without a question. A no leads back to the amount field with nothing written. A retrieval
    // needs no question, as its amount is the total itself.
    if (bill.mode == BillMode::New && numbers.amount > bill.amountTotal
        && !Prompter::current().ask(ChargeAboveTotalQuestion(numbers.amount, bill.amountTotal)))
        return Outcome::refused({}, MessageIcon::Error, BillField::settlementAmount);
    // A card without its row counts as balance zero here, so a card payment above zero ends as
    // balance short. Other kinds of payment go on and are refused by the row check inside the
    // transaction.
    const std::optional<StoredCard> before = ReadCard(db, bill.cardNumber);
    return ChoosePayment(bill, member, numbers.amount, before ? before->balance : Money(), chooser, payment);
}

// Carries what BookNewBill computed out of the transaction, so the steps after the commit work
// with the booked values and need not read them again.
struct NewBillBooking {
    QString number;
    QString memberName;
    StoredCard card;
    std::optional<QString> level;
    QList<BookedLine> lines;
};

// The writes of a new bill, inside the caller's transaction.
Outcome BookNewBill(Database& db, const OpenBill& bill, const BillNumbers& numbers, const PaymentRecord& payment,
                    const std::optional<OnAccountEntry>& onAccount, NewBillBooking& booking)
{
    // One reading of the clock serves the header's time, the commission date and the on-account
    // time, so the rows of one bill agree.
    Session& session = CurrentSession();
    const QDateTime now = session.now();
    const QString card = bill.cardNumber;
    const bool walkIn = card == kDefaultMemberCard;
    // Read again inside the transaction because the row may have changed while the payment dialogs
    // stood open. The new balance, points, carried and accumulated amounts are all computed from
    // this reading, not from the member shown on the page.
    const std::optional<StoredCard> stored = ReadCard(db, card);
    if (!stored)
        return Outcome::refused(kRowGoneMessage);
    if (payment.card > stored->balance)
        return Outcome::refused(kBalanceShort, MessageIcon::Warning);

    booking.number = NextConsumptionNumber(db, bill.date);
    // The name typed in the on-account window takes the place of the bill's. It goes into the
    // consumption and commission rows and, through booking, to the receipt and the notice.
    booking.memberName = onAccount ? onAccount->name : bill.memberName;
    booking.lines = ReadBillLines(db);

    // Points are worked out before the first stock movement, since ConsumptionPoints can still
    // refuse the bill.
    const PointsSettings settings = LoadPointsSettings(db);
    ConsumptionPointsInput input{card,           settings,           numbers.yuanPerPoint, numbers.amount,
                                 stored->accumulated, stored->carried, PointsLinesOf(booking.lines)};
    ConsumptionPointsResult points;
    if (Outcome o = ConsumptionPoints(input, points); !o)
        return o;
    // The walk-in card is the shop's own: it is never credited a rebate.
    const Money rebate =
        walkIn ? Money() : ConsumptionRebate(SchemeRebateOf(db, bill.schemeName), stored->accumulated, numbers.amount);

    // The consumption takes the date set on the bill with the present time of day: a bill dated
    // the 3rd and settled on the 5th at 14:05 is stored as the 3rd, 14:05.
    const ConsumptionHeader header{booking.number, card, booking.memberName, bill.schemeName, bill.levelName,
                                   QDateTime(bill.date, now.time())};
    // A sale lowers the stock, so the quantity is negated: 3 pieces sold move it by -3. linePoints
    // runs parallel to the lines, and value(i) gives a default where it has no entry, instead of
    // reading out of range.
    for (int i = 0; i < booking.lines.size(); ++i) {
        MoveStock(db, booking.lines[i], -booking.lines[i].quantity);
        StoreGoodsLine(db, header, booking.lines[i], points.linePoints.value(i));
    }
    StoreConsumption(db, header, numbers.amount, points.points, bill.remark, payment, rebate);
    StoreBillCommission(db, booking.number, card, booking.memberName, now.date());

    // A balance of 100.00 with a card part of 30.00 and a rebate of 2.00 becomes 72.00. The card
    // part was checked against the stored balance alone, so a rebate cannot help to pay for its
    // own bill. Accumulated consumption grows by the whole amount whatever the payment, even for a
    // bill put on account. The carried amount keeps its stored value when the points calculation
    // returns none.
    booking.card = {stored->balance - payment.card + rebate, points.newCarried.value_or(stored->carried),
                    stored->accumulated + numbers.amount, stored->points + points.points};
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [卡内余额]=:knje,[累计消费]=:ljxf,[会员积分]=:hyjf,[积分余额]=:jfye "
                                    "where [会员卡号]=:hykh"),
                     {{QStringLiteral("knje"), QVariant::fromValue(booking.card.balance)},
                      {QStringLiteral("ljxf"), QVariant::fromValue(booking.card.accumulated)},
                      {QStringLiteral("hyjf"), booking.card.points},
                      {QStringLiteral("jfye"), QVariant::fromValue(booking.card.carried)},
                      {QStringLiteral("hykh"), card}});
    // Comes after the card row has its new points. For the walk-in card and cards that earn no
    // points level stays empty, and WriteBack then leaves the member's level name alone.
    if (!walkIn && EarnsConsumptionPoints(card, settings))
        booking.level = ReassignLevelByPoints(db, card, booking.card.points, LevelScan::FirstOtherInRange);

    // The row takes the consumption number as its own and records the full amount owed. That
    // shared number is the link by which the bill is later retrieved or deleted.
    if (onAccount)
        db.ExecStatement(QStringLiteral("insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名],[联系电话],"
                                        "[联系地址],[备注信息]) values(:gzdh,:gzsj,:gzje,:hykh,:hyxm,:lxdh,:lxdz,:bzxx)"),
                         {{QStringLiteral("gzdh"), booking.number},
                          {QStringLiteral("gzsj"), now},
                          {QStringLiteral("gzje"), QVariant::fromValue(numbers.amount)},
                          {QStringLiteral("hykh"), card},
                          {QStringLiteral("hyxm"), onAccount->name.trimmed()},
                          {QStringLiteral("lxdh"), onAccount->phone.trimmed()},
                          {QStringLiteral("lxdz"), onAccount->address.trimmed()},
                          {QStringLiteral("bzxx"), onAccount->remark.trimmed()}});
    return Outcome::done();
}

// The member's new state into the checkout page's member and the result.
void WriteBack(const StoredCard& card, const std::optional<QString>& level, CheckoutMember& member,
               SettlementResult& result)
{
    result.newBalance = card.balance;
    result.newAccumulated = card.accumulated;
    result.newPoints = card.points;
    result.newLevel = level;
    member.balance = card.balance;
    member.accumulated = card.accumulated;
    member.points = card.points;
    if (level)
        member.levelName = *level;
}

Outcome SettleNewBill(TglossdeskDMForm& dm, OpenBill& bill, CheckoutMember& member, PaymentChooser& chooser,
                      SettlementResult& result)
{
    // Reading, choosing and booking all run inside RefusingOutOfRange, with the settlement amount
    // named as the field, because sums of Money can throw MoneyRangeError.
    return RefusingOutOfRange(BillField::settlementAmount, [&] {
        Database& db = dm.mainADOC;
        BillNumbers numbers;
        Payment payment;
        if (Outcome o = ReadAndChoosePayment(db, bill, member, chooser,
                                             EarnsConsumptionPoints(bill.cardNumber, LoadPointsSettings(db)), numbers, payment);
            !o)
            return o;

        NewBillBooking booking;
        {
            Transaction transaction(db);
            if (Outcome o = BookNewBill(db, bill, numbers, payment.record, payment.onAccount, booking); !o)
                return o;
            transaction.Commit();
        }

        // The caller's bill, member and result are changed only from here on, after the commit. A
        // refused settlement leaves them as they were, so the operator can correct the entry and
        // try again.
        bill.consumptionNumber = booking.number;
        bill.memberName = booking.memberName;
        result = {};
        result.consumptionNumber = booking.number;
        WriteBack(booking.card, booking.level, member, result);
        if (bill.print) {
            ConsumptionReceipt receipt{ReadShopInfo(db), booking.memberName, bill.cardNumber, CurrentSession().now(), {},
                                       numbers.copies};
            for (const BookedLine& line : booking.lines)
                receipt.lines.append({line.goodsName, line.quantity, line.amount});
            result.receipt = receipt;
        }
        RefreshBookedRows(dm, bill.cardNumber, booking.lines);
        NotifyConsumption(member.phone, booking.memberName, bill.cardNumber, kConsumptionNotice, numbers.amount);
        return Outcome::done();
    });
}

Outcome SettleRetrieval(TglossdeskDMForm& dm, OpenBill& bill, CheckoutMember& member, PaymentChooser& chooser,
                        SettlementResult& result)
{
    return RefusingOutOfRange(BillField::settlementAmount, [&] {
        Database& db = dm.mainADOC;
        BillNumbers numbers;
        Payment payment;
        // earnsPoints is false because points, accumulated consumption and stock were booked when
        // the bill went on account. Only the card part of the payment can still change the
        // member's row.
        if (Outcome o = ReadAndChoosePayment(db, bill, member, chooser, false, numbers, payment); !o)
            return o;

        StoredCard card;
        {
            Transaction transaction(db);
            const std::optional<StoredCard> stored = ReadCard(db, bill.cardNumber);
            if (!stored)
                return Outcome::refused(kRowGoneMessage);
            if (payment.record.card > stored->balance)
                return Outcome::refused(kBalanceShort, MessageIcon::Warning);
            const Params byNumber{{QStringLiteral("xfbh"), bill.consumptionNumber}};
            Params paid = byNumber;
            paid.insert({{QStringLiteral("xfbz"), bill.remark.trimmed()},
                         {QStringLiteral("skfs"), payment.record.text},
                         {QStringLiteral("jzzt"), kSettled},
                         {QStringLiteral("czk"), QVariant::fromValue(payment.record.card)},
                         {QStringLiteral("xj"), QVariant::fromValue(payment.record.cash)},
                         {QStringLiteral("xyk"), QVariant::fromValue(payment.record.credit)}});
            db.ExecUpdateOne(QStringLiteral("update [会员消费] set [消费备注]=:xfbz,[收款方式]=:skfs,[结帐状态]=:jzzt,[储值卡]=:czk,"
                                            "[现金]=:xj,[信用卡]=:xyk where [消费编号]=:xfbh"),
                             paid);
            // Points and accumulated consumption stay as stored. The balance is written only when
            // the card pays a part: 200.00 with a card part of 50.00 leaves 150.00, while a cash
            // payment skips the update.
            card = *stored;
            if (payment.record.card != Money()) {
                card.balance = stored->balance - payment.record.card;
                db.ExecUpdateOne(QStringLiteral("update [会员信息] set [卡内余额]=:knje where [会员卡号]=:hykh"),
                                 {{QStringLiteral("knje"), QVariant::fromValue(card.balance)},
                                  {QStringLiteral("hykh"), bill.cardNumber}});
            }
            // A bill paid meanwhile (from another window) is no longer on account: never paid twice.
            if (db.ExecStatement(QStringLiteral("delete from [挂帐单] where [挂帐单号]=:gzdh"),
                                 {{QStringLiteral("gzdh"), bill.consumptionNumber}}) == 0)
                return Outcome::refused(kRowGoneMessage);
            // The payment and balance updates above are kept only when the delete found its
            // on-account row. The return just before leaves without committing either of them.
            transaction.Commit();
        }
        result = {};
        result.consumptionNumber = bill.consumptionNumber;
        WriteBack(card, std::nullopt, member, result);
        // No goods lines are passed, because a retrieval moves no stock.
        RefreshBookedRows(dm, bill.cardNumber, {});
        return Outcome::done();
    });
}

Outcome SettleChange(TglossdeskDMForm& dm, OpenBill& bill, const CheckoutMember& member, SettlementResult& result)
{
    // A single statement, so no transaction is opened. No figure of the member changes; the result
    // repeats those the page already holds, with zero where it has none.
    dm.mainADOC.ExecUpdateOne(QStringLiteral("update [会员消费] set [消费备注]=:xfbz where [消费编号]=:xfbh"),
                              {{QStringLiteral("xfbz"), bill.remark.trimmed()},
                               {QStringLiteral("xfbh"), bill.consumptionNumber}});
    result = {};
    result.consumptionNumber = bill.consumptionNumber;
    result.newBalance = member.balance.value_or(Money());
    result.newAccumulated = member.accumulated.value_or(Money());
    result.newPoints = member.points.value_or(0);
    return Outcome::done();
}

} // namespace

QString CashChangeText(Money due, const QString& paidText)
{
    // For 86.50 due, a typed 100 shows 13.50. A paid amount below due shows a negative change here
    // and is refused only by CheckCashPayment. A difference outside the range of Money shows
    // nothing.
    const std::optional<Money> paid = TypedCents(paidText);
    if (!paid)
        return {};
    try {
        return (*paid - due).toGeneral();
    } catch (const MoneyRangeError&) {
        return {};
    }
}

Outcome CheckCashPayment(Money due, const QString& paidText)
{
    Money paid;
    if (Outcome o = ReadCents(paidText, kPaidField, paid, kPaidBelowZero); !o)
        return o;
    if (paid < due)
        return Outcome::refused(QStringLiteral("付款金额小于应付金额，请重新输入！"), MessageIcon::Warning, kPaidField);
    return Outcome::done();
}

QString CombinedProposal(Money due, const QString& otherAmount, const QString& thirdAmount)
{
    try {
        // For 100.00 due with 30.00 in one field and unreadable text in the other, the proposal is
        // 70.00. It is not held at zero: 50.00 due with 80.00 typed elsewhere proposes -30.00,
        // which the check on confirming does not accept.
        return (due - AmountOrZero(otherAmount) - AmountOrZero(thirdAmount)).toGeneral();
    } catch (const MoneyRangeError&) {
        return Money().toGeneral();
    }
}

Outcome CheckCombinedPayment(Money due, Money balance, const CombinedEntry& entry, PaymentRecord& record)
{
    struct Part {
        bool ticked;
        const QString& text;
        QString field;
        QString kind;
        Money amount;
    };
    // The order is cash, card, credit, and the code below counts on it when it takes parts[1] for
    // the card. An unticked part keeps its amount of zero, so text left beside an unticked box
    // enters neither the sum nor the record.
    Part parts[] = {{entry.cash, entry.cashAmount, QStringLiteral("cashAmount"), kPaidInCash, {}},
                    {entry.card, entry.cardAmount, QStringLiteral("cardAmount"), kPaidByCard, {}},
                    {entry.credit, entry.creditAmount, QStringLiteral("creditAmount"), kPaidByCredit, {}}};
    Money sum;
    int ticked = 0;
    QString onlyKind;
    for (Part& part : parts) {
        if (!part.ticked)
            continue;
        if (Outcome o = ReadCents(part.text, part.field, part.amount, kPaidBelowZero); !o)
            return o;
        sum += part.amount;
        ++ticked;
        onlyKind = part.kind;
    }
    if (sum != due)
        return Outcome::refused(QStringLiteral("付款金额不等于结算金额，请重新输入！"), MessageIcon::Warning);
    if (entry.card && parts[1].amount > balance)
        return Outcome::refused(QStringLiteral("储值卡余额不足，请重新输入！"), MessageIcon::Warning, parts[1].field);
    // Cash 40.00 and card 60.00 for 100.00 due are recorded as kPaidCombined; the card alone with
    // 100.00 gets kPaidByCard, the same text as a plain card payment. SettledBy takes the card
    // first, hence the indexes 1, 0, 2.
    record = SettledBy(ticked == 1 ? onlyKind : kPaidCombined, parts[1].amount, parts[0].amount, parts[2].amount);
    return Outcome::done();
}

QString ChargeAboveTotalQuestion(Money amount, Money total)
{
    return QStringLiteral("此次消费金额%1元大于商品金额合计%2元，是否确定收费？").arg(amount.toGeneral(), total.toGeneral());
}

QString OnAccountQuestion(Money due)
{
    return QStringLiteral("此单的挂账金额为%1元，是否确定？").arg(due.toGeneral());
}

Outcome SettleBill(TglossdeskDMForm& dm, OpenBill& bill, CheckoutMember& member, PaymentChooser& chooser,
                   SettlementResult& result)
{
    switch (bill.mode) {
    case BillMode::Change: return SettleChange(dm, bill, member, result);
    case BillMode::Retrieval: return SettleRetrieval(dm, bill, member, chooser, result);
    case BillMode::New: break;
    }
    return SettleNewBill(dm, bill, member, chooser, result);
}

Outcome DeleteOnAccountBill(TglossdeskDMForm& dm, const QString& onAccountBill, const std::function<bool()>& confirm)
{
    // An empty number returns before confirm is called, so no question appears. The question comes
    // ahead of the transaction, so none is held open while the operator decides.
    if (onAccountBill.isEmpty() || !confirm())
        return Outcome::refused({});
    Database& db = dm.mainADOC;
    const Params byNumber{{QStringLiteral("xfbh"), onAccountBill}};
    Transaction transaction(db);
    // Only a bill still on account goes: a consumption paid meanwhile (its
    // on-account row gone) is never deleted through this way, which would
    // leave its stock and points booked and its payment lost.
    const RowSet open = db.QueryRows(QStringLiteral("select [编号] from [挂帐单] where [挂帐单号]=:xfbh"), byNumber);
    if (open.isEmpty())
        return Outcome::refused({});
    // The goods lines must go before the consumption row: the subquery finds them through that row
    // and its state. With the two deletes the other way round it would match nothing and the lines
    // would stay behind.
    db.ExecStatement(QStringLiteral("delete from [消费商品] where [消费编号]=:xfbh and [消费编号] in "
                                    "(select [消费编号] from [会员消费] where [消费编号]=:xfbh and [结帐状态]=:jzzt)"),
                     {{QStringLiteral("xfbh"), onAccountBill}, {QStringLiteral("jzzt"), kOnAccount}});
    db.ExecStatement(QStringLiteral("delete from [会员消费] where [消费编号]=:xfbh and [结帐状态]=:jzzt"),
                     {{QStringLiteral("xfbh"), onAccountBill}, {QStringLiteral("jzzt"), kOnAccount}});
    db.ExecStatement(QStringLiteral("delete from [挂帐单] where [挂帐单号]=:xfbh"), byNumber);
    ForgetBookedRebate(db, onAccountBill);
    transaction.Commit();
    return Outcome::done();
}
