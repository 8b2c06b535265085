#pragma once

#include <QString>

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
