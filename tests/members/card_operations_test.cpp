/*
 * Exercises the operations on a member's card against a real database: checking the password,
 * reporting a loss and cancelling it, changing the card number and transferring the balance. The
 * fixture seeds three cards, and the tests call the operation functions directly, without windows,
 * then compare the returned outcome with the expected message, icon and focus field. Text dumps of
 * the tables show what was written or left alone. Loss and cancellation take two calls, a check
 * and then the password confirmation that writes the status. A transfer takes the password
 * question as a callback, which the tests also use to change the data between its two checks.
 */
#include "member_fixtures.h"
#include "program_folder.h"
#include "second_writer.h"

#include "members/card_number.h"
#include "members/card_operations.h"
#include "members/member_password.h"
#include "store/password_hash.h"
#include "store/typed_numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Seeds a different kind of card for each path: 1001 has 100 and a hashed password, 1002 has 5 and
// a plain-text one, 1003 is blocked and has no password. The expected dumps below repeat these
// balances, so a change here must be carried into them.
class CardOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        MemberFixture source(QStringLiteral("1001"));
        source.balance = 100;
        source.password = PasswordHash(QStringLiteral("123"));
        AddMember(db(), source);
        MemberFixture target(QStringLiteral("1002"), QStringLiteral("李四"));
        target.balance = 5;
        target.password = QStringLiteral("legacy"); // saved before passwords were hashed
        AddMember(db(), target);
        MemberFixture blocked(QStringLiteral("1003"), QStringLiteral("王五"));
        blocked.status = QStringLiteral("不可用");
        blocked.balance = 7;
        AddMember(db(), blocked);
    }

    Database& db() { return folder.db(); }
    // Sorting by card number fixes the row order, so whole dumps can be compared as text: columns
    // are joined by "|", rows by a line break, and a balance shows no padding zeros (35.5, not
    // 35.50).
    QString Members() { return RowsText(db(), QStringLiteral("select [会员卡号],[卡内余额],[当前状态] from [会员信息] order by [会员卡号]")); }

    // GoogleTest builds a new fixture object for each TEST_F, so every test starts from its own
    // folder and database and may change them freely.
    ProgramFolder folder;
};

// What a refusal must report besides ok being false. An empty focus means that the outcome names
// no field to return to.
struct Refusal {
    QString message;
    MessageIcon icon;
    QString focus;
};

// Uses EXPECT throughout, so one run reports every part that differs. The context tells which case
// failed, since the reported line lies in this helper and is the same for all callers.
void ExpectRefused(const Outcome& outcome, const Refusal& expected, const std::string& context)
{
    EXPECT_FALSE(outcome.ok) << context;
    EXPECT_EQ(outcome.message, expected.message) << context;
    EXPECT_EQ(outcome.icon, expected.icon) << context;
    EXPECT_EQ(outcome.focus, expected.focus) << context;
}

// The table as SetUp leaves it. Card 0000 is not added there: it is already in the database of a
// new program folder.
const QString kMembersBefore = QStringLiteral("0000|0|可用\n1001|100|可用\n1002|5|可用\n1003|7|不可用");

} // namespace

// Needs no database, because the stored value is passed in.
TEST(VerifyMemberPassword, MatchesTheHashOrALegacyPlainValueOfTheTrimmedText)
{
    const QString hash = PasswordHash(QStringLiteral("6688"));
    EXPECT_TRUE(VerifyMemberPassword(hash, QStringLiteral(" 6688 ")));
    EXPECT_FALSE(VerifyMemberPassword(hash, QStringLiteral("6689")));
    EXPECT_TRUE(VerifyMemberPassword(QStringLiteral("abc"), QStringLiteral("abc ")));
    EXPECT_FALSE(VerifyMemberPassword(QStringLiteral("abc"), QStringLiteral("ABC")));
    // With no stored password, a blank entry passes because trimming leaves it empty as well,
    // while any real text such as "1" must fail.
    EXPECT_TRUE(VerifyMemberPassword(QString(), QStringLiteral("  ")));
    EXPECT_FALSE(VerifyMemberPassword(QString(), QStringLiteral("1")));
}

TEST_F(CardOperations, LossAndItsCancellationGoThroughThePasswordWindow)
{
    // 1001 is in use, so there is no loss to cancel; 1003 is already blocked, so its loss can't be
    // reported again. Each check refuses the state that the other one requires.
    ExpectRefused(CancelCardLoss(db(), QStringLiteral("1001")), {QStringLiteral("该会员卡未被挂失！"), MessageIcon::Warning, {}}, "cancel");
    ExpectRefused(ReportCardLost(db(), QStringLiteral("1003")), {QStringLiteral("该会员卡已挂失！"), MessageIcon::Warning, {}}, "again");
    // An unknown card gives an empty message, so there is no text to show for it.
    EXPECT_EQ(ReportCardLost(db(), QStringLiteral("9999")).message, QString());
    // Success here means that the password may now be asked for. The status is still unwritten, as
    // the dump after the wrong password shows.
    ASSERT_TRUE(ReportCardLost(db(), QStringLiteral(" 1001 ")).ok);

    ExpectRefused(ConfirmMemberPassword(db(), QStringLiteral("1001"), QStringLiteral("12"), PasswordMode::ReportLoss),
                  {QStringLiteral("会员密码不正确！"), MessageIcon::Error, kCardPasswordField}, "wrong");
    EXPECT_EQ(Members(), kMembersBefore);
    EXPECT_EQ(ConfirmMemberPassword(db(), QStringLiteral("1001"), QStringLiteral(" 123"), PasswordMode::ReportLoss).message,
              QStringLiteral("会员卡挂失成功！"));
    // The status changes in the password confirmation, not in ReportCardLost.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [当前状态] from [会员信息] where [会员卡号]='1001'")), QStringLiteral("不可用"));

    ASSERT_TRUE(CancelCardLoss(db(), QStringLiteral("1001")).ok);
    EXPECT_EQ(ConfirmMemberPassword(db(), QStringLiteral("1001"), QStringLiteral("123"), PasswordMode::CancelLoss).message,
              QStringLiteral("会员卡取消挂失成功！"));
    // Verifying alone changes nothing; a member without password is verified with an empty field.
    const Outcome verified = ConfirmMemberPassword(db(), QStringLiteral("1003"), {}, PasswordMode::Verify);
    EXPECT_TRUE(verified.ok);
    EXPECT_EQ(verified.message, QString());
    EXPECT_TRUE(ConfirmMemberPassword(db(), QStringLiteral("1002"), QStringLiteral("legacy"), PasswordMode::Verify).ok);
    EXPECT_EQ(ConfirmMemberPassword(db(), QStringLiteral("9999"), {}, PasswordMode::Verify).message, QString());
    // The loss and its cancellation undo each other, so the table must again equal the seeded
    // state.
    EXPECT_EQ(Members(), kMembersBefore);
}

TEST_F(CardOperations, ACardChangeMovesTheHistoryWithTheOpenOnAccountBills)
{
    // The tables whose rows must follow the card. Both 1001 and 1002 get a row in each, so an
    // update that forgot its card condition would show up by moving 1002's row too.
    const char* const history[] = {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费",
                                   "事件提醒", "消费商品",     "员工提成", "挂帐单"};
    for (const char* table : history)
        for (const char* card : {"1001", "1002"}) {
            // A consumption's number is its key: each row gets one.
            const QString extra = QString::fromUtf8(table) == QStringLiteral("会员消费") ? QStringLiteral("[消费编号],") : QString();
            // For 会员消费 this gives "([消费编号],[会员卡号]) values(:hykh,:hykh)": the card number doubles
            // as the row's key, which keeps the two rows distinct. The other tables get the card
            // number alone.
            db().ExecStatement(QStringLiteral("insert into [%1] (%2[会员卡号]) values(%3:hykh)")
                                   .arg(QString::fromUtf8(table), extra, extra.isEmpty() ? QString() : QStringLiteral(":hykh,")),
                               {{QStringLiteral("hykh"), QString::fromUtf8(card)}});
        }
    // Makes 1001 the introducer of 1002, to pin down below that this reference keeps the old
    // number when the card changes.
    db().ExecStatement(QStringLiteral("update [会员信息] set [介绍人]='1001' where [会员卡号]='1002'"));

    CardSummary shown;
    ASSERT_TRUE(CardChangeOpening(db(), QStringLiteral("1001"), shown).ok);
    EXPECT_EQ(shown.balance.toFixed2(), QStringLiteral("100.00"));
    // The entry holds the new number, the old password, the new password and its repetition. The
    // blanks are deliberate: " 2001 " must be stored as 2001, and "9" and "9 " must count as
    // equal.
    const Outcome changed = ChangeCard(db(), QStringLiteral("1001"),
                                       {QStringLiteral(" 2001 "), QStringLiteral("123"), QStringLiteral("9"), QStringLiteral("9 ")});
    ASSERT_TRUE(changed.ok) << changed.message.toStdString();
    EXPECT_EQ(changed.message, QStringLiteral("会员换卡成功！"));

    for (const char* table : history)
        EXPECT_EQ(RowsText(db(),
                      QStringLiteral("select [会员卡号] from [%1] order by [会员卡号]").arg(QString::fromUtf8(table))),
            QStringLiteral("1002\n2001"))
            << table;
    // No row is left under 1001: the member's own row was renumbered with its balance of 100, not
    // copied.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [会员卡号],[卡内余额],[介绍人] from [会员信息] where [会员卡号] in ('1001','2001','1002') order by [会员卡号]")),
              QStringLiteral("1002|5|1001\n2001|100|"));
    // The new password must be stored hashed, and the hash must verify the trimmed "9".
    const QString stored = RowsText(db(), QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='2001'"));
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(VerifyMemberPassword(stored, QStringLiteral("9")));
}

TEST_F(CardOperations, ACardChangeIsRefusedInTheOrderOfItsChecksAndWritesNothing)
{
    CardSummary shown;
    ExpectRefused(CardChangeOpening(db(), QStringLiteral("0000"), shown),
                  {QStringLiteral("卡号：0000是默认为会员，不能更换卡号！"), MessageIcon::Warning, {}}, "0000");
    ExpectRefused(CardChangeOpening(db(), QStringLiteral("1003"), shown),
                  {QStringLiteral("该会员卡状态为不可用，不能换卡！"), MessageIcon::Warning, {}}, "blocked");
    EXPECT_EQ(CardChangeOpening(db(), QStringLiteral("9999"), shown).message, QString());

    struct Case {
        CardChangeEntry entry;
        Refusal refusal;
    };
    // The first five entries also carry a wrong old password and two unequal new ones, so getting
    // the message about the number proves that it is checked first. In the second, the literal is
    // split before "2" because a hex escape takes in every hex digit that follows, and \x1b2 would
    // be read as one character.
    const Case cases[] = {
        {{QStringLiteral("  "), QStringLiteral("x"), {}, QStringLiteral("1")},
         {QStringLiteral("会员卡号不能为空！"), MessageIcon::Error, kNewCardField}},
        {{QStringLiteral("1\x01\x07\x1b" "2"), QStringLiteral("x"), {}, QStringLiteral("1")},
         {QStringLiteral("会员卡号不能含有控制字符或无效字符！"), MessageIcon::Error, kNewCardField}},
        {{QString(10000, QLatin1Char('2')), QStringLiteral("x"), {}, QStringLiteral("1")},
         {QStringLiteral("会员卡号不能超过20个字符！"), MessageIcon::Error, kNewCardField}},
        {{QStringLiteral("1002 "), QStringLiteral("x"), {}, QStringLiteral("1")},
         {QStringLiteral("会员卡号已存在！"), MessageIcon::Error, kNewCardField}},
        // The open bill of a member deleted since names this number.
        {{QStringLiteral("3001"), QStringLiteral("x"), {}, QStringLiteral("1")},
         {QStringLiteral("该卡号还有其他会员未结的挂帐单，不能用作新的会员卡号！"), MessageIcon::Error, kNewCardField}},
        {{QStringLiteral("2001"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1")},
         {QStringLiteral("输入的旧密码不正确，请重新输入！"), MessageIcon::Warning, kOldCardPasswordField}},
        {{QStringLiteral("2001"), QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("2")},
         {QStringLiteral("两次输入的会员密码不同，请重新输入！"), MessageIcon::Warning, kNewCardPasswordField}},
    };
    // No member has card 3001, so the number is refused because of this bill and not as a
    // duplicate. The row must exist before the loop runs.
    db().ExecStatement(QStringLiteral("insert into [挂帐单] ([挂帐单号],[会员卡号]) values('G0','3001')"));
    for (const Case& c : cases)
        ExpectRefused(ChangeCard(db(), QStringLiteral("1001"), c.entry), c.refusal, c.refusal.message.toStdString());
    EXPECT_EQ(ChangeCard(db(), QStringLiteral("9999"), {QStringLiteral("2001"), {}, {}, {}}).message, QString());
    EXPECT_EQ(Members(), kMembersBefore);
}

// The road: 1001 with an open bill of 60 becomes 2001; the bill is
// 2001's to pay, and a new member given 1001 has nothing on his tab.
TEST_F(CardOperations, AnOpenBillFollowsItsMemberToTheNewCardAndIsNotLeftForTheOldNumber)
{
    db().ExecStatement(QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费金额],[结帐状态]) "
                                      "values('20260105001','1001',60,'挂单')"));
    db().ExecStatement(QStringLiteral("insert into [挂帐单] ([挂帐单号],[挂帐金额],[会员卡号]) values('20260105001',60,'1001')"));
    // Both new password fields are empty, which is accepted because they agree.
    ASSERT_TRUE(ChangeCard(db(), QStringLiteral("1001"), {QStringLiteral("2001"), QStringLiteral("123"), {}, {}}).ok);
    const auto tab = [this](const char* card) {
        return RowsText(db(), QStringLiteral("select [挂帐单号],[挂帐金额] from [挂帐单] where [会员卡号]='%1'")
                                  .arg(QString::fromUtf8(card)));
    };
    EXPECT_EQ(tab("2001"), QStringLiteral("20260105001|60"));
    EXPECT_EQ(tab("1001"), QString());
    // Nothing names 1001 any more: it may be given to a new member.
    EXPECT_EQ(LeftOnAccountBillsRefusal(db(), QStringLiteral("1001"), kNewCardField).ok, true);
}

// A card blocked after the window opened is refused inside the transaction,
// also when another program blocks it while the password window is open.
TEST_F(CardOperations, ACardBlockedMeanwhileIsNeitherTransferredFromNorChanged)
{
    const Refusal transferRefused{QStringLiteral("该会员卡状态为不可用，不能转帐！"), MessageIcon::Warning, {}};
    CardSummary shown;
    ASSERT_TRUE(TransferOpening(db(), QStringLiteral("1001"), shown).ok);
    // Optional, so that the second writer starts inside the callback, at the moment the password
    // is asked, and can be ended by the test afterwards.
    std::optional<SecondWriter> blocker;
    const auto blockMeanwhile = [this, &blocker] {
        blocker.emplace(folder.path(), QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"),
                        Params{});
        // Answers that the password was right, so the refusal can come only from the status being
        // checked again after the question.
        return true;
    };
    ExpectRefused(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral("1002"), false, QStringLiteral("1")},
                                  blockMeanwhile),
                  transferRefused, "blocked while the password was asked");
    // Ends the second writer before the table is read and before the test writes to the same row
    // itself.
    blocker.reset();
    EXPECT_EQ(Members(), QStringLiteral("0000|0|可用\n1001|100|不可用\n1002|5|可用\n1003|7|不可用"));

    // Blocked before "确定": refused before the password is asked.
    db().ExecStatement(QStringLiteral("update [会员信息] set [当前状态]='可用' where [会员卡号]='1001'"));
    // Both openings accept the card while it is still usable. The block that follows therefore has
    // to be found by the operations themselves, not by the check made when the window opened.
    ASSERT_TRUE(TransferOpening(db(), QStringLiteral("1001"), shown).ok);
    ASSERT_TRUE(CardChangeOpening(db(), QStringLiteral("1001"), shown).ok);
    db().ExecStatement(QStringLiteral("update [会员信息] set [当前状态]='不可用' where [会员卡号]='1001'"));
    bool asked = false;
    // The assignment also yields true, so the callback would let the transfer go on if it were
    // ever called; asked staying false proves that the refusal came first.
    ExpectRefused(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral("1002"), true, {}},
                                  [&asked] { return asked = true; }),
                  transferRefused, "blocked before confirming");
    EXPECT_FALSE(asked);
    ExpectRefused(ChangeCard(db(), QStringLiteral("1001"), {QStringLiteral("2001"), QStringLiteral("123"), {}, {}}),
                  {QStringLiteral("该会员卡状态为不可用，不能换卡！"), MessageIcon::Warning, {}}, "card change");
    EXPECT_EQ(Members(), QStringLiteral("0000|0|可用\n1001|100|不可用\n1002|5|可用\n1003|7|不可用"));
}

TEST_F(CardOperations, ATransferMovesTheWholeOrAGivenAmountToAnyExistingCard)
{
    int asked = 0;
    const auto yes = [&asked] { ++asked; return true; };
    // The false flag means a given amount, true the whole balance. 30.5 leaves 69.5 on 1001 and
    // makes 35.5 on 1002; the second transfer then moves all 69.5, giving 7 + 69.5 = 76.5 on 1003.
    EXPECT_EQ(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral(" 1002 "), false, QStringLiteral("30.5")}, yes).message,
              QStringLiteral("会员转帐成功！"));
    // A blocked target is allowed.
    ASSERT_TRUE(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral("1003"), true, {}}, yes).ok);
    // The password is asked once per transfer, although the balance is checked twice.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Members(), QStringLiteral("0000|0|可用\n1001|0|可用\n1002|35.5|可用\n1003|76.5|不可用"));
    // A transfer changes the two balances but must not be booked as a recharge.
    EXPECT_EQ(RowsText(db(), QStringLiteral("select count(*) from [会员充值]")), QStringLiteral("0"));
}

TEST_F(CardOperations, ATransferIsRefusedInTheOrderOfItsChecksAndMovesNothing)
{
    CardSummary source;
    ExpectRefused(TransferOpening(db(), QStringLiteral("1003"), source),
                  {QStringLiteral("该会员卡状态为不可用，不能转帐！"), MessageIcon::Warning, {}}, "blocked");
    // Gives the first case a source with nothing to move. The comparison dump is taken after this
    // line, since kMembersBefore no longer matches.
    db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=0 where [会员卡号]='1002'"));
    struct Case {
        TransferEntry entry;
        // What the password callback returns. It is false in the last case alone, whose entry is
        // otherwise valid, so nothing but the password can refuse it.
        bool passwordAnswer;
        Refusal refusal;
    };
    // An empty amount counts as zero, while "-5" is refused as not being a number. 100.01 is just
    // over the balance of 100, and "1001 " is recognised as the source card once trimmed.
    const Case cases[] = {
        {{QStringLiteral("1002"), QStringLiteral("1001"), true, {}}, true,
         {QStringLiteral("没有多余的金额可以转帐！"), MessageIcon::Warning, {}}},
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, QStringLiteral("0")}, true,
         {QStringLiteral("转帐金额不能是零！"), MessageIcon::Error, kTransferAmountField}},
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, {}}, true,
         {QStringLiteral("转帐金额不能是零！"), MessageIcon::Error, kTransferAmountField}},
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, QStringLiteral("-5")}, true,
         {NotANumberMessage(QStringLiteral("-5")), MessageIcon::Error, kTransferAmountField}},
        {{QStringLiteral("1001"), QStringLiteral("1002"), false, QStringLiteral("100.01")}, true,
         {QStringLiteral("指定转入的金额超出卡内余额，不能转帐！"), MessageIcon::Warning, kTransferAmountField}},
        {{QStringLiteral("1001"), QStringLiteral("  "), true, {}}, true,
         {QStringLiteral("请选择转入的会员卡号！"), MessageIcon::Warning, {}}},
        {{QStringLiteral("1001"), QStringLiteral("1001 "), true, {}}, true,
         {QStringLiteral("同一卡号不能相互转帐！"), MessageIcon::Warning, {}}},
        // The target was deleted after it was chosen: nothing leaves the source.
        {{QStringLiteral("1001"), QStringLiteral("1009"), true, {}}, true,
         {QStringLiteral("转入的会员卡号1009已不存在，不能转帐！"), MessageIcon::Warning, {}}},
        {{QStringLiteral("1001"), QStringLiteral("1002"), true, {}}, false,
         {QStringLiteral("会员密码不正确，无法正常转帐！"), MessageIcon::Warning, {}}},
    };
    const QString before = Members();
    for (const Case& c : cases) {
        const bool answer = c.passwordAnswer;
        ExpectRefused(TransferBalance(db(), c.entry, [answer] { return answer; }), c.refusal, c.refusal.message.toStdString());
    }
    EXPECT_EQ(Members(), before);
}

TEST_F(CardOperations, ATransferMovesTheBalanceAsItStandsWhenConfirmedNotAsTheWindowShowedIt)
{
    CardSummary shown;
    ASSERT_TRUE(TransferOpening(db(), QStringLiteral("1001"), shown).ok);
    EXPECT_EQ(shown.balance.toFixed2(), QStringLiteral("100.00"));
    // While the password window is open, another counter books 40 off the source card.
    const auto spendMeanwhile = [this] {
        // Leaves 60 of the 100 shown. The whole-balance transfer must move those 60, giving 5 + 60
        // = 65; using the balance shown would create 40 out of nothing.
        db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]-40 where [会员卡号]='1001'"));
        return true;
    };
    ASSERT_TRUE(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral("1002"), true, {}}, spendMeanwhile).ok);
    EXPECT_EQ(Members(), QStringLiteral("0000|0|可用\n1001|0|可用\n1002|65|可用\n1003|7|不可用"));

    // A given amount that no longer fits is refused at the second check.
    db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=50 where [会员卡号]='1001'"));
    // 30 fits the 50 present at the first check but not the 10 left after the question. The
    // refusal moves nothing, and the other counter's write stays, hence 10 in the dump.
    const auto spendMost = [this] {
        db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=10 where [会员卡号]='1001'"));
        return true;
    };
    EXPECT_EQ(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral("1002"), false, QStringLiteral("30")}, spendMost).message,
              QStringLiteral("指定转入的金额超出卡内余额，不能转帐！"));
    EXPECT_EQ(Members(), QStringLiteral("0000|0|可用\n1001|10|可用\n1002|65|可用\n1003|7|不可用"));

    // Another program's write that is still open when the transfer begins is waited for and kept.
    SecondWriter other(folder.path(),
                       QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+20 where [会员卡号]='1002'"), {});
    ASSERT_TRUE(TransferBalance(db(), {QStringLiteral("1001"), QStringLiteral("1002"), true, {}}, [] { return true; }).ok);
    // 65 + 20 from the other program + 10 transferred = 95. A transfer that wrote back a target
    // balance read before the other write was finished would give 75 and lose the 20.
    EXPECT_EQ(Members(), QStringLiteral("0000|0|可用\n1001|0|可用\n1002|95|可用\n1003|7|不可用"));
}
