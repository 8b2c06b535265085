/*
 * Keeps the goods lines of the open bill in two work tables, 临时消费商品 for the lines and 临时员工提成 for
 * their commissions, while OpenBill carries the running totals. An opener comes first: it runs its
 * checks, fills the bill, and either empties the work tables or loads stored lines into them. The
 * add, change and delete functions then ask LinesOpen, write the row, and bring the totals and the
 * settlement amount in step with it. Since rows and totals are kept separately, an edit to one
 * path must always move both.
 */
#include "sales/bill_lines.h"

#include "members/checkout_member.h"
#include "sales/consumption_number.h"
#include "store/database.h"
#include "store/session.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

const QString kUsable = QStringLiteral("可用");

// A number read by a strict reader of unsigned numbers, with an optional leading "-".
template <typename T>
std::optional<T> WithOptionalMinus(const QString& text, std::optional<T> (*read)(const QString&))
{
    // The minus is taken off before the strict reader sees the text, so " -3 " is read as 3 and
    // given back as -3. With "--3" the reader still meets a minus and the text counts as not a
    // number.
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('-')))
        return read(trimmed);
    const std::optional<T> magnitude = read(trimmed.mid(1));
    return magnitude ? std::optional<T>(-*magnitude) : std::nullopt;
}

// The goods row a line is priced from; nothing when the goods is not on file.
struct GoodsOnFile {
    QString number;
    QString name;
    Money price;
    QString category;
    // The floor that a typed rate is checked against, and an input to the level's own rate. Goods
    // not on file are treated as having 0 here.
    double lowestDiscount = 0;
    // 0 means the goods carries no commission, and CommissionFor then asks for none.
    double commission = 0; // 提成比例/金额
    int commissionKind = 1;
};

// The column and parameter names become part of the SQL text, so callers must pass fixed names
// from the code; only the value is bound. When several goods match, the one with the lowest 编号 is
// taken.
std::optional<GoodsOnFile> GoodsWhere(Database& db, const QString& column, const QString& parameter,
                                      const QString& value)
{
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [商品编号],[商品名称],[预售单价],[所属类别],[最低折扣],[提成比例/金额],[提成类别] "
                       "from [商品信息] where [%1]=:%2 order by [编号]")
            .arg(column, parameter),
        {{parameter, value}});
    if (rows.isEmpty())
        return std::nullopt;
    return GoodsOnFile{TextOf(rows.first(QStringLiteral("商品编号"))),
                       TextOf(rows.first(QStringLiteral("商品名称"))),
                       Money::fromDouble(rows.first(QStringLiteral("预售单价")).toDouble()),
                       TextOf(rows.first(QStringLiteral("所属类别"))),
                       rows.first(QStringLiteral("最低折扣")).toDouble(),
                       rows.first(QStringLiteral("提成比例/金额")).toDouble(),
                       rows.first(QStringLiteral("提成类别")).toInt()};
}

std::optional<GoodsOnFile> GoodsByNumber(Database& db, const QString& number)
{
    return GoodsWhere(db, QStringLiteral("商品编号"), QStringLiteral("spbh"), number);
}

// A quantity that must be given and not 0 (picking and custom-price windows).
Outcome ReadNonZeroQuantity(const QString& text, const QString& emptyMessage, double& quantity)
{
    // Blank and zero share the caller's message, while text that is not a number gets its own. A
    // negative quantity such as "-2" passes. The output is written only on success, so a refusal
    // leaves the caller's value as it was.
    if (text.trimmed().isEmpty())
        return Outcome::refused(emptyMessage, MessageIcon::Error, BillField::quantity);
    const std::optional<double> typed = TypedQuantity(text);
    if (!typed)
        return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, BillField::quantity);
    if (*typed == 0)
        return Outcome::refused(emptyMessage, MessageIcon::Error, BillField::quantity);
    quantity = *typed;
    return Outcome::done();
}

// Replaces whatever settlement amount stood in the bill, so an amount entered by hand does not
// survive adding, re-pricing or deleting a line. It must run after amountTotal has its new value.
void SetSettlementToTotal(OpenBill& bill)
{
    bill.settlementAmountText = bill.amountTotal.toGeneral();
}

// One row on its way into 临时消费商品. The price is the undiscounted unit price even for a custom-price
// line; there the typed price reaches the row only through amounts.
struct NewLine {
    QString number;
    QString name;
    Money price;
    double rate = 1;
    double quantity = 1;
    LineAmounts amounts;
};

// Returns the key of the new row, which identifies the line from then on: commissions are filed
// under it, and changing or deleting a line looks it up. The key is read straight after the insert
// because another insert on the same connection would replace it.
qint64 InsertLine(Database& db, const NewLine& line)
{
    db.ExecStatement(QStringLiteral("insert into [临时消费商品] ([商品编号],[商品名称],[单价],[打折率],[数量],[折后单价],"
                                    "[合计金额]) values(:spbh,:spmc,:dj,:dzl,:sl,:zhdj,:hjje)"),
                     {{QStringLiteral("spbh"), line.number},
                      {QStringLiteral("spmc"), line.name},
                      {QStringLiteral("dj"), QVariant::fromValue(line.price)},
                      {QStringLiteral("dzl"), line.rate},
                      {QStringLiteral("sl"), line.quantity},
                      {QStringLiteral("zhdj"), QVariant::fromValue(line.amounts.discountedPrice)},
                      {QStringLiteral("hjje"), QVariant::fromValue(line.amounts.amount)}});
    return db.LastInsertId();
}

// The commission dialog's request for a new line of goods that carries a commission.
std::optional<CommissionRequest> CommissionFor(const std::optional<GoodsOnFile>& goods, const NewLine& line,
                                               Money basePrice, const QString& quantityText, qint64 key)
{
    // Goods not on file have no commission terms, so their line is added without a request, just
    // like goods whose commission is 0.
    if (!goods || goods->commission == 0)
        return std::nullopt;
    return CommissionRequest{line.number, line.name, goods->commissionKind, goods->commission, basePrice,
                             quantityText, key};
}

// Adds the line and asks for its commission; the totals are the caller's.
void AppendLine(Database& db, const std::optional<GoodsOnFile>& goods, const NewLine& line, Money basePrice,
                const QString& quantityText, LineEntry& entry)
{
    entry = {};
    // The row goes in before the commission request is built because the request carries the row's
    // key. DeleteBillLine later finds the commission rows by that same key in 标记编号.
    entry.lineKey = InsertLine(db, line);
    entry.commission = CommissionFor(goods, line, basePrice, quantityText, entry.lineKey);
}

// Goods not on file still get a rate from the member's level, worked out with no category and a
// floor of 0.
double RateOf(const std::optional<GoodsOnFile>& goods, const OpenBill& bill)
{
    return goods ? LineDiscountRate(goods->category, goods->lowestDiscount, bill.rates)
                 : LineDiscountRate(QString(), 0, bill.rates);
}

// A typed rate and price; a rate below the goods' floor only after the operator's yes.
Outcome ReadPriceEntry(const PriceEntry& typed, Money listPrice, double lowestDiscount, double& rate, Money& price)
{
    const std::optional<double> typedRate = TypedRate(typed.rate);
    if (!typedRate)
        return Outcome::refused(NotANumberMessage(typed.rate), MessageIcon::Error, BillField::rate);
    rate = *typedRate;
    // A blank price is derived from the list price and the rate. A typed price is taken as it
    // stands and is not recomputed from the rate, so the two are stored side by side.
    if (typed.price.trimmed().isEmpty()) {
        price = PriceForRate(listPrice, rate);
    } else {
        const std::optional<Money> typedPrice = TypedAmount(typed.price);
        if (!typedPrice)
            return Outcome::refused(NotANumberMessage(typed.price), MessageIcon::Error, BillField::price);
        price = *typedPrice;
    }
    // The question comes last, so the operator is asked only about entries that could be read. A
    // "no" ends in a refusal without a message; rate and price are already filled by then, and
    // callers must not use them after a refusal.
    if (BelowLowestDiscount(rate, lowestDiscount) && !Prompter::current().ask(LowestDiscountQuestion(lowestDiscount)))
        return Outcome::refused({});
    return Outcome::done();
}

// The parts of an opening that every mode shares.
void PrepareBill(Database& db, const CheckoutMember& member, BillMode mode, OpenBill& bill)
{
    bill.mode = mode;
    bill.cardNumber = member.cardNumber;
    bill.levelName = member.levelName;
    bill.rates = LevelRatesOf(db, member.levelName);
    bill.schemeName = member.schemeName;
    bill.memberName = member.name;
    // A member without a balance counts as having 0. Card payment needs a balance above 0, and the
    // preselected payment follows from that: card when it is possible, otherwise cash.
    bill.cardPaymentEnabled = member.balance.value_or(Money()) > Money();
    bill.payment = bill.cardPaymentEnabled ? PaymentKind::Card : PaymentKind::Cash;
    // A bill being retrieved is already on account, so it cannot be put there a second time.
    bill.onAccountEnabled = mode != BillMode::Retrieval;
    bill.yuanPerPointText = LoadPointsSettings(db).yuanPerPoint.toGeneral();
    // LoadStoredLines adds to these totals, so they must be zeroed before it runs; otherwise the
    // figures of a bill opened earlier would be counted in.
    bill.quantityTotal = 0;
    bill.amountTotal = Money();
    // Starts the tracking that LinesOpen later consults through Kept before each line operation.
    bill.work.Start(db);
}

// A line operation goes on in a new bill whose lines are still in the work tables.
Outcome LinesOpen(Database& db, const OpenBill& bill)
{
    // A bill whose lines are fixed refuses without a message. Line operations call this before
    // they read or write a row, so a refusal here changes neither the tables nor the totals.
    if (!bill.linesEditable())
        return Outcome::refused({});
    return bill.work.Kept(db);
}

// Opens no transaction of its own. Callers hold one, so that lines and commissions disappear
// together.
void EmptyWorkTables(Database& db)
{
    db.ExecStatement(QStringLiteral("delete from [临时员工提成]"));
    db.ExecStatement(QStringLiteral("delete from [临时消费商品]"));
}

// The stored goods lines of a consumption become the open bill's lines.
void LoadStoredLines(Database& db, const QString& consumptionNumber, OpenBill& bill)
{
    // Emptying and copying share one transaction, committed after the last row, so the work tables
    // go from the previous bill's lines to the full copy in a single step.
    Transaction transaction(db);
    EmptyWorkTables(db);
    // Reading by rowid puts the lines into the work table in the order they were stored.
    const RowSet stored =
        db.QueryRows(QStringLiteral("select * from [消费商品] where [消费编号]=:xfbh order by rowid"),
                     {{QStringLiteral("xfbh"), consumptionNumber}});
    for (int row = 0; row < stored.rowCount(); ++row) {
        NewLine line;
        line.number = TextOf(stored.value(row, QStringLiteral("商品编号")));
        line.name = TextOf(stored.value(row, QStringLiteral("商品名称")));
        line.price = Money::fromDouble(stored.value(row, QStringLiteral("单价")).toDouble());
        line.rate = stored.value(row, QStringLiteral("折扣率")).toDouble();
        line.quantity = stored.value(row, QStringLiteral("数量")).toDouble();
        // The discounted unit price is worked out again from price and rate for a quantity of 1,
        // but the line amount is taken from the store. A line of 3 pieces stored with 24.00
        // therefore keeps 24.00, whatever the unit price comes to.
        line.amounts = {PickedLineAmounts(line.price, line.rate, 1).discountedPrice,
                        Money::fromDouble(stored.value(row, QStringLiteral("折后金额")).toDouble())};
        InsertLine(db, line);
        bill.quantityTotal += line.quantity;
        bill.amountTotal += line.amounts.amount;
    }
    transaction.Commit();
}

} // namespace

// Accepts a leading minus, so "-2" is a valid quantity of -2. Zero is accepted too; callers that
// do not want it must check for it themselves, as ReadNonZeroQuantity does.
std::optional<double> TypedQuantity(const QString& text)
{
    return WithOptionalMinus(text, TypedDecimal);
}

QString BillLevelCaption(const OpenBill& bill)
{
    // The rate passes through Money for its formatting only; it is not an amount.
    return QStringLiteral("%1(%2折)").arg(bill.levelName, Money::fromDouble(bill.rates.product).toGeneral());
}

QString BillAmountTotalText(const OpenBill& bill)
{
    // A bill opened, or emptied again, shows "0.00元" as its opening does.
    const Money total = bill.amountTotal;
    return (total == Money() ? total.toFixed2() : total.toGeneral()) + QStringLiteral("元");
}

// All refusals come before the first change, so a refused opening leaves both the work tables and
// the bill as they were. The password is asked for only when the member's row holds one, and only
// after the card has proved usable and on file.
Outcome OpenNewBill(Database& db, const CheckoutMember& member, MemberPasswordCheck& password, OpenBill& bill)
{
    if (!member.chosen())
        return Outcome::refused(QStringLiteral("不能增加消费，请选择会员！"), MessageIcon::Warning);
    if (member.status != kUsable)
        return Outcome::refused(QStringLiteral("该会员卡不可用，不能消费！"), MessageIcon::Warning);
    const RowSet row = db.QueryRows(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), member.cardNumber}});
    // A card without its row (a walk-in row lost from a damaged database)
    // has no balance to start a sale from.
    if (row.isEmpty() || !member.balance)
        return Outcome::refused(QStringLiteral("会员卡号不存在！"), MessageIcon::Warning);
    const QString stored = TextOf(row.first(QStringLiteral("会员密码")));
    if (!stored.isEmpty() && !password.confirmed(member, stored))
        return Outcome::refused(QStringLiteral("密码错误，请重新输入！"), MessageIcon::Warning);

    // The day is read once, so the consumption number and the bill's date agree even if midnight
    // passes during the opening.
    const QDate today = CurrentSession().today();
    Transaction transaction(db);
    EmptyWorkTables(db);
    // The emptying is committed before PrepareBill, so that the tracking started there begins on
    // empty work tables.
    transaction.Commit();
    PrepareBill(db, member, BillMode::New, bill);
    bill.consumptionNumber = NextConsumptionNumber(db, today);
    bill.remark.clear();
    bill.settlementAmountText = Money().toGeneral();
    bill.date = today;
    return Outcome::done();
}

// An empty or unknown number is refused without a message before the bill is touched. After that
// the order matters: PrepareBill zeroes the totals, LoadStoredLines sums the lines into them, and
// the stored header then has the last word on the amount.
Outcome OpenBillForChange(Database& db, const CheckoutMember& member, const QString& consumptionNumber,
                          OpenBill& bill)
{
    return RefusingOutOfRange(QString(), [&] {
        if (consumptionNumber.isEmpty())
            return Outcome::refused({});
        const RowSet row = db.QueryRows(QStringLiteral("select [消费备注],[消费金额],[消费日期] from [会员消费] where "
                                                       "[消费编号]=:xfbh"),
                                        {{QStringLiteral("xfbh"), consumptionNumber}});
        if (row.isEmpty())
            return Outcome::refused({});
        PrepareBill(db, member, BillMode::Change, bill);
        LoadStoredLines(db, consumptionNumber, bill);
        bill.consumptionNumber = consumptionNumber;
        bill.remark = TextOf(row.first(QStringLiteral("消费备注")));
        // The amount stored with the consumption replaces the sum of its lines. The quantity total
        // keeps the sum, as the header row is not asked for one.
        bill.amountTotal = Money::fromDouble(row.first(QStringLiteral("消费金额")).toDouble());
        SetSettlementToTotal(bill);
        bill.date = DateOf(row.first(QStringLiteral("消费日期")));
        return Outcome::done();
    });
}

// Follows the same steps as OpenBillForChange, with the header taken from 挂帐单. The goods lines of
// an on-account bill are looked up in 消费商品 under the on-account number, which also becomes the
// bill's consumption number.
Outcome OpenBillForRetrieval(Database& db, const CheckoutMember& member, const QString& onAccountBill,
                             OpenBill& bill)
{
    return RefusingOutOfRange(QString(), [&] {
        if (onAccountBill.isEmpty())
            return Outcome::refused({});
        const RowSet row = db.QueryRows(QStringLiteral("select [挂帐时间],[挂帐金额],[备注信息] from [挂帐单] where "
                                                       "[挂帐单号]=:gzdh"),
                                        {{QStringLiteral("gzdh"), onAccountBill}});
        if (row.isEmpty())
            return Outcome::refused({});
        PrepareBill(db, member, BillMode::Retrieval, bill);
        LoadStoredLines(db, onAccountBill, bill);
        bill.consumptionNumber = onAccountBill;
        bill.remark = TextOf(row.first(QStringLiteral("备注信息")));
        bill.amountTotal = Money::fromDouble(row.first(QStringLiteral("挂帐金额")).toDouble());
        SetSettlementToTotal(bill);
        bill.date = DateOf(row.first(QStringLiteral("挂帐时间")));
        return Outcome::done();
    });
}

// Uses the same lookup and rate rule as the add functions, so a rate obtained here matches the one
// a list or picker line gets.
double GoodsLineRate(Database& db, const OpenBill& bill, const QString& goodsNumber)
{
    return RateOf(GoodsByNumber(db, goodsNumber), bill);
}

// A blank or unknown barcode is not a refusal: the call succeeds, adds nothing and sets
// showGoodsList so that the caller can offer the list. A known one adds a single piece at the
// member's rate.
Outcome AddLineByBarcode(Database& db, OpenBill& bill, const QString& barcode, LineEntry& entry)
{
    return RefusingOutOfRange(BillField::goods, [&] {
        entry = {};
        if (Outcome o = LinesOpen(db, bill); !o)
            return o;
        const QString code = barcode.trimmed();
        // A blank code skips the query, because it could otherwise match goods stored with an
        // empty barcode.
        const std::optional<GoodsOnFile> goods =
            code.isEmpty() ? std::nullopt : GoodsWhere(db, QStringLiteral("商品条码"), QStringLiteral("sptm"), code);
        if (!goods) {
            entry.showGoodsList = true;
            return Outcome::done();
        }
        NewLine line{goods->number, goods->name, goods->price, RateOf(goods, bill), 1, {}};
        line.amounts = PickedLineAmounts(line.price, line.rate, 1);
        // The new total is formed before the row is inserted. If the sum throws, no row has been
        // written and the bill's totals are unchanged.
        const Money total = bill.amountTotal + line.amounts.amount;
        AppendLine(db, goods, line, goods->price, QStringLiteral("1"), entry);
        bill.quantityTotal += 1;
        bill.amountTotal = total;
        SetSettlementToTotal(bill);
        return Outcome::done();
    });
}

// A blank quantity means 1. Number, name and price come from the chosen row, while the rate and
// the commission terms come from the goods on file.
Outcome AddLineFromList(Database& db, OpenBill& bill, const ChosenGoods& chosen, const QString& quantityText,
                        LineEntry& entry)
{
    return RefusingOutOfRange(BillField::quantity, [&] {
        entry = {};
        if (chosen.number.isEmpty())
            return Outcome::refused({});
        if (Outcome o = LinesOpen(db, bill); !o)
            return o;
        const QString typed = quantityText.trimmed().isEmpty() ? QStringLiteral("1") : quantityText.trimmed();
        const std::optional<double> quantity = TypedQuantity(typed);
        if (!quantity)
            return Outcome::refused(NotANumberMessage(typed), MessageIcon::Error, BillField::quantity);
        const std::optional<GoodsOnFile> goods = GoodsByNumber(db, chosen.number);
        NewLine line{chosen.number, chosen.name, chosen.price, RateOf(goods, bill), *quantity, {}};
        line.amounts = PickedLineAmounts(line.price, line.rate, line.quantity);
        const Money total = bill.amountTotal + line.amounts.amount;
        // The commission is based on the price on file, and on the chosen price only when the
        // goods is not on file. The line itself keeps the chosen price in both cases.
        AppendLine(db, goods, line, goods ? goods->price : chosen.price, typed, entry);
        bill.quantityTotal += line.quantity;
        bill.amountTotal = total;
        SetSettlementToTotal(bill);
        return Outcome::done();
    });
}

// Unlike the goods list, the picker demands a quantity: blank and zero are refused instead of
// blank becoming 1.
Outcome AddLineFromPicker(Database& db, OpenBill& bill, const ChosenGoods& chosen, const QString& quantityText,
                          LineEntry& entry)
{
    return RefusingOutOfRange(BillField::quantity, [&] {
        entry = {};
        if (chosen.number.isEmpty())
            return Outcome::refused({});
        if (Outcome o = LinesOpen(db, bill); !o)
            return o;
        double quantity = 0;
        if (Outcome o = ReadNonZeroQuantity(quantityText, QStringLiteral("消费数目不能为空或零！"), quantity); !o)
            return o;
        const std::optional<GoodsOnFile> goods = GoodsByNumber(db, chosen.number);
        NewLine line{chosen.number, chosen.name, chosen.price, RateOf(goods, bill), quantity, {}};
        line.amounts = PickedLineAmounts(line.price, line.rate, line.quantity);
        // The total comes from PickerTotalAfter, given price, rate and quantity, and not from
        // adding the line's amount as the barcode and list paths do. A change to how totals are
        // formed has to consider both ways.
        const Money total = PickerTotalAfter(bill.amountTotal, line.price, line.rate, line.quantity);
        AppendLine(db, goods, line, goods ? goods->price : chosen.price, quantityText.trimmed(), entry);
        bill.quantityTotal = PickerQuantityTotalAfter(bill.quantityTotal, quantity);
        bill.amountTotal = total;
        SetSettlementToTotal(bill);
        return Outcome::done();
    });
}

// The quantity is checked before the price entry, so the question about the lowest discount is
// never put for a line that would be refused over its quantity.
Outcome AddLineCustomPrice(Database& db, OpenBill& bill, const ChosenGoods& chosen, const PriceEntry& typed,
                           LineEntry& entry)
{
    return RefusingOutOfRange(BillField::price, [&] {
        entry = {};
        if (chosen.number.isEmpty())
            return Outcome::refused({});
        if (Outcome o = LinesOpen(db, bill); !o)
            return o;
        double quantity = 0;
        if (Outcome o = ReadNonZeroQuantity(typed.quantity, QStringLiteral("消费数量不能为空或零！"), quantity); !o)
            return o;
        const std::optional<GoodsOnFile> goods = GoodsByNumber(db, chosen.number);
        double rate = 1;
        Money price;
        if (Outcome o = ReadPriceEntry(typed, chosen.price, goods ? goods->lowestDiscount : 0, rate, price); !o)
            return o;
        NewLine line{chosen.number, chosen.name, chosen.price, rate, quantity, CustomPriceLineAmounts(price, quantity)};
        // The rate passed is 1 because the price is already the final one. With a typed price of
        // 8.00, a rate of 0.8 and 2 pieces, passing 0.8 here would take the discount a second
        // time.
        const Money total = PickerTotalAfter(bill.amountTotal, price, 1, quantity);
        // For a custom price the commission is based on the chosen list price, not on the price
        // typed.
        AppendLine(db, goods, line, chosen.price, typed.quantity.trimmed(), entry);
        bill.quantityTotal = PickerQuantityTotalAfter(bill.quantityTotal, quantity);
        bill.amountTotal = total;
        SetSettlementToTotal(bill);
        return Outcome::done();
    });
}

// Re-prices a line in place. The quantity comes from the stored row, so typed.quantity plays no
// part and the bill's quantity total stays as it is. A line that no longer exists is refused
// without a message.
Outcome ChangeLinePrice(Database& db, OpenBill& bill, qint64 lineKey, const PriceEntry& typed)
{
    return RefusingOutOfRange(BillField::price, [&] {
        if (Outcome o = LinesOpen(db, bill); !o)
            return o;
        const RowSet line = db.QueryRows(QStringLiteral("select [商品编号],[单价],[数量],[合计金额] from [临时消费商品] "
                                                        "where [编号]=:bh"),
                                         {{QStringLiteral("bh"), lineKey}});
        if (line.isEmpty())
            return Outcome::refused({});
        const std::optional<GoodsOnFile> goods = GoodsByNumber(db, TextOf(line.first(QStringLiteral("商品编号"))));
        const Money listPrice = Money::fromDouble(line.first(QStringLiteral("单价")).toDouble());
        const double quantity = line.first(QStringLiteral("数量")).toDouble();
        const Money oldAmount = Money::fromDouble(line.first(QStringLiteral("合计金额")).toDouble());
        double rate = 1;
        Money price;
        if (Outcome o = ReadPriceEntry(typed, listPrice, goods ? goods->lowestDiscount : 0, rate, price); !o)
            return o;
        const LineAmounts amounts = ChangedPriceLineAmounts(price, quantity);
        // The line's old amount is swapped for the new one: with a total of 50.00, a line going
        // from 20.00 to 15.00 gives 45.00. The old amount therefore has to be read before the
        // update overwrites it.
        const Money total = bill.amountTotal - oldAmount + amounts.amount;
        db.ExecUpdateOne(QStringLiteral("update [临时消费商品] set [打折率]=:dzl,[折后单价]=:zhdj,[合计金额]=:hjje "
                                        "where [编号]=:bh"),
                         {{QStringLiteral("dzl"), rate},
                          {QStringLiteral("zhdj"), QVariant::fromValue(amounts.discountedPrice)},
                          {QStringLiteral("hjje"), QVariant::fromValue(amounts.amount)},
                          {QStringLiteral("bh"), lineKey}});
        // The bill follows only after the update, so a failed statement leaves its totals matching
        // the unchanged row.
        bill.amountTotal = total;
        SetSettlementToTotal(bill);
        return Outcome::done();
    });
}

// The line is looked up before the operator is asked, so no question appears for a line that is
// gone. Its quantity and amount are taken from that row, because they cannot be read once it is
// deleted.
Outcome DeleteBillLine(Database& db, OpenBill& bill, qint64 lineKey, LineDeletion deletion)
{
    if (Outcome o = LinesOpen(db, bill); !o)
        return o;
    const RowSet line = db.QueryRows(QStringLiteral("select [数量],[合计金额] from [临时消费商品] where [编号]=:bh"),
                                     {{QStringLiteral("bh"), lineKey}});
    if (line.isEmpty())
        return Outcome::refused({});
    if (deletion == LineDeletion::Ask && !Prompter::current().ask(QStringLiteral("是否要删除该商品？"), QStringLiteral("删除")))
        return Outcome::refused({});
    const Money amount = Money::fromDouble(line.first(QStringLiteral("合计金额")).toDouble());
    const Money total = bill.amountTotal - amount;
    // The line and its commissions go in one transaction, so a commission is not left pointing to
    // a deleted line.
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [临时员工提成] where [标记编号]=:bjbh"), {{QStringLiteral("bjbh"), lineKey}});
    db.ExecStatement(QStringLiteral("delete from [临时消费商品] where [编号]=:bh"), {{QStringLiteral("bh"), lineKey}});
    transaction.Commit();
    // The totals are reduced only after the commit: from 45.00, deleting a line of 15.00 leaves
    // 30.00, which also becomes the settlement amount.
    bill.quantityTotal -= line.first(QStringLiteral("数量")).toDouble();
    bill.amountTotal = total;
    SetSettlementToTotal(bill);
    return Outcome::done();
}
