#include "members/card_number.h"

#include "store/database.h"

Outcome LeftOnAccountBillsRefusal(Database& db, const QString& cardNumber, const QString& field)
{
    if (db.QueryRows(QStringLiteral("select [编号] from [挂帐单] where [会员卡号]=:hykh"),
                     {{QStringLiteral("hykh"), cardNumber}})
            .isEmpty())
        return Outcome::done();
    return Outcome::refused(QStringLiteral("该卡号还有其他会员未结的挂帐单，不能用作新的会员卡号！"), MessageIcon::Error,
                            field);
}
