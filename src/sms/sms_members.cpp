/*
 * Narrows the member list of the SMS window through filters on its View and gathers phone numbers
 * from the rows left. CopyMemberNumbers changes no filter, so the one set before it decides whose
 * numbers are added.
 */
#include "sms/sms_members.h"

#include "members/member_records.h"
#include "members/member_search.h"

namespace {

const QString kPhone = QStringLiteral("联系电话");

} // namespace

void SearchSmsMembers(View& members, const QString& text)
{
    QuickMemberSearch(members, text);
}

void ShowMembersWithMobile(Database& db, View& members)
{
    members.setFilters({MembersChosenBy(db, QStringLiteral("[联系电话]<>''"))});
}

void ShowBirthdayMembers(Database& db, View& members, const QDate& today)
{
    members.setFilters({MembersChosenBy(db, QStringLiteral("[生日格式]=:srgs"),
                                        {{QStringLiteral("srgs"), today.toString(QStringLiteral("MM-dd"))}})});
}

QString CopyMemberNumbers(View& members, const QString& numbers)
{
    if (!members.isOpen())
        return numbers;
    // Fetching comes before rowCount is read, so the loop covers the fetched rows too.
    members.FetchAll();
    const int phone = members.column(kPhone);
    QString list = numbers;
    list.reserve(list.size() + members.rowCount() * 13);
    for (int row = 0; row < members.rowCount(); ++row) {
        const QString mobile = members.value(row, phone).toString();
        if (mobile.isEmpty())
            continue;
        // A break goes only between entries: "a" and "b" give "a\nb", and "a\n" gets no second
        // one.
        if (!list.isEmpty() && !list.endsWith(QLatin1Char('\n')))
            list += QLatin1Char('\n');
        list += mobile;
    }
    return list;
}
