/*
 * Works out commission from the stored rows of a day range and leaves the results in two scratch
 * tables that two lists show. A query first reads the range, then closes the lists concerned,
 * refills the tables in one transaction and opens the lists after the commit. The summary run adds
 * the rows up per employee and also fills the detail for the first matching one; the detail run
 * refills the detail alone. Both take their figures from CommissionOfLine and differ in rounding:
 * the summary rounds a running total, the detail rounds line by line.
 */
#include "statistics/commission_statistics.h"

#include "statistics/statistics_lists.h"
#include "store/data_module.h"
#include "store/text_match.h"

#include <QHash>

namespace {

const QString kEmployee = QStringLiteral("员工姓名");

// The rows must carry these four columns. 提成比例 holds a percentage or an amount per unit, depending
// on 提成类别.
CommissionFigures CommissionOfRow(const RowSet& rows, int row)
{
    return CommissionOfLine(rows.value(row, QStringLiteral("消费金额")).toDouble(),
                            rows.value(row, QStringLiteral("数量")).toDouble(),
                            rows.value(row, QStringLiteral("提成比例")).toDouble(),
                            rows.value(row, QStringLiteral("提成类别")).toInt());
}

// Any kind other than 1 counts as by amount, including the 0 that an empty column converts to.
bool ByRatio(int kind)
{
    return kind == 1;
}

struct EmployeeTotal {
    QString employee;
    Money service;    // never rounded
    Money commission; // rounded to cents after each addition
};

// The rows are added in stored order: each employee's commission is rounded
// after each addition, so another order can give another cent.
QList<EmployeeTotal> TotalsByEmployee(Database& db, const DayRange& range)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [员工姓名],[提成比例],[数量],[消费金额],[提成类别] from "
                                                    "[员工提成] where [日期]>=:time1 and [日期]<=:time2 order by [rowid]"),
                                     range.params());
    QList<EmployeeTotal> totals;
    // Maps an employee to an index in totals, which stays valid when the list grows. The totals
    // come out in the order in which the employees first appear.
    QHash<QString, qsizetype> place;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString employee = rows.value(row, kEmployee).toString();
        const CommissionFigures line = CommissionOfRow(rows, row);
        const auto found = place.constFind(employee);
        if (found == place.constEnd()) {
            place.insert(employee, totals.size());
            totals.append({employee, line.service, RoundToCents(line.commission)});
            continue;
        }
        EmployeeTotal& total = totals[*found];
        total.service += line.service;
        // Three lines of 0.004 give 0.00 here, because each addition is rounded back to 0.00;
        // rounding their sum 0.012 once would give 0.01.
        total.commission = RoundToCents(total.commission + line.commission);
    }
    return totals;
}

// Empties the detail table and fills it with the employee's lines (none
// without an employee), inside the caller's transaction.
void FillCommissionDetail(Database& db, const QString& employee, const DayRange& range)
{
    Params params = range.params();
    // An empty name is replaced by the key meant to match nothing, so the table is still emptied
    // below but gets no lines.
    params.insert(QStringLiteral("ygxm"), employee.isEmpty() ? kNoMatchKey : employee);
    db.ExecStatement(QStringLiteral("delete from [员工提成明细]"));
    const RowSet rows = db.QueryRows(
        QStringLiteral("select * from [员工提成] where [员工姓名]=:ygxm and [日期]>=:time1 and [日期]<=:time2 order by [rowid]"),
        params);
    for (int row = 0; row < rows.rowCount(); ++row) {
        // The goods name is looked up for each line by its 标记编号. The first match is taken, and
        // without a match the line is still written, with an empty name.
        const RowSet goods = db.QueryRows(QStringLiteral("select [商品名称] from [消费商品] where [标记编号]=:bjbh"),
                                          {{QStringLiteral("bjbh"), rows.value(row, QStringLiteral("标记编号"))}});
        const CommissionFigures line = CommissionOfRow(rows, row);
        const bool byRatio = ByRatio(rows.value(row, QStringLiteral("提成类别")).toInt());
        // Service and commission are rounded only here, on their way into the table. For a line by
        // amount the figure is money and not a percentage, so the ratio column gets 0.
        db.ExecStatement(
            QStringLiteral("insert into [员工提成明细] ([日期],[会员卡号],[会员姓名],[消费项目],[提成类型],[消费总额],"
                           "[提成比例],[提成金额]) values(:rq,:hykh,:hyxm,:xfxm,:tclx,:xfze,:tcbl,:tcje)"),
            {{QStringLiteral("rq"), rows.value(row, QStringLiteral("日期"))},
             {QStringLiteral("hykh"), rows.value(row, QStringLiteral("会员卡号"))},
             {QStringLiteral("hyxm"), rows.value(row, QStringLiteral("会员姓名"))},
             {QStringLiteral("xfxm"), goods.isEmpty() ? QString() : goods.first(QStringLiteral("商品名称")).toString()},
             {QStringLiteral("tclx"), byRatio ? QStringLiteral("按比例提成") : QStringLiteral("按金额提成")},
             {QStringLiteral("xfze"), QVariant::fromValue(RoundToCents(line.service))},
             {QStringLiteral("tcbl"), byRatio ? rows.value(row, QStringLiteral("提成比例")).toDouble() : 0.0},
             {QStringLiteral("tcje"), QVariant::fromValue(RoundToCents(line.commission))}});
    }
}

} // namespace

// With unit amount 50, quantity 2 and figure 10 the service is 100. Kind 1 gives a commission of
// 100 × 10 / 100 = 10, any other kind 10 × 2 = 20.
CommissionFigures CommissionOfLine(double unitAmount, double quantity, double figure, int kind)
{
    const Money service = Money::fromDouble(unitAmount).times(quantity);
    if (ByRatio(kind))
        return {service, service.times(figure / 100)};
    return {service, Money::fromDouble(figure).times(quantity)};
}

void ClearCommissionStatistics(TglossdeskDMForm& dm)
{
    Database& db = dm.mainADOC;
    CloseStatisticsLists({&dm.ADODS_ygtchz, &dm.ADODS_ygtcmx});
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("delete from [员工提成汇总]"));
    db.ExecStatement(QStringLiteral("delete from [员工提成明细]"));
    transaction.Commit();
    dm.ADODS_ygtchz.Open();
    dm.ADODS_ygtcmx.Open();
}

Outcome ComputeCommissionSummary(TglossdeskDMForm& dm, const QString& fromText, const QString& toText,
                                 const QString& employeeName)
{
    DayRange range;
    // A refused range returns before a list is closed or a table touched, so the previous result
    // stays on show.
    if (Outcome read = ReadDayRange(fromText, toText, range); !read)
        return read;
    Database& db = dm.mainADOC;
    View& summary = dm.ADODS_ygtchz;
    CloseStatisticsLists({&summary, &dm.ADODS_ygtcmx});
    // The summary and the detail of its first employee shown land together.
    Transaction transaction(db);
    // The table receives every employee of the range; the typed name only narrows the list
    // afterwards and picks whose detail is filled.
    db.ExecStatement(QStringLiteral("delete from [员工提成汇总]"));
    const LiteralMatcher shown(employeeName.trimmed());
    QString first;
    for (const EmployeeTotal& total : TotalsByEmployee(db, range)) {
        db.ExecStatement(
            QStringLiteral("insert into [员工提成汇总] ([员工姓名],[服务总额],[提成金额]) values(:ygxm,:fwze,:tcje)"),
            {{QStringLiteral("ygxm"), total.employee},
             {QStringLiteral("fwze"), QVariant::fromValue(total.service)},
             {QStringLiteral("tcje"), QVariant::fromValue(total.commission)}});
        // This test has to agree with the TextFilter below, or the detail would belong to an
        // employee the list does not show. An employee with an empty name leaves first empty, so
        // the search goes on to the next match.
        if (first.isEmpty() && (employeeName.trimmed().isEmpty() || shown.matches(QStringView(total.employee))))
            first = total.employee;
    }
    // If no employee matched, first is empty and the detail table ends up empty as well.
    FillCommissionDetail(db, first, range);
    transaction.Commit();
    summary.Open();
    NarrowStatisticsList(summary, {TextFilter({kEmployee}, employeeName)});
    dm.ADODS_ygtcmx.Open();
    return Outcome::done();
}

Outcome ComputeCommissionDetail(TglossdeskDMForm& dm, const QString& employee, const QString& fromText,
                                const QString& toText)
{
    DayRange range;
    if (Outcome read = ReadDayRange(fromText, toText, range); !read)
        return read;
    Database& db = dm.mainADOC;
    View& detail = dm.ADODS_ygtcmx;
    // Only the detail list is closed; the summary stays open, so its current row is not disturbed.
    detail.Close();
    Transaction transaction(db);
    FillCommissionDetail(db, employee, range);
    transaction.Commit();
    detail.Open();
    return Outcome::done();
}
