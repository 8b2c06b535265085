#pragma once

#include "store/database.h"
#include "store/view.h"

#include <QDate>
#include <QString>

// The page "给会员发送短信": the member list of the SMS window and its filters.

// "查询": the members whose card number or name holds the trimmed text
// literally; all of them when it is empty.
void SearchSmsMembers(View& members, const QString& text);
// "显示所有有手机号的会员": the members whose 联系电话 is not empty.
void ShowMembersWithMobile(Database& db, View& members);
// "显示当天生日的会员": the members whose 生日格式 is today as "MM-dd".
void ShowBirthdayMembers(Database& db, View& members, const QDate& today);

// "发送短信" on the member page: the list with the 联系电话 of every member
// shown (after the filter) that has one, each on a line of its own after
// the lines already there.
QString CopyMemberNumbers(View& members, const QString& numbers);
