/*
 * Sells a member prepaid uses of services: purchase lines gather in the working table [临时计次充值] and
 * are then booked together. Each edit reads the whole list, changes it in memory and writes it
 * back, so a line is known by its position in the read order. CommitCountedRecharge turns the list
 * into recharge rows and use counters through BookCountedLines, whose totals then raise the
 * member's own counter. The receipt is built from the booking handed back in memory, not from the
 * tables. Booking reads the working list without emptying it; ClearCountedLines does that.
 */
#include "members/counted_recharge.h"

#include "members/member_records.h"
#include "members/recharge_notice.h"
#include "store/database.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

// Replaces the stored list by the given one. Delete and inserts share one transaction, so a
// failing insert does not leave half a list. Inserting in list order into the emptied table gives
// rising rowids, which is what keeps positions stable for the next read.
void WriteCountedLines(Database& db, const QList<CountedLine>& lines)
{
    Transaction transaction(db);
    ClearCountedLines(db);
    for (const CountedLine& line : lines)
        db.ExecStatement(QStringLiteral("insert into [临时计次充值] ([服务编号],[服务名称],[交费金额],[可用次数],[交费日期]) "
                                        "values(:fwbh,:fwmc,:jfje,:kycs,:jfrq)"),
                         {{QStringLiteral("fwbh"), line.serviceCode},
                          {QStringLiteral("fwmc"), line.serviceName},
                          {QStringLiteral("jfje"), QVariant::fromValue(line.amount)},
                          {QStringLiteral("kycs"), line.uses},
                          {QStringLiteral("jfrq"), line.enteredAt}});
    transaction.Commit();
}

// A line of 10 uses of 洗车 gives "计次交费，项目：洗车，次数：10".
QString CountedRemark(const CountedLine& line)
{
    return QStringLiteral("计次交费，项目：%1，次数：%2").arg(line.serviceName).arg(line.uses);
}

} // namespace

QList<CountedLine> ReadCountedLines(Database& db)
{
    // The rowid order is the order of entry, and the positions passed to SaveCountedLine and
    // DeleteCountedLine count in it. Another order here would make them hit the wrong line.
    const RowSet rows = db.QueryRows(QStringLiteral("select [服务编号],[服务名称],[交费金额],[可用次数],[交费日期] "
                                                    "from [临时计次充值] order by [rowid]"));
    QList<CountedLine> lines;
    for (int i = 0; i < rows.rowCount(); ++i)
        lines.append({TextOf(rows.value(i, 0)), TextOf(rows.value(i, 1)), Money::fromDouble(rows.value(i, 2).toDouble()),
                      rows.value(i, 3).toInt(), DateTimeOf(rows.value(i, 4))});
    return lines;
}

void ClearCountedLines(Database& db)
{
    db.ExecStatement(QStringLiteral("delete from [临时计次充值]"));
}

// Every check comes before the write, so a refused line leaves the working list as it was.
Outcome SaveCountedLine(Database& db, const CountedLineFields& fields, std::optional<int> position)
{
    const QString code = fields.serviceCode.trimmed();
    if (code.isEmpty())
        return Outcome::refused(QStringLiteral("服务项目不能为空！"), MessageIcon::Error, kServiceCodeField);
    // Two cases must stay apart: a blank field is a valid 0, while text that is no whole number
    // yields no value and is refused below.
    const std::optional<int> uses
        = fields.uses.trimmed().isEmpty() ? std::optional<int>(0) : TypedWholeNumber(fields.uses);
    if (!uses)
        return Outcome::refused(NotANumberMessage(fields.uses), MessageIcon::Error, kUsesField);
    Money amount;
    if (Outcome o = ReadCents(fields.amount, kLineAmountField, amount); !o)
        return o;

    QList<CountedLine> lines = ReadCountedLines(db);
    if (!position) {
        // The time of entry is kept with the line and later becomes the [交费日期] of its booked rows,
        // not the time of the commit.
        lines.append({code, fields.serviceName.trimmed(), amount, *uses, CurrentSession().now()});
    } else if (*position >= 0 && *position < lines.size()) {
        // Service and time of entry stay as first entered; a changed service in the fields has no
        // effect on an existing line.
        lines[*position].amount = amount;
        lines[*position].uses = *uses;
    } else {
        // The list is read afresh, so a position taken from an older view may no longer exist:
        // with 3 lines, 0 to 2 are valid and 3 is refused.
        return Outcome::refused(kRowGoneMessage, MessageIcon::Warning);
    }
    WriteCountedLines(db, lines);
    return Outcome::done();
}

void DeleteCountedLine(Database& db, int position)
{
    QList<CountedLine> lines = ReadCountedLines(db);
    // A position outside the list is ignored without a message, unlike in SaveCountedLine.
    if (position < 0 || position >= lines.size())
        return;
    lines.removeAt(position);
    WriteCountedLines(db, lines);
}

// Opens no transaction of its own: without the caller's, a failure midway would leave some lines
// booked and others not.
CountedTotals BookCountedLines(Database& db, const CountedMember& member, const QList<CountedLine>& lines)
{
    CountedTotals totals;
    const QString operatorName = CurrentSession().CurrentOperator;
    for (const CountedLine& line : lines) {
        db.ExecStatement(QStringLiteral("insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[交费金额],"
                                        "[优惠金额],[操作员],[备注]) values(:hykh,:hyxm,:hykjb,:jfrq,:jfje,0,:czy,:bz)"),
                         {{QStringLiteral("hykh"), member.cardNumber},
                          {QStringLiteral("hyxm"), member.name},
                          {QStringLiteral("hykjb"), member.level},
                          {QStringLiteral("jfrq"), line.enteredAt},
                          {QStringLiteral("jfje"), QVariant::fromValue(line.amount)},
                          {QStringLiteral("czy"), operatorName},
                          {QStringLiteral("bz"), CountedRemark(line)}});
        const Params key{{QStringLiteral("hykh"), member.cardNumber}, {QStringLiteral("fwbh"), line.serviceCode}};
        // Read again for every line, because an earlier line of the same purchase may have made
        // the row. Two lines of one service with 10 and 5 uses first insert a row with 10, then
        // find it and raise it to 15.
        const RowSet held = db.QueryRows(
            QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh"), key);
        if (!held.isEmpty()) {
            // An existing row gains uses only; its service name, amount and date stay those of the
            // first purchase.
            Params update = key;
            update.insert(QStringLiteral("kycs"), held.first(QStringLiteral("可用次数")).toLongLong() + line.uses);
            db.ExecStatement(
                QStringLiteral("update [会员计次充值] set [可用次数]=:kycs where [会员卡号]=:hykh and [服务编号]=:fwbh"),
                update);
        } else {
            Params insert = key;
            insert.insert(QStringLiteral("fwmc"), line.serviceName);
            insert.insert(QStringLiteral("jfje"), QVariant::fromValue(line.amount));
            insert.insert(QStringLiteral("kycs"), line.uses);
            insert.insert(QStringLiteral("jfrq"), line.enteredAt);
            db.ExecStatement(QStringLiteral("insert into [会员计次充值] ([会员卡号],[服务编号],[服务名称],[交费金额],"
                                            "[可用次数],[交费日期]) values(:hykh,:fwbh,:fwmc,:jfje,:kycs,:jfrq)"),
                             insert);
        }
        totals.amount += line.amount;
        totals.uses += line.uses;
    }
    return totals;
}

// The walk-in card is refused before the database is asked; after that a missing member and a
// blocked card are told apart by the empty message.
Outcome CountedRechargeOpening(Database& db, const QString& cardNumber)
{
    if (cardNumber == kDefaultMemberCard)
        return Outcome::refused(QStringLiteral("0000为系统默认的会员，不能续费！"), MessageIcon::Warning);
    const RowSet member = db.QueryRows(QStringLiteral("select [当前状态] from [会员信息] where [会员卡号]=:hykh"),
                                       {{QStringLiteral("hykh"), cardNumber}});
    if (member.isEmpty())
        return Outcome::refused({}, MessageIcon::Information); // no member: nothing happens
    if (TextOf(member.first(QStringLiteral("当前状态"))) != kMemberActive)
        return Outcome::refused(QStringLiteral("该会员卡的状态是不可用，不能续费！"), MessageIcon::Warning);
    return Outcome::done();
}

Outcome CommitCountedRecharge(Database& db, const QString& cardNumber, const std::function<bool()>& confirmSave,
                              std::optional<CountedRecharge>& booked)
{
    // Cleared first, so that a done outcome with nothing in booked can only mean that confirmSave
    // declined.
    booked.reset();
    if (Outcome o = RechargeNoticeRefusal(); !o)
        return o;
    // Asked before the transaction begins, so no transaction stays open while the operator
    // decides.
    if (!confirmSave())
        return Outcome::done();

    Transaction transaction(db);
    const RowSet member = db.QueryRows(QStringLiteral("select [会员姓名],[会员卡等级],[联系电话],[剩余次数] from [会员信息] "
                                                      "where [会员卡号]=:hykh"),
                                       {{QStringLiteral("hykh"), cardNumber}});
    // The member is read inside the transaction, since the row may have gone while the question
    // was open. Returning here comes before the first write.
    if (member.isEmpty())
        return Outcome::refused(kMemberGoneMessage, MessageIcon::Warning);
    CountedRecharge recharge;
    recharge.member = {cardNumber, TextOf(member.first(QStringLiteral("会员姓名"))),
                       TextOf(member.first(QStringLiteral("会员卡等级")))};
    recharge.phone = TextOf(member.first(QStringLiteral("联系电话"))).trimmed();
    recharge.lines = ReadCountedLines(db);
    recharge.totals = BookCountedLines(db, recharge.member, recharge.lines);
    recharge.at = CurrentSession().now();
    // Old count and new uses are added within the same transaction: 12 left and lines of 10 and 5
    // give 27.
    db.ExecStatement(QStringLiteral("update [会员信息] set [剩余次数]=:sycs where [会员卡号]=:hykh"),
                     {{QStringLiteral("sycs"), member.first(QStringLiteral("剩余次数")).toLongLong() + recharge.totals.uses},
                      {QStringLiteral("hykh"), cardNumber}});
    transaction.Commit();
    // Handed out only after the commit, so a receipt cannot be made for a booking that failed.
    booked = recharge;
    return Outcome::done();
}

// Only the shop's data is read from the database; the rest comes from the booking, so later
// changes to the member do not alter the receipt.
ReportDocument CountedRechargeReceiptOf(Database& db, const CountedRecharge& booked, const QString& operatorName)
{
    CountedRechargeReceipt receipt;
    receipt.shop = ReadShopInfo(db);
    receipt.cardNumber = booked.member.cardNumber;
    receipt.memberName = booked.member.name;
    receipt.level = booked.member.level;
    receipt.rechargedAt = booked.at;
    receipt.operatorName = operatorName;
    for (const CountedLine& line : booked.lines)
        receipt.lines.append({line.serviceName, line.uses, line.amount});
    return ThyjcdjreportForm(receipt);
}
