#pragma once

#include <QString>

class View;

// The member list beside the referral tree: every member, or the members
// one card recommended.
void ShowAllMembers(View& list);
void ShowRecommendedMembers(View& list, const QString& card);
