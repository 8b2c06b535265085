#pragma once

#include "members/recharge.h"

#include <QString>

class QPoint;
class QWidget;

// The member card actions as the member page and the consumption window
// start them: each checks the operator's right first.

// "添加会员": the member window, adding a member.
void OpenNewMemberWindow();

// "会员续费": the recharge window for the card.
void OpenRechargeWindow(const QString& cardNumber, RechargeCaller caller);

// "其它操作": the card menu at the given screen position, for the button and
// the member list's context menu alike.
void OpenCardMenu(QWidget* parent, const QPoint& globalPosition, const QString& cardNumber);
