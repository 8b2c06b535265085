#pragma once

#include "reports/report_document.h"
#include "reports/report_values.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The A4 reports of the statistics windows and of the expiry reminder view.

enum class StatisticsLayout {
    ThyqktjreportForm, // 会员情况统计表
    ThyxfhzreportForm, // 会员消费汇总表
    ThyxfmxreportForm, // 会员消费明细表
    ThyxfphreportForm, // 会员消费排行表
    ThygzcxreportForm, // 会员挂帐统计表
    ThycztjreportForm, // 会员充值统计表
    TdhsptjreportForm, // 兑换商品统计表
    TspkcreportForm,   // 商品库存情况表
    TspjthreportForm,  // 商品进退货情况表
    TspxfhzreportForm, // 商品消费汇总表
    TspxfmxreportForm, // 商品消费明细表
    TygtctjreportForm, // 员工提成统计表
    TdqtxreportForm,   // 到期提醒统计
};

const QList<StatisticsLayout>& AllStatisticsLayouts();

// One row of the list being printed, by column name as the list names its
// columns ("会员卡等级", "消费日期", ...). A window may hand over every column
// of its row; the layout takes the ones it prints.
using ReportRecord = QHash<QString, QVariant>;

// The run-time headings. A layout prints only those it has.
struct StatisticsHeadings {
    QString memberType; // "会员类型：" + the type entry, as shown
    QString range;      // the date range text, see DayRangeText
    QDateTime printedAt; // "打印时间："; left unset, the time the report is made
};

// How the layout prints the list's column of that name; nothing when it does not print it.
std::optional<ReportValueKind> StatisticsColumnKind(StatisticsLayout layout, const QString& field);

// The columns the layout totals, in its order, with how each is printed.
QList<std::pair<QString, ReportValueKind>> StatisticsTotalledColumns(StatisticsLayout layout);

// from + " 至 " + to, the dates as their fields show them.
QString DayRangeText(const QString& from, const QString& to);

// The report of exactly the rows given, in their order, with the record count
// and totals over them.
ReportDocument StatisticsReport(StatisticsLayout layout, const StatisticsHeadings& headings,
                                const QList<ReportRecord>& rows);
