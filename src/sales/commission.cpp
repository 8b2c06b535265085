/*
 * Splits the commission of one bill line among employees and stores the split. Begin sets the
 * total and rebuilds the two working tables; AddShare and RemoveShare then move employees between
 * them, keeping shares_ and remaining_ in step with the rows. Confirm writes the split to [临时员工提成]
 * under the line's key, and StoreBillCommission later copies that table into [员工提成] with the
 * consumption's number. The kind of the request decides whether shares are percentages or yuan, in
 * the texts as in the checks.
 */
#include "sales/commission.h"

#include "store/database.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

// Only kind 2 is an amount in yuan; any other value, 0 included, is treated as a percentage.
bool ByPercentage(const CommissionRequest& request)
{
    return request.kind != 2;
}

QString Fixed2(double value)
{
    return Money::fromDouble(value).toFixed2();
}

// The quantity text of the line as a number; a text that is no number
// (never one a line was added with) counts as 0.
double QuantityOf(const QString& text)
{
    return TypedQuantity(text).value_or(0);
}

} // namespace

void LineCommission::Begin(Database& db, const CommissionRequest& request)
{
    request_ = request;
    // A key of 0 means the caller named no line: the highest 编号 is taken instead. With no lines at
    // all max gives null, which reads as 0.
    if (request_.lineKey == 0)
        request_.lineKey = db.QueryRows(QStringLiteral("select max([编号]) as [编号] from [临时消费商品]"))
                               .first(QStringLiteral("编号"))
                               .toLongLong();
    shares_.clear();
    remaining_ = request.totalShare;
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [所有员工]"));
    // Filled in the order of 编号, so that reading by rowid lists the employees in that order.
    db.ExecStatement(QStringLiteral("insert into [所有员工] ([员工姓名]) select [员工姓名] from [员工信息] order by [编号]"));
    db.ExecStatement(QStringLiteral("delete from [临时提成]"));
    transaction.Commit();
}

QStringList LineCommission::availableEmployees(Database& db) const
{
    // A new row gets a rowid above the highest one, so an employee handed back by RemoveShare
    // stands at the end of the list.
    return db.QueryRows(QStringLiteral("select [员工姓名] from [所有员工] order by rowid")).texts(0);
}

QString LineCommission::priceText() const
{
    return request_.basePrice.toFixed2() + QStringLiteral("元");
}

QString LineCommission::shareColumnTitle() const
{
    return ByPercentage(request_) ? QStringLiteral("提成比例(%)") : QStringLiteral("提成金额");
}

QString LineCommission::shareWindowMessage() const
{
    return ByPercentage(request_)
               ? QStringLiteral("该商品已有%1个员工参与提成，提成比例还剩%2%。").arg(shares_.size()).arg(Fixed2(remaining_))
               : QStringLiteral("该商品已有%1个员工参与提成，提成金额还剩%2元。").arg(shares_.size()).arg(Fixed2(remaining_));
}

QString LineCommission::shareLabel() const
{
    return ByPercentage(request_) ? QStringLiteral("本员工提成比例：") : QStringLiteral("本员工提成金额：");
}

QString LineCommission::shareUnit() const
{
    return ByPercentage(request_) ? QStringLiteral("%") : QStringLiteral("元");
}

QString LineCommission::proposedShareText() const
{
    return Fixed2(remaining_);
}

Outcome LineCommission::AddShare(Database& db, const QString& employee, const QString& shareText)
{
    // An empty text becomes a share of 0, which still takes the employee off the available list.
    const QString typed = shareText.trimmed().isEmpty() ? QStringLiteral("0") : shareText.trimmed();
    // A share in yuan is money paid to the employee, in whole cents; a percentage keeps its decimals.
    std::optional<double> share;
    if (ByPercentage(request_))
        share = TypedDecimal(typed);
    else if (const std::optional<Money> cents = TypedCents(typed))
        share = cents->toDouble();
    if (!share)
        return Outcome::refused(NotANumberMessage(typed), MessageIcon::Error, kCommissionShareField);
    // Repeated subtraction of doubles can leave remaining_ a hair below its decimal value, hence
    // the tolerance. With 30 remaining, 30.00005 passes and 30.01 is refused; remaining_ may so
    // end slightly below 0, where canAdd is false.
    if (*share > remaining_ + kCommissionShareTolerance)
        return Outcome::refused(QStringLiteral("员工的提成金额或比例不能超过该商品的剩余提成！"), MessageIcon::Warning,
                                kCommissionShareField);
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("insert into [临时提成] ([员工姓名],[提成金额]) values(:ygxm,:tcje)"),
                     {{QStringLiteral("ygxm"), employee}, {QStringLiteral("tcje"), *share}});
    db.ExecStatement(QStringLiteral("delete from [所有员工] where [员工姓名]=:ygxm"), {{QStringLiteral("ygxm"), employee}});
    transaction.Commit();
    // Changed only after the commit, so an exception on the way leaves the split in memory as it
    // was.
    shares_.append({employee, *share});
    remaining_ -= *share;
    return Outcome::done();
}

void LineCommission::RemoveShare(Database& db, const QString& employee)
{
    const auto found =
        std::find_if(shares_.begin(), shares_.end(), [&](const CommissionShare& s) { return s.employee == employee; });
    if (found == shares_.end())
        return;
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("insert into [所有员工] ([员工姓名]) values(:ygxm)"), {{QStringLiteral("ygxm"), employee}});
    db.ExecStatement(QStringLiteral("delete from [临时提成] where [员工姓名]=:ygxm"), {{QStringLiteral("ygxm"), employee}});
    transaction.Commit();
    // The share is read before the erase, which invalidates found.
    remaining_ += found->share;
    shares_.erase(found);
}

QString LineCommission::Confirm(Database& db) const
{
    QString names;
    Transaction transaction(db);
    // Rows are added without removing earlier ones of the same key, so a second call would store
    // the split twice. Without shares nothing is written and the returned text is empty.
    for (const CommissionShare& share : shares_) {
        db.ExecStatement(QStringLiteral("insert into [临时员工提成] ([员工姓名],[提成比例],[数量],[消费金额],[提成类别],"
                                        "[标记编号]) values(:ygxm,:tcbl,:sl,:xfje,:tclb,:bjbh)"),
                         {{QStringLiteral("ygxm"), share.employee},
                          {QStringLiteral("tcbl"), share.share},
                          {QStringLiteral("sl"), QuantityOf(request_.quantityText)},
                          {QStringLiteral("xfje"), QVariant::fromValue(request_.basePrice)},
                          {QStringLiteral("tclb"), request_.kind},
                          {QStringLiteral("bjbh"), request_.lineKey}});
        names += share.employee + QLatin1Char(';');
    }
    transaction.Commit();
    return names;
}

void StoreBillCommission(Database& db, const QString& consumptionNumber, const QString& cardNumber,
                         const QString& memberName, const QDate& day)
{
    // Takes the rows of every line key and leaves the source table filled, so it must hold this
    // bill's rows only. OpenCountedConsumption empties it before a counted consumption starts.
    db.ExecStatement(
        QStringLiteral("insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],"
                       "[消费金额],[提成类别],[标记编号]) select [员工姓名],[提成比例],:rq,:xfbh,:hykh,:hyxm,[数量],"
                       "[消费金额],[提成类别],[标记编号] from [临时员工提成] order by rowid"),
        {{QStringLiteral("rq"), day},
         {QStringLiteral("xfbh"), consumptionNumber},
         {QStringLiteral("hykh"), cardNumber},
         {QStringLiteral("hyxm"), memberName}});
}
