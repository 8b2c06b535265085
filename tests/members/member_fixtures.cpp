/*
 * Inserts one member row straight into [会员信息], so a test can start from a chosen balance, status
 * or stored password without the checks of a normal save.
 */
#include "member_fixtures.h"

// [累计消费] starts at 0 and [其它信息] is an empty text; neither can be set through the fixture, so a
// test needing other values must update the row afterwards.
void AddMember(Database& db, const MemberFixture& m)
{
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[卡内余额],"
                                    "[累计消费],[会员积分],[当前状态],[会员密码],[自动升级],[联系电话],[其它信息]) "
                                    "values(:hykh,:hyxm,:yhfs,:hyjb,:knye,0,:hyjf,:dqzt,:hymm,:zdsj,:lxdh,'')"),
                     {{QStringLiteral("hykh"), m.card},
                      {QStringLiteral("hyxm"), m.name},
                      {QStringLiteral("yhfs"), m.scheme},
                      {QStringLiteral("hyjb"), m.level},
                      {QStringLiteral("knye"), m.balance},
                      {QStringLiteral("hyjf"), m.points},
                      {QStringLiteral("dqzt"), m.status},
                      {QStringLiteral("hymm"), m.password},
                      {QStringLiteral("zdsj"), m.autoUpgrade},
                      {QStringLiteral("lxdh"), m.phone}});
}
