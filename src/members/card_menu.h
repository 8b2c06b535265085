#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QPoint;
class QWidget;

// The card operations of the member page: "其它操作" and the member list's
// context menu, each on the current member's card number. An empty number
// (the list closed or empty) makes every item do nothing.
QMenu* CardMenu(QWidget* parent, const QString& cardNumber);

// Opens the card menu at the given screen position; the shell checks the
// right "其它操作" before (OpenCardMenu).
void ShowCardMenu(QWidget* parent, const QPoint& globalPosition, const QString& cardNumber);

// The member list after a card operation committed: the rows of these card
// numbers are read again, the rest of the list stays.
void RefreshMemberRows(const QStringList& cardNumbers);
