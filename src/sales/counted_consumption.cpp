/*
 * Runs a consumption paid with prepaid uses instead of money. OpenCountedConsumption checks the
 * member and copies the card's services into the working list [临时消费次数]; MarkCountedService then
 * selects or clears one row of it, collecting the staff commission through a callback;
 * SettleCountedConsumption turns the selected rows into a stored consumption in one transaction.
 * The working list is addressed by position, so its rows must keep their order between opening and
 * settling. Commission rows are tied to a service by a line key, where 0 stands for none.
 */
#include "sales/counted_consumption.h"

#include "members/checkout_member.h"
#include "members/member_records.h"
#include "sales/commission.h"
#include "sales/consumption_number.h"
#include "sales/pricing.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

// Used twice: against the list's count when a service is marked, and against the stored count at
// settlement.
const QString kUsesBeyondLeft = QStringLiteral("消费次数不能大于剩余次数！");

// The row of the services list at a position, by its place in table order.
const QString kRowAtPosition = QStringLiteral("(select [rowid] from [临时消费次数] order by [rowid] limit 1 offset :pos)");

// The defaults also stand for a service whose goods row is missing: a commission of 0, so
// MarkCountedService asks for no split.
struct ServiceGoods {
    QString category;
    int commissionKind = 1;
    double commission = 0;
    Money price;
};

ServiceGoods ServiceGoodsOf(Database& db, const QString& code)
{
    const RowSet row = db.QueryRows(QStringLiteral("select [所属类别],[提成类别],[提成比例/金额],[预售单价] from [商品信息] "
                                                   "where [商品编号]=:spbh"),
                                    {{QStringLiteral("spbh"), code}});
    if (row.isEmpty())
        return {};
    return {TextOf(row.first(QStringLiteral("所属类别"))), row.first(QStringLiteral("提成类别")).toInt(),
            row.first(QStringLiteral("提成比例/金额")).toDouble(),
            Money::fromDouble(row.first(QStringLiteral("预售单价")).toDouble())};
}

std::optional<qint64> StoredUsesLeft(Database& db, const QString& card)
{
    const RowSet row = db.QueryRows(QStringLiteral("select [剩余次数] from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), card}});
    // A missing card gives nothing, as opposed to a card with 0 uses left; settlement refuses only
    // the former here.
    if (row.isEmpty())
        return std::nullopt;
    return row.first(QStringLiteral("剩余次数")).toLongLong();
}

void RemoveCommissionLines(Database& db, qint64 lineKey)
{
    // Key 0 marks a service without commission, so there are no rows to look for.
    if (lineKey != 0)
        db.ExecStatement(QStringLiteral("delete from [临时员工提成] where [标记编号]=:bjbh"),
                         {{QStringLiteral("bjbh"), lineKey}});
}

// A fresh line key for a service's commission: the numbering of the bill
// lines is never restarted, so a key is never handed out twice.
qint64 FreshLineKey(Database& db, const CountedService& service, int uses)
{
    // The row inserted here exists only to draw a number from the table's numbering. The table is
    // emptied first, so bill lines still held in it are lost.
    db.ExecStatement(QStringLiteral("delete from [临时消费商品]"));
    db.ExecStatement(QStringLiteral("insert into [临时消费商品] ([商品编号],[商品名称],[单价],[打折率],[数量],[折后单价],"
                                    "[合计金额]) values(:spbh,:spmc,0,1,:sl,0,0)"),
                     {{QStringLiteral("spbh"), service.code},
                      {QStringLiteral("spmc"), service.name},
                      {QStringLiteral("sl"), uses}});
    // Has to follow the insert directly, as another insert in between would change the id.
    return db.LastInsertId();
}

} // namespace

Outcome OpenCountedConsumption(Database& db, const CheckoutMember& member, MemberPasswordCheck& password)
{
    if (!member.chosen())
        return Outcome::refused(QStringLiteral("不能增加消费，请选择会员！"), MessageIcon::Warning);
    if (member.status != kMemberActive)
        return Outcome::refused(QStringLiteral("该会员卡不可用，不能消费！"), MessageIcon::Warning);
    // The password and the uses left come from the database, not from the member passed in, whose
    // copy may be out of date.
    const RowSet row = db.QueryRows(QStringLiteral("select [会员密码],[剩余次数] from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), member.cardNumber}});
    if (row.isEmpty())
        return Outcome::refused(kMemberGoneMessage, MessageIcon::Warning);
    const QString stored = TextOf(row.first(QStringLiteral("会员密码")));
    // A card without a password is let through unasked; otherwise the check gets the stored
    // password to compare with.
    if (!stored.isEmpty() && !password.confirmed(member, stored))
        return Outcome::refused(QStringLiteral("密码错误，请重新输入！"), MessageIcon::Warning);
    if (row.first(QStringLiteral("剩余次数")).toLongLong() < 1)
        return Outcome::refused(QStringLiteral("次数已用完，不能增加消费！"), MessageIcon::Warning);

    Transaction transaction(db);
    // Leftovers of an earlier bill must go, because StoreBillCommission copies this whole table at
    // settlement.
    db.ExecStatement(QStringLiteral("delete from [临时员工提成]"));
    db.ExecStatement(QStringLiteral("delete from [临时消费次数]"));
    // Every service starts unselected, with 0 uses, no employees and key 0. The order of this
    // select becomes the rowid order, on which all later access by position rests.
    db.ExecStatement(QStringLiteral("insert into [临时消费次数] ([选中],[服务编号],[服务项目],[剩余次数],[消费次数],[提成员工],"
                                    "[标记编号]) select 0,[服务编号],[服务名称],[可用次数],0,'',0 from [会员计次充值] "
                                    "where [会员卡号]=:hykh order by [交费日期],[服务编号],[rowid]"),
                     {{QStringLiteral("hykh"), member.cardNumber}});
    transaction.Commit();
    return Outcome::done();
}

QList<CountedService> ReadCountedServices(Database& db)
{
    // The same order as in kRowAtPosition, so the index in the returned list is the position of
    // the row in the table.
    const RowSet rows = db.QueryRows(QStringLiteral("select * from [临时消费次数] order by [rowid]"));
    QList<CountedService> services;
    // The values fill CountedService by position, so their order must match its fields.
    for (int r = 0; r < rows.rowCount(); ++r)
        services.append({rows.value(r, QStringLiteral("选中")).toBool(), TextOf(rows.value(r, QStringLiteral("服务编号"))),
                         TextOf(rows.value(r, QStringLiteral("服务项目"))),
                         rows.value(r, QStringLiteral("剩余次数")).toInt(), rows.value(r, QStringLiteral("消费次数")).toInt(),
                         TextOf(rows.value(r, QStringLiteral("提成员工"))),
                         rows.value(r, QStringLiteral("标记编号")).toLongLong()});
    return services;
}

// Marks or clears the service at a position. Whatever was marked before is undone first, so
// marking again with another count replaces the earlier commission instead of adding to it. The
// callback runs in the middle, after the old split is gone and before the row is updated.
Outcome MarkCountedService(Database& db, int position, bool consume, const QString& countText,
                           const CollectCommission& collect)
{
    const QList<CountedService> services = ReadCountedServices(db);
    // Refused without a message, for instance when the list is empty and no row is current.
    if (position < 0 || position >= services.size())
        return Outcome::refused({});
    CountedService service = services.at(position);
    const QString typed = countText.trimmed();
    // An empty box counts as 0 uses, while a text that is no whole number is refused.
    const std::optional<int> uses = typed.isEmpty() ? std::optional<int>(0) : TypedWholeNumber(typed);
    if (!uses)
        return Outcome::refused(NotANumberMessage(typed), MessageIcon::Warning, kCountedUsesField);
    // With 5 uses left, 5 passes and 6 is refused. The number compared is the one copied at
    // opening; settlement checks the stored one again.
    if (*uses > service.usesLeft)
        return Outcome::refused(kUsesBeyondLeft, MessageIcon::Warning, kCountedUsesField);

    // The old key is needed to find the old commission rows, so they are deleted before it is
    // reset. When clearing a service this is all that happens besides the update at the end.
    RemoveCommissionLines(db, service.lineKey);
    service.lineKey = 0;
    service.employees.clear();
    if (consume) {
        const ServiceGoods goods = ServiceGoodsOf(db, service.code);
        const qint64 key = FreshLineKey(db, service, *uses);
        // Without a commission the service keeps key 0 and no employees, and the callback is not
        // called.
        if (goods.commission != 0) {
            service.lineKey = key;
            CommissionRequest request;
            request.goodsNumber = service.code;
            request.goodsName = service.name;
            request.kind = goods.commissionKind;
            request.totalShare = goods.commission;
            request.basePrice = goods.price;
            request.quantityText = QString::number(*uses);
            // The split has to be stored under this same key, or a later marking could not remove
            // it and the stored goods line would not match its commission.
            request.lineKey = key;
            // Kept as display text in the row. LineCommission::Confirm gives such a text, each
            // name followed by a semicolon.
            service.employees = collect(request);
        }
    }
    // The position is turned into a rowid inside the statement. This works because marking only
    // updates rows of the list and never adds or removes any.
    db.ExecStatement(QStringLiteral("update [临时消费次数] set [选中]=:xz,[消费次数]=:xfcs,[提成员工]=:tcyg,[标记编号]=:bjbh "
                                    "where [rowid]=") + kRowAtPosition,
                     {{QStringLiteral("xz"), consume},
                      {QStringLiteral("xfcs"), *uses},
                      {QStringLiteral("tcyg"), service.employees},
                      {QStringLiteral("bjbh"), service.lineKey},
                      {QStringLiteral("pos"), position}});
    return Outcome::done();
}

Outcome SettleCountedConsumption(TglossdeskDMForm& dm, CheckoutMember& member, const QString& remark,
                                 QString& number)
{
    Database& db = dm.mainADOC;
    // Taken once, so that the number, the rows and the commission carry the same day even when
    // midnight passes during the settlement.
    const QDateTime now = CurrentSession().now();
    Transaction transaction(db);
    const std::optional<qint64> usesLeft = StoredUsesLeft(db, member.cardNumber);
    if (!usesLeft)
        return Outcome::refused(kMemberGoneMessage, MessageIcon::Warning);
    // Already set when a later check refuses, so the caller may use it only when the outcome is
    // done.
    number = NextConsumptionNumber(db, now.date());
    qint64 total = 0;
    QVariantList stockChanged;
    for (const CountedService& service : ReadCountedServices(db)) {
        if (!service.selected)
            continue;
        const Params key{{QStringLiteral("hykh"), member.cardNumber}, {QStringLiteral("fwbh"), service.code}};
        // Read afresh for each row because the loop itself lowers the count. If a service stood on
        // the list twice with 5 uses available, taking 3 for the first leaves 2, and 3 more for
        // the second is refused.
        const RowSet bought = db.QueryRows(
            QStringLiteral("select [可用次数] from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh"), key);
        // A service no longer on the card counts as 0 available, so a positive number of uses is
        // refused.
        const qint64 available = bought.isEmpty() ? 0 : bought.first(QStringLiteral("可用次数")).toLongLong();
        // The list was filled when the window opened; another counter may
        // have spent uses since.
        if (service.uses > available)
            return Outcome::refused(kUsesBeyondLeft, MessageIcon::Warning);
        const ServiceGoods goods = ServiceGoodsOf(db, service.code);
        // Only goods outside the service category have stock to lower. Their numbers are collected
        // for the refresh after the commit.
        if (goods.category != kServiceCategory) {
            stockChanged.append(service.code);
            db.ExecStatement(QStringLiteral("update [商品信息] set [数量]=[数量]-:sl where [商品编号]=:spbh"),
                             {{QStringLiteral("sl"), service.uses}, {QStringLiteral("spbh"), service.code}});
        }
        // Price and amounts are 0 and the discount rate is 1, as no money changes hands. The
        // quantity holds the uses, and DeleteConsumption gives them back from there.
        db.ExecStatement(QStringLiteral("insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],"
                                        "[消费日期],[商品编号],[商品名称],[单价],[数量],[合计金额],[折扣率],[折后金额],"
                                        "[所得积分],[操作员],[标记编号],[所属类别]) values(:xfbh,:hykh,:hyxm,:yhfs,:hydj,"
                                        ":xfrq,:spbh,:spmc,0,:sl,0,1,0,0,:czy,:bjbh,:sslb)"),
                         {{QStringLiteral("xfbh"), number},
                          {QStringLiteral("hykh"), member.cardNumber},
                          {QStringLiteral("hyxm"), member.name},
                          {QStringLiteral("yhfs"), member.schemeName},
                          {QStringLiteral("hydj"), member.levelName},
                          {QStringLiteral("xfrq"), now},
                          {QStringLiteral("spbh"), service.code},
                          {QStringLiteral("spmc"), service.name},
                          {QStringLiteral("sl"), service.uses},
                          {QStringLiteral("czy"), CurrentSession().CurrentOperator},
                          {QStringLiteral("bjbh"), service.lineKey},
                          {QStringLiteral("sslb"), goods.category}});
        Params spent = key;
        // Written as a finished value, which is sound because the count was read in this same
        // transaction and checked to be at least the uses taken.
        spent.insert(QStringLiteral("kycs"), available - service.uses);
        db.ExecStatement(
            QStringLiteral("update [会员计次充值] set [可用次数]=:kycs where [会员卡号]=:hykh and [服务编号]=:fwbh"), spent);
        total += service.uses;
    }
    // The payment text 计次 is what consumption_deletion.cpp compares with to decide whether
    // services get their uses back; both must stay the same. 消费次数 holds the total that a deletion
    // adds to the card again.
    db.ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],"
                                    "[所得积分],[操作员],[消费备注],[收款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数]) "
                                    "values(:xfbh,:hykh,:hyxm,:hykjb,:xfrq,0,0,:czy,:xfbz,'计次','已结帐',0,0,0,:xfcs)"),
                     {{QStringLiteral("xfbh"), number},
                      {QStringLiteral("hykh"), member.cardNumber},
                      {QStringLiteral("hyxm"), member.name},
                      {QStringLiteral("hykjb"), member.levelName},
                      {QStringLiteral("xfrq"), now},
                      {QStringLiteral("czy"), CurrentSession().CurrentOperator},
                      {QStringLiteral("xfbz"), remark.trimmed()},
                      {QStringLiteral("xfcs"), total}});
    // Belongs before the commit, so that the consumption and its commission are stored together or
    // not at all.
    StoreBillCommission(db, number, member.cardNumber, member.name, now.date());
    // Starts from the count read at the beginning of the transaction, not from the member in
    // memory: 10 left with services of 3 and 2 uses gives 5.
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [剩余次数]=:xfcs where [会员卡号]=:hykh"),
                     {{QStringLiteral("xfcs"), *usesLeft - total}, {QStringLiteral("hykh"), member.cardNumber}});
    transaction.Commit();
    // Set only after the commit, so a refused settlement leaves the member in memory unchanged.
    member.usesLeft = *usesLeft - total;
    // The function captures by reference, including the local stockChanged, so it must not be kept
    // beyond this call.
    ReopenAfterCommit([&dm, &member, &stockChanged] {
        dm.ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), member.cardNumber);
        dm.ADODS_spxx.RefreshRows(QStringLiteral("商品编号"), stockChanged);
    });
    return Outcome::done();
}
