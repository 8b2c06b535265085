#pragma once

#include "store/money.h"

#include <QList>
#include <QString>

class Database;

// The goods of the points page's tree: every category in stored order with
// its goods in stored order.
struct PointsGoodsItem {
    QString code;
    QString name;
    double price; // as stored: shown, never computed with
};

struct PointsGoodsCategory {
    QString name;
    QList<PointsGoodsItem> goods;
};

QList<PointsGoodsCategory> LoadPointsGoodsTree(Database& db);

// A goods node's text: code + ":" + name + " ￥" + price as "0.00"
// (kOutOfRangeText for a price Money does not hold).
QString PointsGoodsNodeText(const PointsGoodsItem& item);
