/*
 * Points a list at all members or at those one card recommended, setting the statement before
 * opening the list.
 */
#include "members/referral_tree_lists.h"

#include "store/view.h"

void ShowAllMembers(View& list)
{
    list.setStatement(QStringLiteral("select * from [会员信息] order by [会员卡号]"));
    list.Open();
}

void ShowRecommendedMembers(View& list, const QString& card)
{
    list.setStatement(QStringLiteral("select * from [会员信息] where [介绍人]=:jsr order by [会员卡号]"));
    list.Open({{QStringLiteral("jsr"), card}});
}
