#include "members/card_operations.h"

#include "members/card_number.h"
#include "members/member_password.h"
#include "store/database.h"
#include "store/key_text.h"
#include "store/password_hash.h"
#include "store/relative_change.h"
#include "store/typed_numbers.h"
#include "store/values.h"

namespace {

const QString kUsable = QStringLiteral("可用");
const QString kBlocked = QStringLiteral("不可用");
const QString kBlockedCardChange = QStringLiteral("该会员卡状态为不可用，不能换卡！");
const QString kBlockedTransfer = QStringLiteral("该会员卡状态为不可用，不能转帐！");

// The tables whose rows follow the member to a new card number, in the order
// they move. The open on-account bills go too: a bill is paid only by the
// member it was written for, and one left under the old number would be
// offered to whoever is given that number next.
const char* const kHistoryTables[] = {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费",
                                      "事件提醒", "消费商品",     "员工提成",  "挂帐单"};

// Done, with the message that tells the operator so.
Outcome Succeeded(const QString& message)
{
    Outcome done = Outcome::done();
    done.message = message;
    return done;
}

Params ByCard(const QString& cardNumber)
{
    return {{QStringLiteral("hykh"), cardNumber}};
}

// Expects a trimmed number, which every caller here passes. An empty row set means there is no
// such card.
RowSet MemberRow(Database& db, const QString& cardNumber)
{
    return db.QueryRows(QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"), ByCard(cardNumber));
}

Money StoredMoney(const QVariant& value)
{
    return Money::fromDouble(value.toDouble());
}

// Writes the status whatever it was before. The current status is checked in ReportCardLost and
// CancelCardLoss, before the password is asked.
void SetStatus(Database& db, const QString& cardNumber, const QString& status)
{
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [当前状态]=:dqzt where [会员卡号]=:hykh"),
                     {{QStringLiteral("dqzt"), status}, {QStringLiteral("hykh"), cardNumber}});
}

// Nothing for no such member, the refusal for a blocked one, else done with the member.
Outcome UsableMember(Database& db, const QString& cardNumber, const QString& blockedText, CardSummary& member)
{
    const std::optional<CardSummary> found = ReadCardSummary(db, cardNumber);
    if (!found)
        return Outcome::refused({});
    if (found->status != kUsable)
        return Outcome::refused(blockedText, MessageIcon::Warning);
    // The caller's member is filled only here; after a refusal it still holds what it held before.
    member = *found;
    return Outcome::done();
}

// The transfer's checks on the source card and the balances as the database
// holds them now; the amount to move when they pass.
Outcome CheckTransfer(Database& db, const TransferEntry& entry, Money& amount)
{
    const std::optional<CardSummary> source = ReadCardSummary(db, entry.sourceCard);
    if (!source)
        return Outcome::refused(kRowGoneMessage);
    if (source->status != kUsable)
        return Outcome::refused(kBlockedTransfer, MessageIcon::Warning);
    if (source->balance <= Money())
        return Outcome::refused(QStringLiteral("没有多余的金额可以转帐！"), MessageIcon::Warning);
    if (entry.wholeBalance) {
        amount = source->balance;
    } else {
        Money typed;
        if (Outcome o = ReadCents(entry.amount, kTransferAmountField, typed); !o)
            return o;
        if (typed == Money())
            return Outcome::refused(QStringLiteral("转帐金额不能是零！"), MessageIcon::Error, kTransferAmountField);
        if (typed > source->balance)
            return Outcome::refused(QStringLiteral("指定转入的金额超出卡内余额，不能转帐！"), MessageIcon::Warning,
                                    kTransferAmountField);
        amount = typed;
    }
    const QString target = TrimmedCardNumber(entry.targetCard);
    if (target.isEmpty())
        return Outcome::refused(QStringLiteral("请选择转入的会员卡号！"), MessageIcon::Warning);
    if (target == source->cardNumber)
        return Outcome::refused(QStringLiteral("同一卡号不能相互转帐！"), MessageIcon::Warning);
    if (MemberRow(db, target).isEmpty())
        return Outcome::refused(QStringLiteral("转入的会员卡号%1已不存在，不能转帐！").arg(target), MessageIcon::Warning);
    return Outcome::done();
}

// Tells AddToStoredAmount which cell to change: table, column, key column, key value. The card
// number must be trimmed already, since it is used as the key.
StoredNumber BalanceOf(const QString& cardNumber)
{
    return {QStringLiteral("会员信息"), QStringLiteral("卡内余额"), QStringLiteral("会员卡号"), cardNumber};
}

} // namespace

std::optional<CardSummary> ReadCardSummary(Database& db, const QString& cardNumber)
{
    const RowSet rows = MemberRow(db, TrimmedCardNumber(cardNumber));
    if (rows.isEmpty())
        return std::nullopt;
    const auto text = [&rows](const char* column) { return TextOf(rows.first(QString::fromUtf8(column))); };
    // The values are assigned by position, so they must keep the field order of CardSummary; two
    // swapped texts would still compile.
    return CardSummary{text("会员卡号"),
                       text("会员姓名"),
                       text("优惠方式"),
                       text("会员卡等级"),
                       StoredMoney(rows.first(QStringLiteral("卡内余额"))),
                       StoredMoney(rows.first(QStringLiteral("累计消费"))),
                       text("当前状态"),
                       text("其它信息")};
}

Outcome ConfirmMemberPassword(Database& db, const QString& cardNumber, const QString& typed, PasswordMode mode)
{
    // The same trimmed number serves the lookup and the status change, so the row updated is the
    // one whose password was verified.
    const QString card = TrimmedCardNumber(cardNumber);
    const RowSet rows = MemberRow(db, card);
    if (rows.isEmpty())
        return Outcome::refused({});
    if (!VerifyMemberPassword(TextOf(rows.first(QStringLiteral("会员密码"))), typed))
        return Outcome::refused(QStringLiteral("会员密码不正确！"), MessageIcon::Error, kCardPasswordField);
    // The status changes only after the password matched. Verify passes both branches and writes
    // nothing.
    if (mode == PasswordMode::ReportLoss) {
        SetStatus(db, card, kBlocked);
        return Succeeded(QStringLiteral("会员卡挂失成功！"));
    }
    if (mode == PasswordMode::CancelLoss) {
        SetStatus(db, card, kUsable);
        return Succeeded(QStringLiteral("会员卡取消挂失成功！"));
    }
    return Outcome::done();
}

// Only checks; the card is blocked later, when ConfirmMemberPassword runs with ReportLoss.
Outcome ReportCardLost(Database& db, const QString& cardNumber)
{
    const std::optional<CardSummary> member = ReadCardSummary(db, cardNumber);
    if (!member)
        return Outcome::refused({});
    if (member->status != kUsable)
        return Outcome::refused(QStringLiteral("该会员卡已挂失！"), MessageIcon::Warning);
    return Outcome::done();
}

Outcome CancelCardLoss(Database& db, const QString& cardNumber)
{
    const std::optional<CardSummary> member = ReadCardSummary(db, cardNumber);
    if (!member)
        return Outcome::refused({});
    // Any status other than 可用 may be cancelled, and a matching password then sets it to 可用.
    if (member->status == kUsable)
        return Outcome::refused(QStringLiteral("该会员卡未被挂失！"), MessageIcon::Warning);
    return Outcome::done();
}

Outcome CardChangeOpening(Database& db, const QString& cardNumber, CardSummary& member)
{
    if (TrimmedCardNumber(cardNumber) == kDefaultMemberCard)
        return Outcome::refused(QStringLiteral("卡号：0000是默认为会员，不能更换卡号！"), MessageIcon::Warning);
    return UsableMember(db, cardNumber, kBlockedCardChange, member);
}

Outcome ChangeCard(Database& db, const QString& cardNumber, const CardChangeEntry& entry)
{
    const QString oldCard = TrimmedCardNumber(cardNumber);
    const QString newCard = TrimmedCardNumber(entry.newCardNumber);
    if (newCard.isEmpty())
        return Outcome::refused(QStringLiteral("会员卡号不能为空！"), MessageIcon::Error, kNewCardField);
    if (Outcome o = KeyTextRefusal(newCard, QStringLiteral("会员卡号"), kNewCardField); !o)
        return o;
    // The checks read inside the transaction, so no other writer takes the new
    // number or blocks the card in between.
    Transaction transaction(db);
    if (!MemberRow(db, newCard).isEmpty())
        return Outcome::refused(QStringLiteral("会员卡号已存在！"), MessageIcon::Error, kNewCardField);
    if (Outcome o = LeftOnAccountBillsRefusal(db, newCard, kNewCardField); !o)
        return o;
    const RowSet old = MemberRow(db, oldCard);
    if (old.isEmpty())
        return Outcome::refused({});
    if (TextOf(old.first(QStringLiteral("当前状态"))) != kUsable)
        return Outcome::refused(kBlockedCardChange, MessageIcon::Warning);
    if (!VerifyMemberPassword(TextOf(old.first(QStringLiteral("会员密码"))), entry.oldPassword))
        return Outcome::refused(QStringLiteral("输入的旧密码不正确，请重新输入！"), MessageIcon::Warning,
                                kOldCardPasswordField);
    if (entry.newPassword.trimmed() != entry.confirmation.trimmed())
        return Outcome::refused(QStringLiteral("两次输入的会员密码不同，请重新输入！"), MessageIcon::Warning,
                                kNewCardPasswordField);

    // No password stays empty, which an empty field verifies; any other is stored only as its hash.
    const QString newPassword = entry.newPassword.trimmed();
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [会员密码]=:hymm where [会员卡号]=:hykh"),
                     {{QStringLiteral("hymm"), newPassword.isEmpty() ? QString() : PasswordHash(newPassword)},
                      {QStringLiteral("hykh"), oldCard}});
    const Params move{{QStringLiteral("newhykh"), newCard}, {QStringLiteral("oldhykh"), oldCard}};
    for (const char* table : kHistoryTables)
        db.ExecStatement(
            QStringLiteral("update [%1] set [会员卡号]=:newhykh where [会员卡号]=:oldhykh").arg(QString::fromUtf8(table)),
            move);
    db.ExecUpdateOne(QStringLiteral("update [会员信息] set [会员卡号]=:newhykh where [会员卡号]=:oldhykh"), move);
    transaction.Commit();
    return Succeeded(QStringLiteral("会员换卡成功！"));
}

Outcome TransferOpening(Database& db, const QString& cardNumber, CardSummary& source)
{
    return UsableMember(db, cardNumber, kBlockedTransfer, source);
}

Outcome TransferBalance(Database& db, const TransferEntry& entry, const std::function<bool()>& verifySourcePassword)
{
    Money amount;
    // The first run spares the operator the password question when the transfer would be refused
    // anyway.
    if (Outcome o = CheckTransfer(db, entry, amount); !o)
        return o;
    if (!verifySourcePassword())
        return Outcome::refused(QStringLiteral("会员密码不正确，无法正常转帐！"), MessageIcon::Warning);
    // The password window ran without a transaction; what it waited for may have changed.
    Transaction transaction(db);
    // Sets the amount again from the current balance: if the whole balance was chosen and it fell
    // from 80 to 60 while the password was being typed, 60 is moved.
    if (Outcome o = CheckTransfer(db, entry, amount); !o)
        return o;
    try {
        // Both changes are relative to the stored balances: moving 30 from a card with 100 to one
        // with 20 leaves 70 and 50. A MoneyRangeError from either one returns before Commit, so
        // that one card is not changed without the other.
        AddToStoredAmount(db, BalanceOf(TrimmedCardNumber(entry.targetCard)), amount);
        AddToStoredAmount(db, BalanceOf(TrimmedCardNumber(entry.sourceCard)), -amount);
    } catch (const MoneyRangeError&) {
        return Outcome::refused(MoneyRangeError::message(), MessageIcon::Error, kTransferAmountField);
    }
    transaction.Commit();
    return Succeeded(QStringLiteral("会员转帐成功！"));
}
