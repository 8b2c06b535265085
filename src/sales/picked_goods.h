#pragma once

#include "sales/bill_lines.h"

#include <QString>
#include <QVariant>

#include <optional>

class View;

// The goods a row of a goods list stands for: its number, name and stored
// price; nothing when the price is one Money does not hold (a database
// changed by hand), so that no line is priced wrongly.
std::optional<ChosenGoods> GoodsOfRow(const QVariant& number, const QVariant& name, const QVariant& price);

// The goods a leaf of the picking window's goods tree stands for, read from
// its text "编号:名称 ￥0.00": the number before the first ":", the name from
// there to the first blank, the price after "￥". Nothing for a node that is
// no goods leaf (a category, the root, a text without "￥" or without a
// price after it).
std::optional<ChosenGoods> GoodsOfTreeLeaf(const QString& text);

// A bill line as the price-change window shows it.
struct PricedLine {
    qint64 key = 0;        // 编号
    QString goodsName;
    Money unitPrice;       // 单价
    double rate = 1;       // 打折率
    Money discountedPrice; // 折后单价
};

// The current line of the bill lines' view; nothing without lines or when a
// stored amount is one Money does not hold.
std::optional<PricedLine> CurrentPricedLine(const View& lines);
