/*
 * Maintains the gift catalogue: typed fields are checked and written as a new or changed row, and
 * a row can be deleted by its key. SaveGift returns at the first refusal, naming the field to
 * focus, so nothing is written until every field has passed. Both writes finish by re-opening the
 * catalogue view.
 */
#include "points/exchange_gifts.h"

#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/key_text.h"
#include "store/typed_numbers.h"

namespace {

// A whole-number field's value; empty text counts as 0.
std::optional<int> OrZero(const QString& text, std::optional<int> (*read)(const QString&))
{
    // The reader is a parameter because stock and points follow different number rules; blank text
    // never reaches it.
    return text.trimmed().isEmpty() ? std::optional<int>(0) : read(text);
}

} // namespace

Outcome SaveGift(TglossdeskDMForm& dm, std::optional<qint64> key, const GiftEntry& entry)
{
    const QString code = entry.code.trimmed();
    const QString name = entry.name.trimmed();
    if (code.isEmpty())
        return Outcome::refused(QStringLiteral("商品编号不能为空！"), MessageIcon::Error, GiftField::code);
    if (Outcome o = KeyTextRefusal(code, QStringLiteral("商品编号"), GiftField::code); !o)
        return o;
    if (name.isEmpty())
        return Outcome::refused(QStringLiteral("商品名称不能为空！"), MessageIcon::Error, GiftField::name);
    // Only a new gift is looked up by its code. On a change the lookup would find the gift's own
    // row and refuse the save.
    if (!key
        && !dm.mainADOC.QueryRows(QStringLiteral("select * from [兑换商品] where [商品编号]=:spbh"),
                                  {{QStringLiteral("spbh"), code}})
                .isEmpty())
        return Outcome::refused(QStringLiteral("重复的商品编号！"), MessageIcon::Error, GiftField::code);
    // Exchanges may take the stock below zero; such a gift must stay editable.
    const std::optional<int> stock = OrZero(entry.stock, TypedCount);
    if (!stock)
        return Outcome::refused(NotANumberMessage(entry.stock), MessageIcon::Error, GiftField::stock);
    const std::optional<int> points = OrZero(entry.points, TypedWholeNumber);
    if (!points)
        return Outcome::refused(NotANumberMessage(entry.points), MessageIcon::Error, GiftField::points);

    Params params{{QStringLiteral("spbh"), code},
                  {QStringLiteral("spmc"), name},
                  {QStringLiteral("kcsl"), *stock},
                  {QStringLiteral("dhjf"), *points}};
    // The key finds the row here, while the code is just one of the values written. Without a key
    // the same parameters, lacking "bh", feed the insert.
    if (key) {
        params.insert(QStringLiteral("bh"), *key);
        dm.mainADOC.ExecUpdateOne(QStringLiteral("update [兑换商品] set [商品编号]=:spbh,[商品名称]=:spmc,"
                                                 "[库存数量]=:kcsl,[兑换积分]=:dhjf where [编号]=:bh"),
                                  params);
    } else {
        dm.mainADOC.ExecStatement(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                                 "values(:spbh,:spmc,:kcsl,:dhjf)"),
                                  params);
    }
    ReopenAfterCommit(dm.ADODS_dhsp);
    return Outcome::done();
}

void DeleteGift(TglossdeskDMForm& dm, qint64 key)
{
    dm.mainADOC.ExecStatement(QStringLiteral("delete from [兑换商品] where [编号]=:bh"), {{QStringLiteral("bh"), key}});
    ReopenAfterCommit(dm.ADODS_dhsp);
}
