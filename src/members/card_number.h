#pragma once

#include "store/outcome.h"

#include <QString>

class Database;

// The walk-in customer's card, which every database holds: it is neither
// recharged nor changed.
inline const QString kDefaultMemberCard = QStringLiteral("0000");

// A card number as typed, pasted or passed from another window, in the form
// the member rows hold it: blanks around it are dropped, the same way by
// every window that looks a card up.
inline QString TrimmedCardNumber(const QString& typed)
{
    return typed.trimmed();
}

// On-account bills are kept when their member is deleted, so a number that no
// member holds may still name the open bills of one who held it. A new member
// given that number would find them on his tab and pay them from his card: the
// number is refused, with the focus on field, while such bills remain.
Outcome LeftOnAccountBillsRefusal(Database& db, const QString& cardNumber, const QString& field);
