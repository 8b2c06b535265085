/*
 * Checks the filters of the SMS member list and the copying of members' numbers into the recipient
 * text. All of them work on one view over a test database: a filter replaces the one before it,
 * and CopyMemberNumbers takes the rows the view shows at that moment. The order of calls therefore
 * decides the result.
 */
#include "program_folder.h"

#include "../members/member_fixtures.h"
#include "sms/sms_members.h"

#include <gtest/gtest.h>

namespace {

// Member 1002 has no phone and carries 1001 in the name, so a search and a copy treat it
// differently from 1001, with which it shares a birthday.
class SmsMembers : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            const char* card;
            const char* name;
            const char* phone;
            const char* birthday;
        } members[] = {
            {"1001", "王芳", "13800000001", "12-20"},
            {"1002", "李1001", "", "12-20"},
            {"1003", "张三", "13800000003", "01-05"},
        };
        for (const auto& m : members) {
            MemberFixture member(QString::fromUtf8(m.card), QString::fromUtf8(m.name));
            member.phone = QString::fromUtf8(m.phone);
            AddMember(db(), member);
            db().ExecStatement(QStringLiteral("update [会员信息] set [生日格式]=:srgs where [会员卡号]=:hykh"),
                               {{QStringLiteral("srgs"), QString::fromUtf8(m.birthday)},
                                {QStringLiteral("hykh"), QString::fromUtf8(m.card)}});
        }
        // Opened only after the members are stored, so that the view reads them.
        list().Open();
    }
    Database& db() { return folder.db(); }
    View& list() { return folder.dm().ADODS_dxhy; }
    QStringList Shown()
    {
        QStringList cards;
        for (int row = 0; row < list().rowCount(); ++row)
            cards << list().value(row, QStringLiteral("会员卡号")).toString();
        return cards;
    }

    ProgramFolder folder;
};

} // namespace

TEST_F(SmsMembers, FiltersShowTheMembersTheyName)
{
    // The search text is trimmed and matches the card number of one member and the name of the
    // other.
    SearchSmsMembers(list(), QStringLiteral(" 1001 "));
    EXPECT_EQ(Shown(), QStringList({"1001", "1002"}));
    SearchSmsMembers(list(), QStringLiteral("  "));
    // A blank search shows everyone, including 0000, which this fixture did not add.
    EXPECT_EQ(Shown(), QStringList({"0000", "1001", "1002", "1003"}));
    ShowMembersWithMobile(db(), list());
    EXPECT_EQ(Shown(), QStringList({"1001", "1003"}));
    // The day is passed in, so the result does not depend on today. Member 1002 is back, which
    // shows that the mobile filter is gone.
    ShowBirthdayMembers(db(), list(), QDate(2026, 12, 20));
    EXPECT_EQ(Shown(), QStringList({"1001", "1002"}));
    // A day without birthdays gives an empty list, not an unfiltered one.
    ShowBirthdayMembers(db(), list(), QDate(2026, 2, 28));
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(SmsMembers, CopiedNumbersFollowTheLinesAlreadyThere)
{
    ShowBirthdayMembers(db(), list(), QDate(2026, 12, 20));
    // A line break is put in because the text has none at its end; 1002 has no phone and leaves no
    // blank line.
    EXPECT_EQ(CopyMemberNumbers(list(), QStringLiteral("13900000009")), QStringLiteral("13900000009\n13800000001"));
    list().clearFilter();
    // Here the text already ends with a break, so no second one is added.
    EXPECT_EQ(CopyMemberNumbers(list(), QStringLiteral("13900000009\n")),
              QStringLiteral("13900000009\n13800000001\n13800000003"));
    EXPECT_EQ(CopyMemberNumbers(list(), QString()), QStringLiteral("13800000001\n13800000003"));
}
