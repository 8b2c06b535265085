/*
 * Covers saving, renaming and deleting goods categories, and the protection of the built-in
 * category 服务类. Goods hold a copy of the category name instead of a link, so the main test follows
 * one item while its category is renamed and then deleted. The steps build on each other: the
 * final checks rely on all other categories being gone.
 */
#include "program_folder.h"

#include "goods/goods_catalogue.h"
#include "goods/goods_categories.h"

#include <gtest/gtest.h>

namespace {

// Reads the name stored with item 0001 itself, without consulting the category table.
QString CategoryOfGoods(Database& db)
{
    return db.QueryRows(QStringLiteral("select [所属类别] from [商品信息] where [商品编号]='0001'")).value(0, 0).toString();
}

} // namespace

TEST(GoodsCategories, TheServiceCategoryIsReserved)
{
    const Outcome modify = ProtectedCategoryRefusal(QStringLiteral("服务类"), CategoryChange::Modify);
    EXPECT_EQ(modify.message, QStringLiteral("[服务类]是系统保留类别，不能被修改！"));
    EXPECT_EQ(modify.icon, MessageIcon::Warning);
    const Outcome remove = ProtectedCategoryRefusal(QStringLiteral("服务类"), CategoryChange::Delete);
    EXPECT_EQ(remove.message, QStringLiteral("[服务类]是系统保留类别，不能被删除！"));
    EXPECT_EQ(remove.icon, MessageIcon::Warning);
    // The reserved name is compared as a whole; a longer name that merely starts with it is free.
    EXPECT_TRUE(ProtectedCategoryRefusal(QStringLiteral("服务类别"), CategoryChange::Delete).ok);
}

TEST(GoodsCategories, NeedANameAndLeaveTheGoodsTheirCopiedName)
{
    ProgramFolder folder;
    Database& db = folder.db();
    folder.dm().ADODS_splb.Open();
    // Without a key SaveCategory adds a category; with one it changes the row that has this key.
    const Outcome empty = SaveCategory(folder.dm(), std::nullopt, {QStringLiteral("02"), QStringLiteral("  ")});
    EXPECT_EQ(empty.message, QStringLiteral("类别名称不能为空！"));
    EXPECT_EQ(empty.focus, kCategoryNameField);

    ASSERT_TRUE(SaveCategory(folder.dm(), std::nullopt, {QString(), QStringLiteral(" 饮料类 ")}).ok);
    // The service category is present from the start in a new database, and the added name was
    // stored without its spaces.
    EXPECT_EQ(CategoryNames(db), (QStringList{QStringLiteral("服务类"), QStringLiteral("饮料类")}));
    EXPECT_EQ(folder.dm().ADODS_splb.rowCount(), 2) << "the category list shows the new row";
    GoodsEntry goods;
    goods.category = QStringLiteral("饮料类");
    goods.code = QStringLiteral("0001");
    goods.name = QStringLiteral("矿泉水");
    ASSERT_TRUE(SaveGoods(folder.dm(), GoodsMode::Add, goods).ok);

    const qint64 key = db.QueryRows(QStringLiteral("select [编号] from [商品类别] where [类别名称]='饮料类'")).value(0, 0).toLongLong();
    // The key 编号 identifies the row and stays fixed, while the category number 类别编号 and the name
    // can both be changed through it.
    ASSERT_TRUE(SaveCategory(folder.dm(), key, {QStringLiteral("03"), QStringLiteral("饮品")}).ok);
    EXPECT_EQ(db.QueryRows(QStringLiteral("select [类别编号] from [商品类别] where [编号]=:bh"), {{QStringLiteral("bh"), key}})
                  .value(0, 0).toString(), QStringLiteral("03"));
    // Renaming to 饮品 does not reach the item, and deleting the category below does not clear its
    // copy either.
    EXPECT_EQ(CategoryOfGoods(db), QStringLiteral("饮料类"));
    ASSERT_TRUE(DeleteCategory(folder.dm(), key).ok);
    EXPECT_EQ(CategoryNames(db), QStringList{QStringLiteral("服务类")});
    EXPECT_EQ(CategoryOfGoods(db), QStringLiteral("饮料类"));

    // The operations themselves keep the service category, whoever calls them.
    const qint64 service = db.QueryRows(QStringLiteral("select [编号] from [商品类别]")).value(0, 0).toLongLong();
    // The select above needs no condition, since the service category is the only row left. The
    // new name is an ordinary one, so the refusal must come from the name stored under the key,
    // not from the one passed in.
    EXPECT_EQ(SaveCategory(folder.dm(), service, {QStringLiteral("01"), QStringLiteral("洗车类")}).message,
              QStringLiteral("[服务类]是系统保留类别，不能被修改！"));
    EXPECT_EQ(DeleteCategory(folder.dm(), service).message, QStringLiteral("[服务类]是系统保留类别，不能被删除！"));
    EXPECT_EQ(CategoryNames(db), QStringList{QStringLiteral("服务类")});
}
