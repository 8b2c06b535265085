/*
 * Turns database rows and tree texts into goods and line values. Prices pass a Money check first,
 * and one that fails yields nothing instead of a partly filled result.
 */
#include "sales/picked_goods.h"

#include "store/values.h"
#include "store/view.h"

namespace {

std::optional<Money> StoredAmount(const QVariant& value)
{
    const double stored = value.toDouble();
    // Tested before converting, so the caller gets an empty result for an amount out of range. A
    // null value reads as 0.
    if (!Money::holds(stored))
        return std::nullopt;
    return Money::fromDouble(stored);
}

} // namespace

std::optional<ChosenGoods> GoodsOfRow(const QVariant& number, const QVariant& name, const QVariant& price)
{
    const std::optional<Money> stored = StoredAmount(price);
    if (!stored)
        return std::nullopt;
    return ChosenGoods{TextOf(number), TextOf(name), *stored};
}

std::optional<ChosenGoods> GoodsOfTreeLeaf(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    const qsizetype yuan = text.indexOf(u'￥');
    if (colon < 0 || yuan < 0)
        return std::nullopt;
    const std::optional<Money> price = Money::fromText(text.mid(yuan + 1).trimmed());
    if (!price)
        return std::nullopt;
    const qsizetype blank = text.indexOf(u' ', colon + 1);
    // For "12:茶 ￥8.50" the colon is at 2 and the blank at 4, so one character from 3 is the name.
    // Without a blank, -1 takes the rest of the text.
    const QString name = text.mid(colon + 1, blank < 0 ? -1 : blank - colon - 1);
    return ChosenGoods{text.left(colon), name, *price};
}

std::optional<PricedLine> CurrentPricedLine(const View& lines)
{
    if (!lines.hasRows())
        return std::nullopt;
    // Both amounts must hold, or the whole line is withheld.
    const std::optional<Money> unitPrice = StoredAmount(lines.currentValue(QStringLiteral("单价")));
    const std::optional<Money> discounted = StoredAmount(lines.currentValue(QStringLiteral("折后单价")));
    if (!unitPrice || !discounted)
        return std::nullopt;
    return PricedLine{lines.currentValue(QStringLiteral("编号")).toLongLong(),
                      TextOf(lines.currentValue(QStringLiteral("商品名称"))), *unitPrice,
                      lines.currentValue(QStringLiteral("打折率")).toDouble(), *discounted};
}
