/*
 * Re-opens the goods lists and makes the row with the given code current when findRow finds one.
 */
#include "goods/goods_lists.h"

#include "store/data_module.h"

void ReopenGoodsPageList(TglossdeskDMForm& dm, const QString& code)
{
    dm.ADODS_spxx.Reopen();
    if (const int row = dm.ADODS_spxx.findRow(QStringLiteral("商品编号"), code); row >= 0)
        dm.ADODS_spxx.setCurrentRow(row);
}

void ReopenGoodsLists(TglossdeskDMForm& dm, const QString& code)
{
    ReopenGoodsPageList(dm, code);
    dm.ADODS_spxm.Reopen();
}
