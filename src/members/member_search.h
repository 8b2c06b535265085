#pragma once

#include "store/database.h"
#include "store/outcome.h"
#include "store/view.h"

#include <QList>
#include <QString>
#include <QStringList>

// The advanced member query: up to eighteen ticked criteria that together
// narrow an open list of members (the member page's, the SMS window's).

// How a criterion tests its column.
enum class MemberTest {
    Contains,    // the trimmed text occurs literally
    Equals,      // the trimmed text or chosen entry, literally
    WholeNumber, // "=", ">" or "<" a number of digits (empty is 0)
    Amount,      // "=", ">" or "<" an amount
    DateRange,   // from <= date <= to, both ends included
};

struct MemberCriterionKind {
    QString box;    // the caption of its tick box
    QString column; // of 会员信息
    MemberTest test;
};

// The eighteen criteria, in the order the query applies them.
const QList<MemberCriterionKind>& MemberCriterionKinds();

// What the operator set for one criterion: whether its box is ticked; the
// text, the chosen entry or the number; the comparison ("=", ">", "<"); for
// a date range the first and the last date.
struct MemberCriterion {
    bool ticked = false;
    QString value;
    QString comparison;
    QString to;
};
// One per MemberCriterionKinds() entry, in its order.
using MemberCriteria = QList<MemberCriterion>;

// The comparisons a number criterion offers, in the order of its list.
const QStringList& MemberComparisons();
// The accessible names of a date range's two fields ("加入日期起", "加入日期止").
QString RangeStartField(const QString& box);
QString RangeEndField(const QString& box);

// Filters the target list by the ticked criteria, all of which must hold;
// none ticked shows every member. Tests of texts stay literal in memory; the
// others choose the rows by a statement with bound parameters. A number or
// date that is not one is refused (the focus on its field) and the list
// stays as it was.
Outcome RunAdvancedQuery(Database& db, View& target, const MemberCriteria& criteria);

// The filter condition that keeps the members a condition on [会员信息]
// chooses: a statement's text of bracketed names and :name parameters,
// never typed text.
View::FilterCondition MembersChosenBy(Database& db, const QString& condition, const Params& params = {});

// The choices of the level and scheme lists: every level but the walk-in
// customer's, every scheme.
QStringList QueryLevelChoices(Database& db);
QStringList QuerySchemeChoices(Database& db);
