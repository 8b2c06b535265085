/*
 * Inserts goods, member cards and card levels for the tests, one row per call. Each function binds
 * the fields of its fixture, or its arguments, to named placeholders, so a name in the statement
 * and the one in the list have to match. Columns missing from the statement keep their database
 * defaults, and a test that needs another value there updates the row afterwards.
 */
#include "core_fixtures.h"

void AddGoods(Database& db, const GoodsFixture& g)
{
    db.ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[商品条码],[预售单价],[数量],[最低折扣],"
                                    "[提成比例/金额],[所属类别],[提成类别]) values(:spbh,:spmc,:sptm,:ysdj,:sl,:zdzk,:tcbl,"
                                    ":sslb,:tclb)"),
                     {{QStringLiteral("spbh"), g.code},
                      {QStringLiteral("spmc"), g.name},
                      {QStringLiteral("sptm"), g.barcode},
                      {QStringLiteral("ysdj"), g.price},
                      {QStringLiteral("sl"), g.stock},
                      {QStringLiteral("zdzk"), g.lowestDiscount},
                      {QStringLiteral("tcbl"), g.commission},
                      {QStringLiteral("sslb"), g.category},
                      {QStringLiteral("tclb"), g.commissionKind}});
}

void AddCard(Database& db, const CardFixture& c)
{
    // The status is fixed at 可用, so a test of an unusable card must change it later. The remaining
    // counted uses are not written either; tests of counted consumption set them with an update.
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[卡内余额],"
                                    "[累计消费],[会员积分],[积分余额],[当前状态],[会员密码],[自动升级],[联系电话]) "
                                    "values(:hykh,:hyxm,:yhfs,:hyjb,:knye,:ljxf,:hyjf,:jfye,'可用',:hymm,:zdsj,:lxdh)"),
                     {{QStringLiteral("hykh"), c.card},
                      {QStringLiteral("hyxm"), c.name},
                      {QStringLiteral("yhfs"), c.scheme},
                      {QStringLiteral("hyjb"), c.level},
                      {QStringLiteral("knye"), c.balance},
                      {QStringLiteral("ljxf"), c.accumulated},
                      {QStringLiteral("hyjf"), c.points},
                      {QStringLiteral("jfye"), c.carried},
                      {QStringLiteral("hymm"), c.password},
                      {QStringLiteral("zdsj"), c.autoUpgrade},
                      {QStringLiteral("lxdh"), c.phone}});
}

void AddLevel(Database& db, const QString& name, double service, double product, qint64 low, qint64 high)
{
    // The level's name also serves as its number, so two levels need different names to stay
    // distinct. The column marked 上 takes the lower bound and 下 the upper one: a level from 1000
    // to 5000 points stores 1000 in 上.
    db.ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],"
                                    "[积分区间（下）]) values(:bh,:dj,:fw,:cp,:s,:x)"),
                     {{QStringLiteral("bh"), name},
                      {QStringLiteral("dj"), name},
                      {QStringLiteral("fw"), service},
                      {QStringLiteral("cp"), product},
                      {QStringLiteral("s"), low},
                      {QStringLiteral("x"), high}});
}
