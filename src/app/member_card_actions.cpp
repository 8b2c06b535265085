/*
 * Puts the check of one right in front of each member card window. On a refusal CheckPermission
 * has already told the operator, so the functions simply return, and their callers get no sign of
 * it.
 */
#include "app/member_card_actions.h"

#include "app/permissions.h"
#include "members/ThyxfForm.h"
#include "members/ThyxxForm.h"
#include "members/card_menu.h"
#include "ui/window_registry.h"

void OpenNewMemberWindow()
{
    if (CheckPermission(QStringLiteral("添加会员")))
        Window<ThyxxForm>().OpenNewMember();
}

void OpenRechargeWindow(const QString& cardNumber, RechargeCaller caller)
{
    if (CheckPermission(QStringLiteral("会员续费")))
        Window<ThyxfForm>().Open(cardNumber, caller);
}

void OpenCardMenu(QWidget* parent, const QPoint& globalPosition, const QString& cardNumber)
{
    if (CheckPermission(QStringLiteral("其它操作")))
        ShowCardMenu(parent, globalPosition, cardNumber);
}
