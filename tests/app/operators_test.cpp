/*
 * Checks the rules for operators, their passwords and their rights, with a new program folder and
 * its database in each test. The functions that can refuse return an outcome whose message is
 * empty on success and otherwise holds the text for the operator, so tables pair inputs with
 * expected texts. Passwords are trimmed and hashed when set; plain values written straight into
 * the table stand for older databases. Rights are rows per operator, which the super user does not
 * need.
 */
#include "program_folder.h"
#include "scripted_prompter.h"

#include "app/operators.h"
#include "app/permissions.h"
#include "store/session.h"
#include "store/installation.h"
#include "store/password_hash.h"

#include <gtest/gtest.h>

namespace {

QString StoredPassword(Database& db, const QString& name)
{
    return db.QueryRows(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:czry"), {{QStringLiteral("czry"), name}})
        .first(QStringLiteral("操作密码"))
        .toString();
}

} // namespace

TEST(Login, TakesThePasswordTrimmedAsItWasStored)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QString initial = InitialSuperUserPassword();
    struct Case { QString name; QString password; const char* message; };
    // Blanks and tabs at the ends are dropped, blanks inside count: with abcd as the password, "
    // abcd" would pass and "ab cd" would not. An empty message means the login succeeded.
    const Case cases[] = {
        {kSuperUser, initial, ""},
        {kSuperUser, QLatin1Char(' ') + initial, ""},
        {kSuperUser, initial + QLatin1Char('\t'), ""},
        {kSuperUser, initial.left(2) + QLatin1Char(' ') + initial.mid(2), "您输入的密码不对，不能登录！"},
        {kSuperUser, QString(), "您输入的密码不对，不能登录！"},
        {QStringLiteral("无此人"), initial, "查无此人！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Login(db, c.name, c.password).message, QString::fromUtf8(c.message)) << c.password.toStdString();
}

// A password set with blanks around it logs in as it was typed when set, and
// without the blanks; a plain-text value of an older database that holds
// blanks still logs in as it stands.
TEST(Passwords, ASetPasswordIsCheckedTheWayItWasStored)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(ChangePassword(db, kSuperUser, InitialSuperUserPassword(), QStringLiteral(" p q "), QStringLiteral(" p q ")).ok);
    EXPECT_TRUE(ShiftChange(db, kSuperUser, QStringLiteral(" p q ")).ok);
    EXPECT_TRUE(Login(db, kSuperUser, QStringLiteral("p q")).ok);
    EXPECT_FALSE(Login(db, kSuperUser, QStringLiteral("pq")).ok);
    // The two entries are compared after trimming, so " 12 " and "12" agree.
    ASSERT_TRUE(AddOperator(db, QStringLiteral("小王"), QStringLiteral(" 12 "), QStringLiteral("12")).ok);
    EXPECT_TRUE(Login(db, QStringLiteral("小王"), QStringLiteral(" 12 ")).ok);

    // Written past ChangePassword, so the blanks stay and no hash is made.
    db.ExecStatement(QStringLiteral("update [操作人员] set [操作密码]=' old ' where [操作人员]='小王'"));
    EXPECT_TRUE(Login(db, QStringLiteral("小王"), QStringLiteral(" old ")).ok);
    // Neither the typed "old " nor its trimmed form "old" equals the stored " old ".
    EXPECT_FALSE(Login(db, QStringLiteral("小王"), QStringLiteral("old ")).ok);
}

TEST(Login, LetterCaseCounts)
{
    ProgramFolder folder;
    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("小王"), QStringLiteral("Abc"), QStringLiteral("Abc")).ok);
    EXPECT_TRUE(Login(folder.db(), QStringLiteral("小王"), QStringLiteral("Abc")).ok);
    EXPECT_FALSE(Login(folder.db(), QStringLiteral("小王"), QStringLiteral("abc")).ok);
}

TEST(Passwords, ALegacyPlainTextPasswordIsAcceptedAndReplacedByItsHashWhenNextSet)
{
    ProgramFolder folder;
    Database& db = folder.db();
    db.ExecStatement(QStringLiteral("update [操作人员] set [操作密码]='1234' where [操作人员]='超级用户'"));
    EXPECT_TRUE(Login(db, kSuperUser, QStringLiteral("1234")).ok);
    // A longer entry that starts with the stored text must not pass.
    EXPECT_FALSE(Login(db, kSuperUser, QStringLiteral("12345")).ok);

    ASSERT_TRUE(ChangePassword(db, kSuperUser, QStringLiteral("1234"), QStringLiteral(" 5678 "), QStringLiteral("5678")).ok);
    // Only the form in the table shows the change from plain text to hash; the logins below would
    // pass either way.
    EXPECT_TRUE(IsPasswordHash(StoredPassword(db, kSuperUser)));
    EXPECT_TRUE(Login(db, kSuperUser, QStringLiteral("5678")).ok);
    EXPECT_FALSE(Login(db, kSuperUser, QStringLiteral("1234")).ok);
}

TEST(Passwords, ChangeIsRefusedInTheOrderOfItsChecks)
{
    ProgramFolder folder;
    Database& db = folder.db();
    const QString old = InitialSuperUserPassword();
    struct Case { QString old, fresh, confirmation; const char* message; QString focus; };
    // Each row breaks one rule and keeps the others, and focus names the field or fields to
    // correct. Three blanks count as an empty password.
    const Case cases[] = {
        {QStringLiteral("0000"), QStringLiteral("1"), QStringLiteral("1"), "原密码不正确，不能更改密码！", kOldPasswordField},
        {old, QStringLiteral("   "), QStringLiteral("   "), "操作密码不能为空！", kNewPasswordField},
        {old, QStringLiteral("1"), QStringLiteral("2"), "两次密码不同,请重新输入！", kBothNewPasswordFields},
    };
    for (const auto& c : cases) {
        const Outcome outcome = ChangePassword(db, kSuperUser, c.old, c.fresh, c.confirmation);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(outcome.focus, c.focus);
    }
    EXPECT_TRUE(Login(db, kSuperUser, old).ok) << "a refused change keeps the password";
}

TEST(Permissions, TheSuperUserPassesEveryCheckWithoutAnyRows)
{
    ProgramFolder folder;
    // With the rights table empty, the pass can come only from the super user's name.
    folder.db().ExecStatement(QStringLiteral("delete from [工作人员操作权限]"));
    EXPECT_TRUE(PermissionRefusal(folder.db(), kSuperUser, QStringLiteral("数据恢复")).ok);
}

TEST(Permissions, ANewOperatorIsRefusedUntilTheRightIsTicked)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(AddOperator(db, QStringLiteral(" 小李 "), QStringLiteral("1"), QStringLiteral("1")).ok);
    // The name is stored trimmed, and a new operator gets 32 rows with the right at 0, so his
    // rights start out refused rather than missing.
    EXPECT_EQ(db.QueryRows(QStringLiteral("select * from [工作人员操作权限] where [操作人员]='小李' and [操作权限]=0")).rowCount(), 32);

    struct Case { const char* function; const char* refusal; };
    // The refusal repeats the function's name, though 其它操作 is worded with 会员 before it. An unknown
    // name such as 未知功能 is refused as well.
    const Case cases[] = {
        {"系统设置", "对不起，您无权进行系统设置操作！"},
        {"其它操作", "对不起，您无权进行会员其它操作！"},
        {"增加兑换商品", "对不起，您无权进行增加兑换商品操作！"},
        {"未知功能", "对不起，您无权进行未知功能操作！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PermissionRefusal(db, QStringLiteral("小李"), QString::fromUtf8(c.function)).message, QString::fromUtf8(c.refusal));

    // The last argument is the state the right has now, not the one wanted: false turns it on, and
    // true turns it off again.
    ToggleRight(db, QStringLiteral("小李"), QStringLiteral("系统设置"), false);
    EXPECT_TRUE(PermissionRefusal(db, QStringLiteral("小李"), QStringLiteral("系统设置")).ok);
    ToggleRight(db, QStringLiteral("小李"), QStringLiteral("系统设置"), true);
    EXPECT_FALSE(PermissionRefusal(db, QStringLiteral("小李"), QStringLiteral("系统设置")).ok);
}

TEST(Permissions, CheckPermissionShowsTheRefusalForTheCurrentOperator)
{
    ProgramFolder folder;
    ScriptedPrompter prompter;
    ASSERT_TRUE(AddOperator(folder.db(), QStringLiteral("小李"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // CheckPermission takes only the function, so the operator comes from the session and must be
    // set first.
    CurrentSession().CurrentOperator = QStringLiteral("小李");
    EXPECT_FALSE(CheckPermission(QStringLiteral("数据备份")));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("对不起，您无权进行数据备份操作！"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(prompter.messages[0].caption, QStringLiteral("提示信息"));
}

TEST(Permissions, AddingAnOperatorIsRefusedInTheOrderOfItsChecks)
{
    ProgramFolder folder;
    struct Case { QString name, password, confirmation; const char* message; };
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("1"), QStringLiteral("1"), "操作人员不能为空！"},
        {QStringLiteral("甲"), QStringLiteral(" "), QStringLiteral(" "), "操作密码不能为空！"},
        {QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("2"), "两次密码不同,请重新输入！"},
        {QStringLiteral("超级用户"), QStringLiteral("1"), QStringLiteral("1"), "请输入不同的操作人员！"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddOperator(folder.db(), c.name, c.password, c.confirmation).message, QString::fromUtf8(c.message));
    // The super user is still the sole operator: no refused call left a row behind.
    EXPECT_EQ(OperatorNames(folder.db()), QStringList{kSuperUser});
}

TEST(Permissions, DeletingAnOperatorRemovesHisRightsAndNeverTheSuperUser)
{
    ProgramFolder folder;
    Database& db = folder.db();
    ASSERT_TRUE(AddOperator(db, QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("1")).ok);
    DeleteOperator(db, QStringLiteral("甲"));
    DeleteOperator(db, kSuperUser);
    EXPECT_EQ(OperatorNames(db), QStringList{kSuperUser});
    // AddOperator gave 甲 his rows of rights, so an empty table shows they went with him; the super
    // user has none here either.
    EXPECT_TRUE(db.QueryRows(QStringLiteral("select * from [工作人员操作权限]")).isEmpty());
}
