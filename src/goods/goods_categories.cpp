/*
 * Reads and writes the rows of [商品类别] with bound parameters, and keeps the reserved category from
 * being changed or deleted by key. Both writers look up the stored name of the row first and put
 * it to ProtectedCategoryRefusal, returning its refusal before any write. After the write they
 * re-open the data module's category list, so that it shows the new rows.
 */
#include "goods/goods_categories.h"

#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/key_text.h"

Outcome ProtectedCategoryRefusal(const QString& categoryName, CategoryChange change)
{
    if (categoryName != kServiceCategory)
        return Outcome::done();
    return Outcome::refused(change == CategoryChange::Modify
                                ? QStringLiteral("[服务类]是系统保留类别，不能被修改！")
                                : QStringLiteral("[服务类]是系统保留类别，不能被删除！"),
                            MessageIcon::Warning);
}

namespace {

// The stored name of the category row with that key; empty when there is none.
QString CategoryNameOf(Database& db, qint64 key)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select [类别名称] from [商品类别] where [编号]=:bh"),
                                     {{QStringLiteral("bh"), key}});
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
}

} // namespace

Outcome SaveCategory(TglossdeskDMForm& dm, std::optional<qint64> key, const CategoryEntry& entry)
{
    if (key) {
        // The name is read from the table by key, not taken from entry: giving the reserved row a
        // new name is refused too, because its stored name decides. A key without a row yields an
        // empty name, which passes this check.
        if (const Outcome protectedRow = ProtectedCategoryRefusal(CategoryNameOf(dm.mainADOC, *key), CategoryChange::Modify);
            !protectedRow)
            return protectedRow;
    }
    // Trimming comes before the checks, so a name of blanks alone is refused as empty and outer
    // blanks are not stored.
    const QString name = entry.name.trimmed();
    if (name.isEmpty())
        return Outcome::refused(QStringLiteral("类别名称不能为空！"), MessageIcon::Error, kCategoryNameField);
    if (Outcome o = KeyTextRefusal(name, QStringLiteral("类别名称"), kCategoryNameField); !o)
        return o;
    Params params{{QStringLiteral("lbbh"), entry.number.trimmed()}, {QStringLiteral("lbmc"), name}};
    if (key) {
        // Only the update has the placeholder :bh; the insert runs without this parameter.
        params.insert(QStringLiteral("bh"), *key);
        dm.mainADOC.ExecUpdateOne(
            QStringLiteral("update [商品类别] set [类别编号]=:lbbh,[类别名称]=:lbmc where [编号]=:bh"), params);
    } else {
        dm.mainADOC.ExecStatement(
            QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values(:lbbh,:lbmc)"), params);
    }
    ReopenAfterCommit(dm.ADODS_splb);
    return Outcome::done();
}

Outcome DeleteCategory(TglossdeskDMForm& dm, qint64 key)
{
    // The check must precede the delete, since the name can no longer be looked up once the row is
    // gone.
    if (const Outcome protectedRow = ProtectedCategoryRefusal(CategoryNameOf(dm.mainADOC, key), CategoryChange::Delete);
        !protectedRow)
        return protectedRow;
    dm.mainADOC.ExecStatement(QStringLiteral("delete from [商品类别] where [编号]=:bh"), {{QStringLiteral("bh"), key}});
    ReopenAfterCommit(dm.ADODS_splb);
    return Outcome::done();
}

QStringList CategoryNames(Database& db)
{
    return db.QueryRows(QStringLiteral("select [类别名称] from [商品类别] order by [编号]")).texts(0);
}
