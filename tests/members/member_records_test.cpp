/*
 * Tests saving and deleting members by direct calls, without windows. SaveMember takes the form's
 * fields as text and returns an outcome with message, icon and field to focus, while a change to a
 * member who is gone throws instead. Adding also turns the prepared counted lines into recharges
 * and usable services, so those lines have to be cleared and filled before the save. Session
 * settings such as the SMS notice affect the result too and are set by the tests that depend on
 * them.
 */
#include "program_folder.h"
#include "rows_text.h"

#include "members/counted_recharge.h"
#include "members/member_records.h"
#include "store/password_hash.h"
#include "store/session.h"

#include <gtest/gtest.h>

namespace {

// Gives a form that passes every check, so a test changes only the fields it is about. Values are
// text, as typed; the birth date matters because it brings about a reminder row.
MemberFields NewMember(const char* card = "8001")
{
    MemberFields f;
    f.cardNumber = QString::fromUtf8(card);
    f.name = QStringLiteral("张三");
    f.level = QStringLiteral("普通会员");
    f.scheme = QStringLiteral("不优惠");
    f.discount = QStringLiteral("1");
    f.points = QStringLiteral("0");
    f.birthDate = QStringLiteral("1980-03-05");
    f.phone = QStringLiteral("13900000000");
    return f;
}

qint64 Count(Database& db, const char* table, const QString& card)
{
    // A table name can't be bound as a parameter, so it is put into the statement; the card number
    // is bound.
    return db.QueryRows(QStringLiteral("select count(*) from [%1] where [会员卡号]=:hykh").arg(QString::fromUtf8(table)),
                        {{QStringLiteral("hykh"), card}})
        .value(0, 0)
        .toLongLong();
}

// Returns the raw value rather than text, so that a test can tell null from empty.
QVariant MemberValue(Database& db, const QString& card, const char* column)
{
    return db.QueryRows(QStringLiteral("select [%1] from [会员信息] where [会员卡号]=:hykh").arg(QString::fromUtf8(column)),
                        {{QStringLiteral("hykh"), card}})
        .value(0, 0);
}

// Adds up the rows of four tables that an added member can write to. The same sum before and after
// means that no row was added to them.
qint64 AllRows(Database& db)
{
    qint64 n = 0;
    for (const char* t : {"会员信息", "会员充值", "会员计次充值", "事件提醒"})
        n += db.QueryRows(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(t))).value(0, 0).toLongLong();
    return n;
}

void AddLine(Database& db, const char* code, const char* name, const char* uses, const char* amount)
{
    // A failed ASSERT leaves only this helper; the test calling it goes on and still counts as
    // failed.
    ASSERT_TRUE(SaveCountedLine(db, {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(uses),
                                     QString::fromUtf8(amount)},
                                std::nullopt));
}

// Stands for the operator's yes to the question DeleteMember asks.
const auto kAgree = [] { return true; };

} // namespace

TEST(SaveMember, RefusesInTheOrderOfTheChecksAndWritesNothing)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // Card 8001 has to exist for the duplicate case below. It is saved before the SMS notice is
    // turned on.
    ASSERT_TRUE(SaveMember(db, NewMember("8001"), MemberMode::Add));
    CurrentSession().Sms.rechargeNotice = true; // gateway not logged in
    // An open bill of a member deleted since still names this card.
    db.ExecStatement(QStringLiteral("insert into [挂帐单] ([挂帐单号],[会员卡号],[挂帐金额]) values('G9','8009',60)"));
    struct Case {
        // Spoils a good form for card 8002. The remaining members say what the refusal must look
        // like and which field gets the focus.
        std::function<void(MemberFields&)> change;
        QString message;
        MessageIcon icon;
        QString focus;
    };
    // Listed in the order of the checks. Many cases break two rules at once, and the message shows
    // which comes first: a blank card with a blank name complains about the card. The name of 21
    // characters is one over the limit. A deposit of -50 has its own message, while 100000000000
    // is a number but too large and is called invalid. February 30 is refused before the card is
    // found to be a duplicate, and " 8001 " is recognised as one despite its spaces.
    const Case cases[] = {
        {[](auto& f) { f.cardNumber = QStringLiteral("  "); f.name.clear(); }, QStringLiteral("会员卡号不能为空！"),
         MessageIcon::Error, kMemberCardField},
        {[](auto& f) { f.cardNumber = QStringLiteral("1\x01\x07\x1b" "2"); f.name.clear(); },
         QStringLiteral("会员卡号不能含有控制字符或无效字符！"), MessageIcon::Error, kMemberCardField},
        {[](auto& f) { f.cardNumber = QString(10000, QLatin1Char('1')); f.name.clear(); },
         QStringLiteral("会员卡号不能超过20个字符！"), MessageIcon::Error, kMemberCardField},
        {[](auto& f) { f.name = QStringLiteral(" "); f.password = QStringLiteral("1"); }, QStringLiteral("会员姓名不能为空！"),
         MessageIcon::Error, kMemberNameField},
        {[](auto& f) { f.name = QString(21, QChar(u'张')); f.password = QStringLiteral("1"); },
         QStringLiteral("会员姓名不能超过20个字符！"), MessageIcon::Error, kMemberNameField},
        {[](auto& f) { f.password = QStringLiteral("12"); f.confirmation = QStringLiteral("13"); f.level.clear(); },
         QStringLiteral("两次输入的会员密码不同，请重新输入！"), MessageIcon::Warning, kMemberPasswordField},
        {[](auto& f) { f.level.clear(); f.scheme.clear(); }, QStringLiteral("会员卡等级不能为空！"), MessageIcon::Error,
         kMemberLevelField},
        {[](auto& f) { f.scheme.clear(); f.birthDate = QStringLiteral("x"); }, QStringLiteral("优惠方式不能为空！"),
         MessageIcon::Error, kMemberSchemeField},
        {[](auto& f) { f.discount = QStringLiteral("0..8"); }, QStringLiteral("“0..8”不是有效的数值！"),
         MessageIcon::Error, kMemberDiscountField},
        {[](auto& f) { f.points = QStringLiteral("-3"); }, QStringLiteral("“-3”不是有效的数值！"), MessageIcon::Error,
         kMemberPointsField},
        {[](auto& f) { f.deposit = QStringLiteral("-50"); }, QStringLiteral("储值金额不能小于零！"), MessageIcon::Error,
         kMemberDepositField},
        {[](auto& f) { f.deposit = QStringLiteral("100000000000"); }, QStringLiteral("“100000000000”不是有效的数值！"),
         MessageIcon::Error, kMemberDepositField},
        {[](auto& f) { f.expiryDate = QStringLiteral("2027-13-1"); }, QStringLiteral("“2027-13-1”不是有效的日期！"),
         MessageIcon::Error, kMemberExpiryField},
        {[](auto& f) { f.birthDate = QStringLiteral("1980-02-30"); f.cardNumber = QStringLiteral("8001"); },
         QStringLiteral("“1980-02-30”不是有效的日期！"), MessageIcon::Error, kMemberBirthField},
        {[](auto& f) { f.cardNumber = QStringLiteral(" 8001 "); f.deposit = QStringLiteral("10"); },
         QStringLiteral("重复的会员卡号！"), MessageIcon::Error, kMemberCardField},
        {[](auto& f) { f.cardNumber = QStringLiteral("8009"); f.deposit = QStringLiteral("10"); },
         QStringLiteral("该卡号还有其他会员未结的挂帐单，不能用作新的会员卡号！"), MessageIcon::Error, kMemberCardField},
        {[](auto& f) { f.deposit = QStringLiteral("10"); }, QStringLiteral("请先登录再发短信！"), MessageIcon::Warning,
         kMemberDepositField},
    };
    // Counted after the setup, so member 8001 is included and only the refused saves are measured.
    const qint64 before = AllRows(db);
    for (const Case& c : cases) {
        // A new form for each case, so one case's faults don't leak into the next.
        MemberFields f = NewMember("8002");
        c.change(f);
        const Outcome o = SaveMember(db, f, MemberMode::Add);
        EXPECT_FALSE(o.ok) << c.message.toStdString();
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.icon, c.icon) << c.message.toStdString();
        EXPECT_EQ(o.focus, c.focus) << c.message.toStdString();
    }
    EXPECT_EQ(AllRows(db), before);
}

TEST(SaveMember, AddingBooksDepositCountedServicesReminderAndRewardTogether)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // Recommending a new member earns 50 points here.
    db.ExecStatement(QStringLiteral("update [积分设置] set [推荐奖励]=1,[推荐分数]=50"));
    // The silver level starts at 1000 points, just within reach of the reward: 980 + 50 = 1030.
    db.ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                    "[积分区间（上）],[积分区间（下）]) values('02','银卡',0.9,0.9,1000,5000)"));
    MemberFields referrer = NewMember("7001");
    referrer.points = QStringLiteral("980");
    ASSERT_TRUE(SaveMember(db, referrer, MemberMode::Add));

    // The prepared lines are kept in the database, so what is there already would be booked with
    // the member as well.
    ClearCountedLines(db);
    AddLine(db, "S1", "洗车", "10", "200");
    AddLine(db, "S2", "打蜡", "2", "80.5");
    // The same service a second time, to show where lines are merged and where they stay apart.
    AddLine(db, "S1", "洗车", "5", "90");
    MemberFields f = NewMember(" 8001 ");
    f.deposit = QStringLiteral("300");
    f.recommender = QStringLiteral("7001");
    f.occupation.clear();
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Add));

    const QString card = QStringLiteral("8001");
    // Only the deposit becomes balance. The 370.5 paid for counted services (200 + 80.5 + 90) is
    // booked but not credited.
    EXPECT_EQ(MemberValue(db, card, "卡内余额").toDouble(), 300);
    // The uses of all three lines together: 10 + 2 + 5.
    EXPECT_EQ(MemberValue(db, card, "剩余次数").toInt(), 17);
    EXPECT_EQ(MemberValue(db, card, "生日格式").toString(), QStringLiteral("03-05"));
    // An occupation left empty is stored as this word, not as an empty text.
    EXPECT_EQ(MemberValue(db, card, "单位职业").toString(), QStringLiteral("未填"));
    // A literal date can match only while the day is pinned for the tests; the time part is zero.
    EXPECT_EQ(MemberValue(db, card, "加入日期").toString(), QStringLiteral("2026-12-20 00:00:00"));
    // Four recharges in the order of booking: first the deposit with an empty remark, then one for
    // each line. The two lines of S1 stay separate here.
    EXPECT_EQ(RowsText(db,
                  QStringLiteral("select [交费金额],[备注],[操作员] from [会员充值] where [会员卡号]='8001' "
                                 "order by rowid")),
        QStringLiteral("300||超级用户\n200|计次交费，项目：洗车，次数：10|超级用户\n"
                       "80.5|计次交费，项目：打蜡，次数：2|超级用户\n90|计次交费，项目：洗车，次数：5|超级用户"));
    // Here each service has one row. The uses of S1 add up to 10 + 5 = 15, while its amount is
    // that of the first line, 200.
    EXPECT_EQ(RowsText(db,
                  QStringLiteral("select [服务编号],[交费金额],[可用次数] from [会员计次充值] "
                                 "where [会员卡号]='8001' order by [服务编号]")),
        QStringLiteral("S1|200|15\nS2|80.5|2"));
    // Joined into one text to compare five columns at once. The birthday is held as month and day
    // without a dash, 0305, unlike the 03-05 in the member row.
    const RowSet reminder = db.QueryRows(QStringLiteral(
        "select [提醒状态]||'/'||[提醒方式]||'/'||[提醒格式]||'/'||[提醒时间]||'/'||[提醒内容] from [事件提醒] "
        "where [会员卡号]='8001'"));
    EXPECT_EQ(reminder.value(0, 0).toString(), QStringLiteral("1:未联系/5:生日提醒/0305/生日前3天/生日提醒"));
    // The reward goes to the recommending member, and the new total also lifts that member to the
    // next level in the same save.
    EXPECT_EQ(MemberValue(db, QStringLiteral("7001"), "会员积分").toInt(), 1030);
    EXPECT_EQ(MemberValue(db, QStringLiteral("7001"), "会员卡等级").toString(), QStringLiteral("银卡"));
}

TEST(SaveMember, AddingWithoutMoneyBooksNoRechargeAndNeedsNoGatewayLogin)
{
    ProgramFolder folder;
    Database& db = folder.db();
    // The gateway isn't logged in, so a deposit would be refused here. The save has to succeed
    // because no money is paid.
    CurrentSession().Sms.rechargeNotice = true;
    ClearCountedLines(db);
    // A line with no uses and no price still leaves a recharge row, but it doesn't count as money.
    AddLine(db, "S1", "洗车", "0", "0");
    MemberFields f = NewMember();
    f.recommender = QStringLiteral("9999"); // no such member: no reward, no error
    f.birthDate.clear();
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Add));
    EXPECT_EQ(Count(db, "会员充值", QStringLiteral("8001")), 1); // the counted line only
    // Without a birth date the short form holds the placeholder "00-00", while the date itself
    // stays null.
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "生日格式").toString(), QStringLiteral("00-00"));
    EXPECT_TRUE(MemberValue(db, QStringLiteral("8001"), "出生日期").isNull());
}

TEST(SaveMember, ModifyingKeepsBalanceCountsAndCardAndFollowsTheBirthday)
{
    ProgramFolder folder;
    Database& db = folder.db();
    MemberFields f = NewMember();
    f.deposit = QStringLiteral("100");
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Add));
    // Sets columns the form doesn't supply, so a save that rewrote the whole row would lose them
    // and be noticed.
    db.ExecStatement(QStringLiteral("update [会员信息] set [累计消费]=55,[剩余次数]=4,[备注信息]='n' where [会员卡号]='8001'"));

    f.name = QStringLiteral(" 李四 ");
    // A deposit counts only when adding. On a change it must be ignored, so the balance stays at
    // 100.
    f.deposit = QStringLiteral("999");
    // The day is typed with one digit; it is accepted and comes out padded, as 11-02 and 1102.
    f.birthDate = QStringLiteral("1981-11-2");
    f.points = QStringLiteral("5000"); // typed points move no level
    f.recommender = QStringLiteral("0000");
    // This marker in both password fields tells the save to keep the stored password.
    f.password = f.confirmation = kUnchangedPassword;
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Modify));
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "会员姓名").toString(), QStringLiteral("李四"));
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "卡内余额").toDouble(), 100);
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "累计消费").toDouble(), 55);
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "剩余次数").toInt(), 4);
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "备注信息").toString(), QStringLiteral("n"));
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "会员卡等级").toString(), QStringLiteral("普通会员"));
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "生日格式").toString(), QStringLiteral("11-02"));
    // The reminder follows the new birthday. The count below shows that the existing row was
    // changed and no second one added.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [提醒格式] from [事件提醒] where [会员卡号]='8001'")).value(0, 0).toString(),
              QStringLiteral("1102"));
    // The one recharge stems from adding the member with 100; the typed 999 brought no other.
    EXPECT_EQ(Count(db, "会员充值", QStringLiteral("8001")), 1);
    EXPECT_EQ(Count(db, "事件提醒", QStringLiteral("8001")), 1);

    f.cardNumber = QStringLiteral("8009"); // a member deleted meanwhile
    // A row that is no longer there isn't an input error, so it comes as an exception and not as
    // an outcome with a message.
    EXPECT_THROW(SaveMember(db, f, MemberMode::Modify), DatabaseError);
}

// A member whose level and scheme were deleted opens for a change showing
// neither, and is refused until a level is chosen; the scheme stays empty.
TEST(SaveMember, AMemberWhoseLevelAndSchemeAreGoneOpensWithNeither)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(SaveMember(db, NewMember(), MemberMode::Add));
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员卡等级]='已删除的等级',[优惠方式]='已删除的方式' "
                                    "where [会员卡号]='8001'"));
    // The stored names are read as they are, even though no level or scheme of that name exists.
    const std::optional<StoredMember> stored = StoredMemberOf(db, QStringLiteral("8001"));
    ASSERT_TRUE(stored);
    // Looking up an unknown name gives an empty text, not an error; a form filled from these has
    // nothing to show.
    EXPECT_EQ(SchemeDescriptionOf(db, stored->fields.scheme), QString());
    EXPECT_EQ(LevelDefaultsOf(db, stored->fields.level).discount, QString());
}

TEST(SaveMember, StoresThePasswordOnlyHashedAndHashesALegacyPlainOne)
{
    ProgramFolder folder;
    Database& db = folder.db();
    MemberFields f = NewMember();
    // Password and confirmation differ only in the outer spaces, which are removed before
    // comparing and hashing: "4321" opens the card afterwards.
    f.password = QStringLiteral(" 4321 ");
    f.confirmation = QStringLiteral("4321");
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Add));
    const QString stored = MemberValue(db, QStringLiteral("8001"), "会员密码").toString();
    // The prefix is how the standard encoding names the Argon2id algorithm. Checking for it rules
    // out plain text and other kinds of hash.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("4321")));
    EXPECT_TRUE(VerifyMemberPassword(stored, QStringLiteral("4321")));
    EXPECT_FALSE(VerifyMemberPassword(stored, QStringLiteral("1234")));

    // Puts a plain password into the row, as a legacy database holds it.
    db.ExecStatement(QStringLiteral("update [会员信息] set [会员密码]='777' where [会员卡号]='8001'"));
    EXPECT_TRUE(VerifyMemberPassword(QStringLiteral("777"), QStringLiteral("777")));
    // Leaving the password alone still replaces a plain one by its hash, and the old password goes
    // on working.
    f.password = f.confirmation = kUnchangedPassword;
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Modify));
    const QString rehashed = MemberValue(db, QStringLiteral("8001"), "会员密码").toString();
    EXPECT_TRUE(IsPasswordHash(rehashed));
    EXPECT_TRUE(VerifyMemberPassword(rehashed, QStringLiteral("777")));

    // Two empty fields are different from the marker: they remove the password.
    f.password = f.confirmation = QString();
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Modify));
    EXPECT_EQ(MemberValue(db, QStringLiteral("8001"), "会员密码").toString(), QString());
}

TEST(DeleteMember, RemovesTheMemberWithItsRowsAndLeavesBillsAndReferredMembers)
{
    ProgramFolder folder;
    Database& db = folder.db();
    MemberFields f = NewMember();
    // The deposit gives the member a recharge row and the birth date a reminder, so those two
    // tables need no insert below.
    f.deposit = QStringLiteral("50");
    ASSERT_TRUE(SaveMember(db, f, MemberMode::Add));
    MemberFields referred = NewMember("8002");
    referred.recommender = QStringLiteral("8001");
    ASSERT_TRUE(SaveMember(db, referred, MemberMode::Add));
    // One row in each further table the deletion has to clear, and an open bill, which it must
    // leave.
    for (const char* sql : {"insert into [到期提醒] ([会员卡号],[事件名称]) values('8001','保险')",
                            "insert into [兑换商品记录] ([会员卡号]) values('8001')",
                            "insert into [会员计次充值] ([会员卡号],[服务编号],[可用次数]) values('8001','S1',3)",
                            "insert into [会员消费] ([消费编号],[会员卡号]) values('X1','8001')",
                            "insert into [消费商品] ([消费编号],[会员卡号]) values('X1','8001')",
                            "insert into [员工提成] ([消费编号],[会员卡号]) values('X1','8001')",
                            "insert into [挂帐单] ([会员卡号]) values('8001')"})
        db.ExecStatement(QString::fromUtf8(sql));

    // The default member is refused even though the question would be answered with yes.
    EXPECT_EQ(DeleteMember(db, kDefaultMemberCard, kAgree).message, QStringLiteral("0000会员为默认会员，不能删除！"));
    // A declined question is not a failure: the outcome is good, yet the member is still there.
    ASSERT_TRUE(DeleteMember(db, QStringLiteral("8001"), [] { return false; }));
    EXPECT_EQ(Count(db, "会员信息", QStringLiteral("8001")), 1);

    ASSERT_TRUE(DeleteMember(db, QStringLiteral("8001"), kAgree));
    // Every table that holds the member's own rows is checked, the member row included; the name
    // is printed to tell which one kept something.
    for (const char* table : {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费", "事件提醒", "消费商品",
                              "员工提成", "会员信息"})
        EXPECT_EQ(Count(db, table, QStringLiteral("8001")), 0) << table;
    EXPECT_EQ(Count(db, "挂帐单", QStringLiteral("8001")), 1);
    // The referred member keeps the number as a plain note, though no member has it any more.
    EXPECT_EQ(MemberValue(db, QStringLiteral("8002"), "介绍人").toString(), QStringLiteral("8001"));

    // The open bill stays the deleted member's: no new member gets its number and pays it.
    const Outcome reused = SaveMember(db, NewMember("8001"), MemberMode::Add);
    EXPECT_EQ(reused.message, QStringLiteral("该卡号还有其他会员未结的挂帐单，不能用作新的会员卡号！"));
    EXPECT_EQ(reused.focus, kMemberCardField);
    // The number is free in the member table, so the refusal comes from the open bill alone and no
    // row was written.
    EXPECT_EQ(Count(db, "会员信息", QStringLiteral("8001")), 0);
}
