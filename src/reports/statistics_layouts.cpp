/*
 * Lays out the statistics reports from a table of specifications. A layout value picks its entry,
 * which gives the titles, heading lines, columns and closing total; the records are then read by
 * field name and formatted by each column's kind. The summary is computed from the same raw
 * records, not from the formatted cells. The queries for a column's kind and for the totalled
 * columns read the same table, so a change to an entry reaches them and the printed report
 * together.
 */
#include "reports/statistics_layouts.h"

#include "reports/report_values.h"

#include <algorithm>

namespace {

using Kind = ReportValueKind;

// One column of a layout. The order of the members matters, as the table fills them by position:
// an entry that gives a header must also write out summed before it.
struct ColumnSpec {
    // The key under which the value is looked up in a record, and the column title unless header
    // is given. It must match the record's field name exactly.
    const char* field;
    Kind kind;
    double widthMm;
    bool summed = false;
    const char* header = nullptr; // printed over the column where it differs from the field
};

// What follows a heading's label: the member type or range handed in by the caller, or the time of
// printing.
enum class Heading { MemberType, Range, PrintedAt };

struct HeadingSpec {
    Heading heading;
    const char* label;
};

// A layout closes with a totals row under its summed columns, or, where it
// names its one total ("金额合计："), with that label and the sum on a line.
struct LayoutSpec {
    StatisticsLayout layout;
    const char* name;
    const char* caption;
    const char* title;
    QList<HeadingSpec> headings;
    QList<ColumnSpec> columns;
    // Where this is set, at least one column must be summed, and only the first summed one is
    // printed.
    const char* totalLabel = nullptr;
};

// Makes the summed flag readable in the table, where a bare true would say little.
constexpr bool kSum = true;

const HeadingSpec kMemberType{Heading::MemberType, "会员类型："};
const HeadingSpec kConsumptionDates{Heading::Range, "消费日期："};
const HeadingSpec kCountingTime{Heading::Range, "统计时间："};

// Built once at the first call and kept until the program ends, so references to its entries stay
// valid.
const QList<LayoutSpec>& Catalogue()
{
    // The column widths of an entry must fit the default paper, 210 mm less 10 mm on either side,
    // which is 190 mm. Several entries use all of it, such as the ThygzcxreportForm one: 24 + 31 +
    // 20 + 20 + 20 + 26 + 49 = 190. Widening a column there means narrowing another.
    static const QList<LayoutSpec> catalogue{
        {StatisticsLayout::ThyqktjreportForm, "ThyqktjreportForm", "会员情况统计报表", "会员情况统计表", {},
         {{"会员卡号", Kind::Text, 18},
          {"加入日期", Kind::Date, 20},
          {"会员姓名", Kind::Text, 18},
          {"车牌号码", Kind::Text, 18},
          {"会员卡等级", Kind::Text, 16, false, "会员等级"},
          {"卡内余额", Kind::Money, 19},
          {"累计消费", Kind::Money, 19},
          {"会员积分", Kind::Integer, 15},
          {"剩余次数", Kind::Integer, 15},
          {"联系电话", Kind::Text, 28}}},
        {StatisticsLayout::ThyxfhzreportForm, "ThyxfhzreportForm", "会员消费汇总表", "会员消费汇总表",
         {kMemberType, kConsumptionDates},
         {{"会员卡号", Kind::Text, 18},
          {"会员姓名", Kind::Text, 18},
          {"会员卡等级", Kind::Text, 16, false, "会员等级"},
          {"消费日期", Kind::DateTime, 31, false, "消费时间"},
          {"消费金额", Kind::Money, 18, kSum},
          {"消费次数", Kind::Integer, 15, kSum},
          {"所得积分", Kind::Integer, 15, kSum},
          {"储值卡", Kind::Money, 18, kSum},
          {"现金", Kind::Money, 18, kSum},
          {"信用卡", Kind::Money, 18, kSum}}},
        {StatisticsLayout::ThyxfmxreportForm, "ThyxfmxreportForm", "会员消费明细表", "会员消费明细表",
         {kMemberType, kConsumptionDates},
         {{"会员卡号", Kind::Text, 18},
          {"会员姓名", Kind::Text, 18},
          {"消费日期", Kind::DateTime, 31},
          {"商品编号", Kind::Text, 17},
          {"商品名称", Kind::Text, 34},
          {"单价", Kind::Money, 18},
          {"数量", Kind::Decimal, 14, kSum},
          {"折扣率", Kind::Decimal, 14},
          {"折后金额", Kind::Money, 20, kSum}}},
        {StatisticsLayout::ThyxfphreportForm, "ThyxfphreportForm", "会员消费排行表", "会员消费排行表",
         {kMemberType, kConsumptionDates},
         {{"会员卡号", Kind::Text, 22},
          {"会员姓名", Kind::Text, 22},
          {"加入日期", Kind::Date, 22},
          {"优惠方式", Kind::Text, 26},
          {"会员卡等级", Kind::Text, 24},
          {"会员积分", Kind::Integer, 20},
          {"消费次数", Kind::Integer, 20, kSum},
          {"消费总额", Kind::Money, 26, kSum}}},
        {StatisticsLayout::ThygzcxreportForm, "ThygzcxreportForm", "会员挂帐查询", "会员挂帐统计表",
         {kConsumptionDates},
         {{"挂帐单号", Kind::Text, 24},
          {"挂帐时间", Kind::DateTime, 31},
          {"挂帐金额", Kind::Money, 20, kSum},
          {"会员卡号", Kind::Text, 20},
          {"会员姓名", Kind::Text, 20},
          {"联系电话", Kind::Text, 26},
          {"联系地址", Kind::Text, 49}},
         "金额合计："},
        {StatisticsLayout::ThycztjreportForm, "ThycztjreportForm", "会员充值统计表", "会员充值统计表",
         {{Heading::Range, "充值时间："}},
         {{"会员卡号", Kind::Text, 24},
          {"会员姓名", Kind::Text, 26},
          {"会员卡等级", Kind::Text, 24, false, "会员等级"},
          {"交费日期", Kind::DateTime, 34},
          {"交费金额", Kind::Money, 26, kSum},
          {"优惠金额", Kind::Money, 26, kSum},
          {"操作员", Kind::Text, 26}}},
        {StatisticsLayout::TdhsptjreportForm, "TdhsptjreportForm", "兑换商品统计表", "兑换商品统计表",
         {{Heading::Range, "兑换时间："}},
         {{"会员卡号", Kind::Text, 24},
          {"会员姓名", Kind::Text, 26},
          {"兑换日期", Kind::Date, 24},
          {"商品编号", Kind::Text, 24},
          {"商品名称", Kind::Text, 44},
          {"兑换数量", Kind::Integer, 22, kSum},
          {"兑换分数", Kind::Integer, 22}},
         "数量合计："},
        {StatisticsLayout::TspkcreportForm, "TspkcreportForm", "商品库存情况表", "商品库存情况表", {},
         {{"商品编号", Kind::Text, 20},
          {"商品名称", Kind::Text, 40},
          {"预售单价", Kind::Money, 20},
          {"进货单价", Kind::Money, 20},
          {"数量", Kind::Decimal, 18, kSum},
          {"库存总价", Kind::Money, 24, kSum},
          {"最低折扣", Kind::Decimal, 20},
          {"所属类别", Kind::Text, 26}}},
        {StatisticsLayout::TspjthreportForm, "TspjthreportForm", "商品进退货情况表", "商品进退货情况表",
         {kCountingTime},
         {{"商品编号", Kind::Text, 20},
          {"商品名称", Kind::Text, 40},
          {"进价", Kind::Money, 20},
          {"售价", Kind::Money, 20},
          {"进货数量", Kind::Decimal, 20, kSum},
          {"进货总价", Kind::Money, 24, kSum},
          {"所属类别", Kind::Text, 24},
          {"操作员", Kind::Text, 22}}},
        {StatisticsLayout::TspxfhzreportForm, "TspxfhzreportForm", "商品消费汇总表", "商品消费汇总表",
         {kCountingTime},
         {{"商品编号", Kind::Text, 30},
          {"商品名称", Kind::Text, 60},
          {"所属类别", Kind::Text, 36},
          {"消费数量", Kind::Decimal, 30, kSum},
          {"合计金额", Kind::Money, 34, kSum}}},
        {StatisticsLayout::TspxfmxreportForm, "TspxfmxreportForm", "商品消费明细表", "商品消费明细表",
         {kCountingTime},
         {{"消费日期", Kind::DateTime, 31},
          {"商品编号", Kind::Text, 20},
          {"商品名称", Kind::Text, 40},
          {"单价", Kind::Money, 18},
          {"数量", Kind::Decimal, 16, kSum},
          {"折扣率", Kind::Decimal, 16},
          {"折后金额", Kind::Money, 24, kSum},
          {"操作员", Kind::Text, 22}}},
        {StatisticsLayout::TygtctjreportForm, "TygtctjreportForm", "员工提成统计表", "员工提成统计表",
         {kCountingTime},
         {{"员工姓名", Kind::Text, 60},
          {"服务总额", Kind::Money, 50, kSum},
          {"提成金额", Kind::Money, 50, kSum}}},
        {StatisticsLayout::TdqtxreportForm, "TdqtxreportForm", "到期提醒统计", "到期提醒统计",
         {{Heading::PrintedAt, "打印时间："}},
         {{"会员卡号", Kind::Text, 20},
          {"会员姓名", Kind::Text, 20},
          {"提醒名称", Kind::Text, 26},
          {"提醒时间", Kind::Date, 22},
          {"联系电话", Kind::Text, 26},
          {"联系地址", Kind::Text, 40},
          {"提醒备注", Kind::Text, 36}}},
    };
    return catalogue;
}

// Finds the entry by a plain search through the table, so the order of the entries does not matter
// here.
const LayoutSpec& SpecOf(StatisticsLayout layout)
{
    for (const auto& entry : Catalogue())
        if (entry.layout == layout)
            return entry;
    // Reaching this point is undefined behaviour, so a new StatisticsLayout value needs its table
    // entry before it is used.
    Q_UNREACHABLE();
}

const ReportTextStyle kTitleStyle{16, true};
const ReportTextStyle kTableTextStyle{8, false};
const ReportTextStyle kTableBoldStyle{8, true};

// Joins the label with its value; an empty member type or range leaves the label standing alone.
QString HeadingText(const HeadingSpec& entry, const StatisticsHeadings& headings)
{
    const QString label = QString::fromUtf8(entry.label);
    switch (entry.heading) {
    case Heading::MemberType:
        return label + headings.memberType;
    case Heading::Range:
        return label + headings.range;
    case Heading::PrintedAt: {
        // A caller may fix the time of printing; an invalid one, as in a default QDateTime, means
        // now.
        const QDateTime printedAt = headings.printedAt.isValid() ? headings.printedAt : QDateTime::currentDateTime();
        return label + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    }
    return label;
}

// Numbers go to the right so that their digits line up, dates are centred and texts stay left. The
// switch names each kind and has no default, which lets a compiler warn when a new kind is not
// handled.
ReportAlign AlignOf(Kind kind)
{
    switch (kind) {
    case Kind::Money:
    case Kind::Decimal:
    case Kind::Integer:
        return ReportAlign::Right;
    case Kind::Date:
    case Kind::DateTime:
        return ReportAlign::Center;
    case Kind::Text:
        break;
    }
    return ReportAlign::Left;
}

// Takes one field from all records in their order, as raw values for the total.
QList<QVariant> ColumnValues(const QList<ReportRecord>& rows, const QString& field)
{
    QList<QVariant> values;
    values.reserve(rows.size());
    for (const auto& row : rows)
        values << row.value(field);
    return values;
}

// Closes the report in one of three ways: a labelled total on its own line, a totals row under the
// columns, or, with nothing summed, no total. The record count follows in each case.
QList<ReportBandItem> Summary(const LayoutSpec& entry, const QList<ReportRecord>& rows)
{
    QList<ReportBandItem> summary;
    // Holds one text per column, empty where nothing is summed, so that an index into the columns
    // is also an index into the totals.
    QStringList totals;
    for (const auto& column : entry.columns)
        totals << (column.summed ? TotalReportValues(ColumnValues(rows, QString::fromUtf8(column.field)), column.kind)
                                 : QString());
    const ReportTextStyle lineStyle{9, false};
    if (entry.totalLabel) {
        // For TdhsptjreportForm the first summed column is at index 5, so the sum of 兑换数量 follows
        // the label. Without a summed column the index would lie past the end of totals.
        const auto summed = std::find_if(entry.columns.begin(), entry.columns.end(),
                                         [](const ColumnSpec& column) { return column.summed; });
        summary << ReportBandItem::line(QString::fromUtf8(entry.totalLabel) + totals.at(summed - entry.columns.begin()),
                                        ReportAlign::Left, lineStyle);
    } else if (std::any_of(entry.columns.begin(), entry.columns.end(),
                           [](const ColumnSpec& column) { return column.summed; })) {
        // The label takes the first column's cell, so a layout's first column must not be a summed
        // one: its total would be overwritten.
        totals[0] = QStringLiteral("合计：");
        summary << ReportBandItem::underColumns(totals, kTableBoldStyle);
    }
    // Counts the records handed in, so an empty report closes with 0.
    summary << ReportBandItem::line(QStringLiteral("记录数：") + QString::number(rows.size()), ReportAlign::Left,
                                    lineStyle);
    return summary;
}

} // namespace

// Derived from the table, so the list follows its order and a new entry appears here by itself.
const QList<StatisticsLayout>& AllStatisticsLayouts()
{
    // The lambda runs once, at the first call; later calls return the same list.
    static const QList<StatisticsLayout> layouts = [] {
        QList<StatisticsLayout> all;
        for (const auto& entry : Catalogue())
            all << entry.layout;
        return all;
    }();
    return layouts;
}

// Compares with the field name, not the printed header: for ThyqktjreportForm "会员卡等级" gives Text,
// while its header "会员等级" gives nothing.
std::optional<ReportValueKind> StatisticsColumnKind(StatisticsLayout layout, const QString& field)
{
    for (const auto& column : SpecOf(layout).columns)
        if (QString::fromUtf8(column.field) == field)
            return column.kind;
    return std::nullopt;
}

// Gives the summed columns in table order with the kind to total them by. For a layout with a
// total label these can in principle be more than the one sum it prints.
QList<std::pair<QString, ReportValueKind>> StatisticsTotalledColumns(StatisticsLayout layout)
{
    QList<std::pair<QString, ReportValueKind>> totalled;
    for (const auto& column : SpecOf(layout).columns)
        if (column.summed)
            totalled.append({QString::fromUtf8(column.field), column.kind});
    return totalled;
}

// Joins the two texts as they come, without checking their order or form: "2024-01-01" and
// "2024-01-31" give "2024-01-01 至 2024-01-31".
QString DayRangeText(const QString& from, const QString& to)
{
    return from + QStringLiteral(" 至 ") + to;
}

ReportDocument StatisticsReport(StatisticsLayout layout, const StatisticsHeadings& headings,
                                const QList<ReportRecord>& rows)
{
    const LayoutSpec& entry = SpecOf(layout);
    // Paper, margins, font family and copies keep the defaults of ReportDocument, which the widths
    // in the table rely on.
    ReportDocument doc;
    doc.name = QString::fromUtf8(entry.name);
    doc.caption = QString::fromUtf8(entry.caption);
    doc.bodyStyle = kTableTextStyle;
    doc.headerStyle = kTableBoldStyle;
    doc.tableRules = true;
    doc.title << ReportBandItem::line(QString::fromUtf8(entry.title), ReportAlign::Center, kTitleStyle);
    // These lines follow the title in the order of the entry, left-aligned in the default 9 point
    // style.
    for (const auto& heading : entry.headings)
        doc.title << ReportBandItem::line(HeadingText(heading, headings));

    // Only the printed title may come from header; the values are still looked up by field.
    for (const auto& column : entry.columns)
        doc.columns << ReportColumn{QString::fromUtf8(column.header ? column.header : column.field), column.widthMm,
                                    AlignOf(column.kind)};
    // The names are decoded once here instead of again for each cell of each record.
    QStringList fields;
    for (const auto& column : entry.columns)
        fields << QString::fromUtf8(column.field);
    doc.rows.reserve(rows.size());
    for (const auto& row : rows) {
        QStringList cells;
        cells.reserve(fields.size());
        // fields and entry.columns run in parallel, so the same index gives a cell's name and its
        // kind. The cells come out in column order, whatever other fields the record has.
        for (qsizetype i = 0; i < fields.size(); ++i)
            cells << FormatReportValue(row.value(fields.at(i)), entry.columns.at(i).kind);
        doc.rows << cells;
    }
    // Gets the records and not doc.rows, so amounts are added before they are rounded for print:
    // two of 0.005 add up to 0.01.
    doc.summary = Summary(entry, rows);
    return doc;
}
