/*
 * Keeps the discount schemes in [优惠方式]: checks what was typed, derives the description shown to
 * the operator and writes the row. SaveDiscountScheme runs the field checks first, then reads the
 * amounts of the chosen kind, and writes only when nothing refused. A scheme is found by its code,
 * but the fixed "不优惠" is recognised by its name, so changing and deleting look the name up by code
 * first. Adding and modifying share one set of parameters.
 */
#include "members/discount_schemes.h"

#include "store/database.h"
#include "store/key_text.h"
#include "store/typed_numbers.h"

namespace {

// A deposit bonus beyond a hundredfold is a typing error, not an offer.
constexpr int kMaxMultiplier = 100;

// An unknown code gives an empty name, which differs from "不优惠", so callers do not refuse it on
// that ground.
QString SchemeName(Database& db, const QString& code)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [优惠名称] from [优惠方式] where [编号]=:bh"),
                                     {{QStringLiteral("bh"), code}});
    return rows.isEmpty() ? QString() : rows.first(QStringLiteral("优惠名称")).toString();
}

bool Exists(Database& db, const QString& sql, const Params& params)
{
    return !db.QueryRows(sql, params).isEmpty();
}

// A blank multiplier means 1: the member is credited exactly what was paid. Saving and description
// both go through here, so they agree on the default.
QString MultiplierText(const QString& typed)
{
    const QString text = typed.trimmed();
    return text.isEmpty() ? QStringLiteral("1") : text;
}

// A step or cash amount of the second kind: a number, not zero.
Outcome ReadNonZeroAmount(const QString& text, const QString& field, Money& amount)
{
    // Blank text is turned into a zero amount, so it is refused with the message about zero rather
    // than as something that is not a number.
    const std::optional<Money> value = text.trimmed().isEmpty() ? Money() : TypedAmount(text);
    if (!value)
        return Outcome::refused(NotANumberMessage(text), MessageIcon::Error, field);
    if (*value == Money())
        return Outcome::refused(QStringLiteral("数据不能为零！"), MessageIcon::Error, field);
    // The caller's amount is set only on success; after a refusal it keeps its earlier value.
    amount = *value;
    return Outcome::done();
}

} // namespace

QString SchemeKindName(SchemeKind kind)
{
    return kind == SchemeKind::DepositBonus ? QStringLiteral("存款优惠") : QStringLiteral("消费金额转现金");
}

Outcome DiscountSchemeModification(const QString& schemeName)
{
    if (schemeName == kNoDiscountScheme)
        return Outcome::refused(QStringLiteral("“不优惠”为系统默认，不能修改！"), MessageIcon::Warning);
    return Outcome::done();
}

// A multiplier of 1.2 gives "实际款=所付存款*1.2", with the number as typed apart from outer spaces. The
// other kind names its step and its cash amount.
QString SchemeDescription(const DiscountSchemeFields& fields)
{
    if (fields.kind == SchemeKind::DepositBonus)
        return QStringLiteral("实际款=所付存款*") + MultiplierText(fields.multiplier);
    // Text that is no amount shows as zero instead of failing, so the function can be called on
    // unchecked fields. SaveDiscountScheme calls it after its own checks.
    const auto general = [](const QString& text) { return TypedAmount(text).value_or(Money()).toGeneral(); };
    return QStringLiteral("累计消费%1元，转换现金%2元").arg(general(fields.step), general(fields.cash));
}

Outcome SaveDiscountScheme(Database& db, const DiscountSchemeFields& fields, SchemeSave mode)
{
    const QString code = fields.code.trimmed();
    const QString name = fields.name.trimmed();
    if (code.isEmpty())
        return Outcome::refused(QStringLiteral("优惠编号不能为空！"), MessageIcon::Error, kSchemeCodeField);
    if (name.isEmpty())
        return Outcome::refused(QStringLiteral("优惠名称不能为空！"), MessageIcon::Error, kSchemeNameField);
    // The name serves as a key: members refer to their scheme by it, not by the code.
    if (Outcome o = KeyTextRefusal(name, QStringLiteral("优惠名称"), kSchemeNameField); !o)
        return o;
    // Only an added scheme can collide: a change finds its row by the code and does not write the
    // name.
    if (mode == SchemeSave::Add) {
        if (Exists(db, QStringLiteral("select * from [优惠方式] where [编号]=:bh"), {{QStringLiteral("bh"), code}}))
            return Outcome::refused(QStringLiteral("重复的优惠编号！"), MessageIcon::Error, kSchemeCodeField);
        if (Exists(db, QStringLiteral("select * from [优惠方式] where [优惠名称]=:yhmc"), {{QStringLiteral("yhmc"), name}}))
            return Outcome::refused(QStringLiteral("重复的优惠名称！"), MessageIcon::Error, kSchemeNameField);
    }

    // Whatever the chosen kind does not use stays zero and is written as such, so switching a
    // scheme from one kind to the other wipes the old kind's amounts.
    double multiplier = 0;
    Money step;
    Money cash;
    if (fields.kind == SchemeKind::DepositBonus) {
        // The range check below takes 0.5 and 100 but refuses 0 and 100.5.
        const std::optional<double> value = TypedDecimal(MultiplierText(fields.multiplier));
        if (!value)
            return Outcome::refused(NotANumberMessage(fields.multiplier), MessageIcon::Error, kMultiplierField);
        // A recharge credits the amount paid times the multiplier: 0 credits nothing.
        if (*value <= 0 || *value > kMaxMultiplier)
            return Outcome::refused(QStringLiteral("优惠倍数必须大于0，且不能大于%1！").arg(kMaxMultiplier),
                                    MessageIcon::Error, kMultiplierField);
        multiplier = *value;
    } else {
        if (Outcome o = ReadNonZeroAmount(fields.step, kStepField, step); !o)
            return o;
        if (Outcome o = ReadNonZeroAmount(fields.cash, kCashField, cash); !o)
            return o;
    }
    // The window never opens "不优惠" for a change; the row itself is checked as well.
    if (mode == SchemeSave::Modify && SchemeName(db, code) == kNoDiscountScheme)
        return DiscountSchemeModification(kNoDiscountScheme);

    // Two columns are easily confused: [编号] is the code typed by the operator and finds the row,
    // [优惠编号] is the kind as a number, 1 or 2. The new name is used by the insert alone.
    const Params params{{QStringLiteral("bh"), code},
                        {QStringLiteral("yhmc"), name},
                        {QStringLiteral("yhzl"), SchemeKindName(fields.kind)},
                        {QStringLiteral("yhl"), multiplier},
                        {QStringLiteral("ljxf"), QVariant::fromValue(step)},
                        {QStringLiteral("zhxj"), QVariant::fromValue(cash)},
                        {QStringLiteral("yhsm"), SchemeDescription(fields)},
                        {QStringLiteral("yhbh"), int(fields.kind)}};
    if (mode == SchemeSave::Add)
        db.ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],"
                                        "[优惠说明],[优惠编号]) values(:bh,:yhmc,:yhzl,:yhl,:ljxf,:zhxj,:yhsm,:yhbh)"),
                         params);
    else // the name stays as it was added: members carry it
        db.ExecUpdateOne(QStringLiteral("update [优惠方式] set [优惠种类]=:yhzl,[优惠量]=:yhl,[累计消费]=:ljxf,"
                                        "[转换现金]=:zhxj,[优惠说明]=:yhsm,[优惠编号]=:yhbh where [编号]=:bh"),
                         params);
    return Outcome::done();
}

Outcome DeleteDiscountScheme(Database& db, const QString& code, const std::function<bool()>& confirmDeletion)
{
    // Checked before the question, so the operator is not asked to confirm a deletion that would
    // be refused.
    if (SchemeName(db, code) == kNoDiscountScheme)
        return Outcome::refused(QStringLiteral("“不优惠”为系统默认，不能删除！"), MessageIcon::Warning);
    // Declining also ends in done, so the outcome alone does not tell whether the row was deleted.
    if (confirmDeletion())
        db.ExecStatement(QStringLiteral("delete from [优惠方式] where [编号]=:bh"), {{QStringLiteral("bh"), code}});
    return Outcome::done();
}
