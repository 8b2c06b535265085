/*
 * Proposes codes for goods, filters the goods list, and checks, stores and deletes goods items.
 * SaveGoods works in stages: text fields, duplicate code, numbers, limits, then one transaction,
 * then the re-opening of the lists. Each refusal returns before the transaction starts and names
 * the field to focus. ProposeGoodsCode only suggests a code; the duplicate check in SaveGoods
 * decides whether it can be used.
 */
#include "goods/goods_catalogue.h"

#include "goods/goods_categories.h"
#include "goods/goods_lists.h"
#include "goods/stock_movements.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/key_text.h"
#include "store/typed_numbers.h"

#include <algorithm>

namespace {

// Accepts only ASCII digits, since NextGoodsCode compares with '9' and counts up the character
// itself; QChar::isDigit would also let digits of other scripts through. Empty text is no number.
bool AllDigits(const QString& text)
{
    return !text.isEmpty()
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number field's value, empty text taking the field's default; the first
// field that holds no number gives the refusal.
std::optional<Money> Read(const QString& text, const QString& defaultText, const QString& focus, Outcome& refusal)
{
    const std::optional<Money> value = TypedAmount(text.trimmed().isEmpty() ? defaultText : text);
    // The refusal tests true as long as nothing has failed, so a later bad field does not replace
    // the first message.
    if (!value && refusal)
        refusal = Outcome::refused(NotANumberMessage(text), MessageIcon::Error, focus);
    return value;
}

} // namespace

void FilterGoods(View& goods, const QString& category, const QString& name)
{
    // The "所有类别" entry is turned into empty text, which sets no category condition; passed on as
    // it is, it would be searched for as a category name.
    const QString chosen = category == kAllCategories ? QString() : category;
    goods.setFilters({{{QStringLiteral("所属类别")}, chosen}, {{QStringLiteral("商品名称")}, name.trimmed()}});
}

QString NextGoodsCode(const QString& code)
{
    if (!AllDigits(code))
        return {};
    // Decimal addition on the text, so that codes of any length count on.
    QString next = code;
    // Trailing nines turn to zero while the carry moves left, then the digit reached goes up by
    // one: "0199" becomes "0100" after the loop and "0200" after the step.
    int position = int(next.size()) - 1;
    while (position >= 0 && next[position] == u'9')
        next[position--] = u'0';
    // The position is below zero only when the whole code was nines, so the carry needs a new
    // first digit: "999" becomes "000", then "1000".
    if (position < 0)
        next.prepend(u'1');
    else
        next[position] = QChar(next[position].unicode() + 1);
    // Only pads short results, as "9" to "10" to "0010"; longer codes are not cut.
    return next.rightJustified(4, u'0');
}

QString ProposeGoodsCode(Database& db)
{
    // The newest item is found by its key [编号], not by the highest code: if "0050" was added first
    // and "0007" last, the proposal is "0008". On an empty table max() still returns one row,
    // holding null, hence the null test below.
    const RowSet newest = db.QueryRows(QStringLiteral("select max([编号]) from [商品信息]"));
    const QVariant key = newest.isEmpty() ? QVariant() : newest.value(0, 0);
    if (key.isNull() || key.toLongLong() == 0)
        return QStringLiteral("0001");
    const RowSet item = db.QueryRows(QStringLiteral("select [商品编号] from [商品信息] where [编号]=:bh"),
                                     {{QStringLiteral("bh"), key.toLongLong()}});
    // After a code that is not all digits, such as "A12", the proposal is empty and the operator
    // has to type a code.
    return item.isEmpty() ? QString() : NextGoodsCode(item.value(0, 0).toString());
}

Outcome SaveGoods(TglossdeskDMForm& dm, GoodsMode mode, const GoodsEntry& entry)
{
    const QString category = entry.category.trimmed();
    const QString code = entry.code.trimmed();
    if (category.isEmpty())
        return Outcome::refused(QStringLiteral("所属类别不能为空！"), MessageIcon::Error, GoodsField::category);
    if (Outcome o = KeyTextRefusal(category, QStringLiteral("所属类别"), GoodsField::category); !o)
        return o;
    if (code.isEmpty())
        return Outcome::refused(QStringLiteral("商品编号不能为空！"), MessageIcon::Error, GoodsField::code);
    if (Outcome o = KeyTextRefusal(code, QStringLiteral("商品编号"), GoodsField::code); !o)
        return o;
    if (entry.name.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("商品名称不能为空！"), MessageIcon::Error, GoodsField::name);
    const Params byCode{{QStringLiteral("spbh"), code}};
    // Only an add looks for the code, because in a modify the item being changed already holds it.
    if (mode == GoodsMode::Add
        && !dm.mainADOC.QueryRows(QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"), byCode).isEmpty())
        return Outcome::refused(QStringLiteral("该商品编号已存在！"), MessageIcon::Error, GoodsField::code);

    // Every number is read before anything is written.
    const QString zero = QStringLiteral("0");
    // Collects the first failure of the reads below. The optionals may be dereferenced only after
    // the refusal test that follows them.
    Outcome refusal;
    const auto salePrice = Read(entry.salePrice, zero, GoodsField::salePrice, refusal);
    const auto purchasePrice = Read(entry.purchasePrice, zero, GoodsField::purchasePrice, refusal);
    // A modify does not read the quantity field, so its text cannot cause a refusal; the zero only
    // fills the variable and is not stored. In an add, an empty quantity means 1.00.
    const auto quantity = mode == GoodsMode::Add ? Read(entry.quantity, QStringLiteral("1.00"), GoodsField::quantity, refusal)
                                                 : std::optional<Money>(Money());
    const auto lowestDiscount = Read(entry.lowestDiscount, zero, GoodsField::lowestDiscount, refusal);
    const auto commission = Read(entry.commission, zero, GoodsField::commission, refusal);
    if (!refusal)
        return refusal;
    // A lowest discount is a rate of the price; a percentage commission is shared out of the price.
    if (*lowestDiscount > Money::fromUnits(Money::kScale))
        return Outcome::refused(QStringLiteral("最低折扣不能大于1！"), MessageIcon::Error, GoodsField::lowestDiscount);
    // The limit holds for percentages only: 100 passes, 150 is refused as a percentage but
    // accepted as an amount.
    if (entry.commissionKind == CommissionKind::Percentage && *commission > Money::fromUnits(100 * Money::kScale))
        return Outcome::refused(QStringLiteral("提成比例不能大于100%！"), MessageIcon::Error, GoodsField::commission);

    // Shared by both statements: spbh is a stored value in the insert and the search key in the
    // update. The commission kind is stored as its enum number, 1 or 2, so renumbering
    // CommissionKind would change the meaning of existing rows.
    Params params{
        {QStringLiteral("spbh"), code},
        {QStringLiteral("spmc"), entry.name.trimmed()},
        {QStringLiteral("sptm"), entry.barcode.trimmed()},
        {QStringLiteral("ggxh"), entry.modelType.trimmed()},
        {QStringLiteral("ysdj"), salePrice->toDouble()},
        {QStringLiteral("jhdj"), purchasePrice->toDouble()},
        {QStringLiteral("dw"), entry.unit.trimmed()},
        {QStringLiteral("zdzk"), lowestDiscount->toDouble()},
        {QStringLiteral("tcbl"), commission->toDouble()},
        {QStringLiteral("sslb"), category},
        {QStringLiteral("tclb"), int(entry.commissionKind)},
    };
    Transaction transaction(dm.mainADOC);
    if (mode == GoodsMode::Add) {
        // Added for the insert alone, as the update has no :sl and leaves [数量] untouched.
        params.insert(QStringLiteral("sl"), quantity->toDouble());
        dm.mainADOC.ExecStatement(
            QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[商品条码],[规格型号],[预售单价],[进货单价],"
                           "[单位],[数量],[最低折扣],[提成比例/金额],[所属类别],[提成类别]) "
                           "values(:spbh,:spmc,:sptm,:ggxh,:ysdj,:jhdj,:dw,:sl,:zdzk,:tcbl,:sslb,:tclb)"),
            params);
        // An item added with the quantity left empty gets stock 1 and an opening movement of 1. A
        // service added the same way also gets 1 in [数量] but no movement, and a quantity of 0
        // records none either.
        if (category != kServiceCategory && *quantity != Money())
            InsertStockMovement(dm.mainADOC, code, *quantity, QString());
    } else {
        dm.mainADOC.ExecUpdateOne(
            QStringLiteral("update [商品信息] set [商品名称]=:spmc,[商品条码]=:sptm,[规格型号]=:ggxh,[预售单价]=:ysdj,"
                           "[进货单价]=:jhdj,[单位]=:dw,[最低折扣]=:zdzk,[提成比例/金额]=:tcbl,[所属类别]=:sslb,"
                           "[提成类别]=:tclb where [商品编号]=:spbh"),
            params);
    }
    transaction.Commit();
    // The lists are re-opened after the commit, so they read the stored row. The saved code is
    // handed over here, whereas DeleteGoods has no item left to name.
    ReopenAfterCommit([&] { ReopenGoodsLists(dm, code); });
    return Outcome::done();
}

// Expects the code exactly as stored, since it is not trimmed here as it is in SaveGoods.
void DeleteGoods(TglossdeskDMForm& dm, const QString& code)
{
    const Params byCode{{QStringLiteral("spbh"), code}};
    Transaction transaction(dm.mainADOC);
    // The movements go first, so none is left pointing to a missing item; the shared transaction
    // keeps the two deletions together.
    dm.mainADOC.ExecStatement(QStringLiteral("delete from [商品进退单] where [商品编号]=:spbh"), byCode);
    dm.mainADOC.ExecStatement(QStringLiteral("delete from [商品信息] where [商品编号]=:spbh"), byCode);
    transaction.Commit();
    ReopenAfterCommit([&] { ReopenGoodsLists(dm); });
}
