#pragma once

#include "goods/goods_catalogue.h"
#include "statistics/statistics_lists.h"

#include <QDate>

class TglossdeskDMForm;

// The filters of each statistics page, in the order the page applies them,
// and the entries of its combo boxes. A combo box's value is its entry, or
// empty on its first, "all" entry (ChosenEntry).

inline const QString kAllTypes = QStringLiteral("所有类型");
inline const QString kAllOperators = QStringLiteral("所有操作员");
inline const QString kAllStates = QStringLiteral("所有状态");
inline const QString kAllNames = QStringLiteral("所有名称");

// Every card level, every operator, every discount scheme, every goods
// category, in stored order, after the given "all" entry.
QStringList CardLevelEntries(Database& db, const QString& allEntry);
QStringList OperatorEntries(Database& db);
QStringList SchemeEntries(Database& db);
QStringList GoodsCategoryEntries(Database& db);
// "所有状态", "已结帐", "挂单".
QStringList SettlementStateEntries();

// 会员消费统计
QList<ListFilter> ConsumptionSummaryFilters(const QString& level, const QString& operatorName, const QString& state,
                                            const QString& card);
QList<ListFilter> ConsumptionDetailFilters(const QString& level, const QString& operatorName, const QString& card,
                                           const QString& goodsName);
QList<ListFilter> ConsumptionRankingFilters(const QString& level, const QString& card);
QList<ListFilter> OnAccountBillFilters(const QString& card);
// 会员充值统计, 兑换商品统计: the card number or the member's name holds the text.
QList<ListFilter> CardOrNameFilters(const QString& typed);
// 库存商品统计, 商品消费统计: the category is the entry, the goods name holds the text.
QList<ListFilter> CategoryAndNameFilters(const QString& category, const QString& goodsName);

// 会员情况统计 "查询": narrows the member list, read once per opening, by
// join date (an empty field sets no bound), level, scheme, card number and
// name. A join date field that holds no date is refused and the list stays.
struct MemberSituationFilters {
    QString joinedFrom;
    QString joinedTo;
    QString level;
    QString scheme;
    QString card;
    QString name;
};
Outcome NarrowMemberSituation(Database& db, View& members, const MemberSituationFilters& filters);

// 综合统计: the goods lines and recharges of today, of this month up to
// today, or of the chosen days, reopened without narrowing.
enum class ComprehensivePeriod { Today, ThisMonth, Chosen };
// The days of the period, and the heading text its reports print.
Outcome ComprehensiveRange(ComprehensivePeriod period, const QDate& today, const QString& fromText,
                           const QString& toText, DayRange& range, QString& rangeText);
Outcome RunComprehensiveStatistics(TglossdeskDMForm& dm, ComprehensivePeriod period, const QDate& today,
                                   const QString& fromText, const QString& toText);
