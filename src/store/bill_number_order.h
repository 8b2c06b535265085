#pragma once

#include <QString>

// A consumption number (and the on-account bill number, which is the same)
// is the day "yyyymmdd" and the day's sequence, three digits up to the
// 999th bill and four from the 1,000th. As text "…1000" sorts before
// "…999"; by the day, then by the width of the number, then as text, the
// numbers run in the order they were drawn. A statement orders by exactly
// these expressions, or the index of a card's bills in that order is not used.

// The key of that order for the number in column (bracketed), as an index lists it.
inline QString BillNumberKey(const QString& column)
{
    return QStringLiteral("(substr(%1,1,8)),(length(%1)),%1").arg(column);
}

// The order clause's terms: the first drawn first, or the newest first.
inline QString BillNumberOrder(const QString& column, bool newestFirst)
{
    return QStringLiteral("substr(%1,1,8)%2,length(%1)%2,%1%2")
        .arg(column, newestFirst ? QStringLiteral(" DESC") : QString());
}
