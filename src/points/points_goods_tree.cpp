/*
 * Reads the goods categories and the goods under each into a two-level list, and formats the text
 * of one goods node.
 */
#include "points/points_goods_tree.h"

#include "store/database.h"

QList<PointsGoodsCategory> LoadPointsGoodsTree(Database& db)
{
    QList<PointsGoodsCategory> tree;
    const RowSet categories = db.QueryRows(QStringLiteral("select * from [商品类别] order by [编号]"));
    for (int c = 0; c < categories.rowCount(); ++c) {
        PointsGoodsCategory category{categories.value(c, QStringLiteral("类别名称")).toString(), {}};
        // Goods refer to their category by its name, not by a key, so two categories of the same
        // name would each list the same goods. A category without goods stays in the tree with an
        // empty list.
        const RowSet goods =
            db.QueryRows(QStringLiteral("select [商品编号],[商品名称],[预售单价] from [商品信息] where [所属类别]=:sslb order by [编号]"),
                         {{QStringLiteral("sslb"), category.name}});
        for (int g = 0; g < goods.rowCount(); ++g)
            category.goods.append({goods.value(g, 0).toString(), goods.value(g, 1).toString(),
                                   goods.value(g, 2).toDouble()});
        tree.append(std::move(category));
    }
    return tree;
}

QString PointsGoodsNodeText(const PointsGoodsItem& item)
{
    return item.code + QStringLiteral(":") + item.name + QStringLiteral(" ￥") + StoredFixed2(item.price);
}
