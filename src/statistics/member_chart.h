#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TglossdeskDMForm;

// 会员情况统计, page "图表显示": every member counted by one of his fields,
// whatever the table page's filters.
enum class MemberChartKind { ByLevel, ByBirthYear, ByScheme, ByWorkUnit };

// The entries of "显示内容：", in the order of MemberChartKind.
QStringList MemberChartEntries();

struct ChartBar {
    QString label;
    int count = 0;
};

// The bars of the chart, from the list ADODS_hyqk (by a member column) or,
// by birth year, ADODS_csrqtj over the scratch table 出生日期统计, which is
// emptied and refilled in one transaction: one row per four-digit year, and
// "未填" for the members without a birth date, ordered by that text.
QList<ChartBar> BuildMemberChart(TglossdeskDMForm& dm, MemberChartKind kind);
