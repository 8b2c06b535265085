/*
 * Turns the ticked member criteria into a filter on an open list. RunAdvancedQuery walks kinds and
 * criteria in step, and AddCriterion sorts a ticked one into a text test kept in memory or an SQL
 * condition with bound parameters. The SQL conditions run as one statement whose card numbers
 * become a single further filter condition. The list's filter is set last, so a refusal on the way
 * leaves the list untouched.
 */
#include "members/member_search.h"

#include "members/card_levels.h"
#include "store/typed_numbers.h"
#include "store/values.h"

#include <QSet>

namespace {

struct ReadQuery {
    QStringList conditions; // each with its parameters bound by name
    Params params;
    QList<View::FilterCondition> literal;
};

// The SQL operator of a chosen comparison; only these three ever reach a statement.
QString SqlComparison(const QString& chosen)
{
    // The operator is written into the statement text, where it cannot be bound, so an unknown one
    // becomes empty and AddCriterion refuses it.
    return MemberComparisons().contains(chosen) ? chosen : QString();
}

// Adds one ticked criterion to the query, or says why it cannot.
Outcome AddCriterion(const MemberCriterionKind& kind, const MemberCriterion& criterion, int index, ReadQuery& query)
{
    const QString column = QStringLiteral("[%1]").arg(kind.column);
    // The criterion's position keeps parameter names apart within the joined statement: position 5
    // binds :c5, and the date range at position 8 binds :c8a and :c8b.
    const QString name = QStringLiteral("c%1").arg(index);
    const QString value = criterion.value.trimmed();
    switch (kind.test) {
    case MemberTest::Contains:
        // An empty text occurs in every value, as it does in the list's filter.
        query.literal.append({{kind.column}, value});
        return Outcome::done();
    // An empty value is not skipped: it asks for rows whose column equals the empty text, which a
    // null column does not.
    case MemberTest::Equals:
        query.conditions << QStringLiteral("%1=:%2").arg(column, name);
        query.params.insert(name, value);
        return Outcome::done();
    case MemberTest::WholeNumber:
    case MemberTest::Amount: {
        const QString op = SqlComparison(criterion.comparison);
        if (op.isEmpty())
            return Outcome::refused(NotANumberMessage(criterion.comparison), MessageIcon::Error, kind.box);
        // Stays invalid when the text is no number, so one check below serves both kinds. An empty
        // whole number is read as 0, while an amount's text is passed on as it is.
        QVariant number;
        if (kind.test == MemberTest::WholeNumber) {
            if (const auto n = TypedWholeNumber(value.isEmpty() ? QStringLiteral("0") : value))
                number = *n;
        } else if (const auto amount = TypedAmount(value)) {
            number = amount->toDouble();
        }
        if (!number.isValid())
            return Outcome::refused(NotANumberMessage(criterion.value), MessageIcon::Error, kind.box);
        query.conditions << QStringLiteral("%1%2:%3").arg(column, op, name);
        query.params.insert(name, number);
        return Outcome::done();
    }
    case MemberTest::DateRange: {
        // The first date is checked before the last, so when both are wrong the focus goes to the
        // start field.
        const auto from = TypedDate(criterion.value);
        if (!from)
            return Outcome::refused(NotADateMessage(criterion.value), MessageIcon::Error, RangeStartField(kind.box));
        const auto to = TypedDate(criterion.to);
        if (!to)
            return Outcome::refused(NotADateMessage(criterion.to), MessageIcon::Error, RangeEndField(kind.box));
        // Stored dates carry a time of day: the last day counts up to its end.
        query.conditions << QStringLiteral("%1>=:%2a and %1<:%2b").arg(column, name);
        // A range from the 1st to the 3rd binds the 1st and the 4th, so a row stamped late on the
        // 3rd still counts.
        query.params.insert(name + QLatin1Char('a'), DateText(*from));
        query.params.insert(name + QLatin1Char('b'), DateText(to->addDays(1)));
        return Outcome::done();
    }
    }
    return Outcome::done();
}

QStringList FirstColumn(const RowSet& rows)
{
    // Without rows the first column is not asked for.
    return rows.isEmpty() ? QStringList() : rows.texts(0);
}

} // namespace

View::FilterCondition MembersChosenBy(Database& db, const QString& condition, const Params& params)
{
    // The condition follows "where" directly, so it must not be empty. The cards are read once, at
    // the call; later changes to members do not alter the returned set.
    const QStringList cards
        = FirstColumn(db.QueryRows(QStringLiteral("select [会员卡号] from [会员信息] where ") + condition, params));
    QSet<QByteArray> keys;
    keys.reserve(cards.size());
    for (const QString& card : cards)
        keys.insert(card.toUtf8());
    return {{QStringLiteral("会员卡号")}, QString(), std::move(keys)};
}

const QList<MemberCriterionKind>& MemberCriterionKinds()
{
    // The position is the link to the operator's criteria, which carry no name of their own, so a
    // reordering here must be matched wherever MemberCriteria is filled. Box and column differ for
    // 会员等级, which tests 会员卡等级, and 会员状态, which tests 当前状态.
    static const QList<MemberCriterionKind> kinds = {
        {QStringLiteral("会员卡号"), QStringLiteral("会员卡号"), MemberTest::Contains},
        {QStringLiteral("会员姓名"), QStringLiteral("会员姓名"), MemberTest::Contains},
        {QStringLiteral("车牌号码"), QStringLiteral("车牌号码"), MemberTest::Contains},
        {QStringLiteral("会员等级"), QStringLiteral("会员卡等级"), MemberTest::Equals},
        {QStringLiteral("优惠方式"), QStringLiteral("优惠方式"), MemberTest::Equals},
        {QStringLiteral("会员积分"), QStringLiteral("会员积分"), MemberTest::WholeNumber},
        {QStringLiteral("累计消费"), QStringLiteral("累计消费"), MemberTest::Amount},
        {QStringLiteral("卡内余额"), QStringLiteral("卡内余额"), MemberTest::Amount},
        {QStringLiteral("加入日期"), QStringLiteral("加入日期"), MemberTest::DateRange},
        {QStringLiteral("出生日期"), QStringLiteral("出生日期"), MemberTest::DateRange},
        {QStringLiteral("联系电话"), QStringLiteral("联系电话"), MemberTest::Contains},
        {QStringLiteral("会员状态"), QStringLiteral("当前状态"), MemberTest::Equals},
        {QStringLiteral("联系地址"), QStringLiteral("联系地址"), MemberTest::Contains},
        {QStringLiteral("其它信息"), QStringLiteral("其它信息"), MemberTest::Contains},
        {QStringLiteral("品牌型号"), QStringLiteral("品牌型号"), MemberTest::Contains},
        {QStringLiteral("发动机号"), QStringLiteral("发动机号"), MemberTest::Contains},
        {QStringLiteral("单位职业"), QStringLiteral("单位职业"), MemberTest::Contains},
        {QStringLiteral("车架号"), QStringLiteral("车架号"), MemberTest::Contains},
    };
    return kinds;
}

const QStringList& MemberComparisons()
{
    // Doubles as the list of operators SqlComparison lets into a statement, so an entry added here
    // also reaches the SQL text.
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
    return comparisons;
}

QString RangeStartField(const QString& box)
{
    return box + QStringLiteral("起");
}

QString RangeEndField(const QString& box)
{
    return box + QStringLiteral("止");
}

Outcome RunAdvancedQuery(Database& db, View& target, const MemberCriteria& criteria)
{
    const QList<MemberCriterionKind>& kinds = MemberCriterionKinds();
    ReadQuery query;
    // Stops at the shorter list, so criteria missing at the end count as not ticked.
    for (int i = 0; i < kinds.size() && i < criteria.size(); ++i) {
        if (!criteria[i].ticked)
            continue;
        if (Outcome added = AddCriterion(kinds[i], criteria[i], i, query); !added)
            return added;
    }
    QList<View::FilterCondition> filter = query.literal;
    // With a name, points > 100 and balance < 50 ticked, the filter gets one text condition and
    // one card set, chosen by "[会员积分]>:c5 and [卡内余额]<:c7".
    if (!query.conditions.isEmpty())
        filter.append(MembersChosenBy(db, query.conditions.join(QStringLiteral(" and ")), query.params));
    target.setFilters(filter);
    return Outcome::done();
}

QStringList QueryLevelChoices(Database& db)
{
    // A level that is null is left out too, since <> is not true for null. 编号 settles the order
    // among equal card level numbers.
    return FirstColumn(db.QueryRows(
        QStringLiteral("select [会员卡等级] from [储值卡等级] where [会员卡等级]<>:wkdj order by [会员卡编号],[编号]"),
        {{QStringLiteral("wkdj"), kWalkInLevel}}));
}

QStringList QuerySchemeChoices(Database& db)
{
    return FirstColumn(db.QueryRows(QStringLiteral("select [优惠名称] from [优惠方式] order by [编号]")));
}
