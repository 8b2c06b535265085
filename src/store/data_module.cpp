/*
 * Holds the program's database connection together with a View for each list, lookup and
 * statistic, each given the connection, a name and a statement text at construction. The
 * constructor also sets how some views page, show and hide their columns, and registers the object
 * so that instance() can find it. OpenDatabase then connects to the database of a folder and has
 * its schema upgraded. It opens no view: that is left to the code that needs one. CloseDatabase
 * closes the views first and the connection last, relying on views() to name them all.
 */
#include "store/data_module.h"

#include "store/bill_number_order.h"
#include "store/database_access.h"
#include "store/schema_upgrade.h"

namespace {
// The module that instance() hands out: the one constructed last, or null before the first is
// built and after that one is destroyed. The pointer does not own the object.
TglossdeskDMForm* current = nullptr;
} // namespace

// Views are separate objects even where their statements match: ADODS_hyxx and ADODS_hyqktj read
// the same members, but only the first is given key pages in the body. A name such as :hykh, :xfbh
// or :time1 is the parameter the opening caller must supply under that spelling. Where rows can
// share a date, a closing [rowid] or [编号] fixes their sequence. Bills go by BillNumberOrder:
// 20240517999 and 202405171000 share a day, but their lengths are 11 and 12, so the newest-first
// ADOQ_xfxx puts 1000 ahead of 999.
TglossdeskDMForm::TglossdeskDMForm()
    : QObject(nullptr)
    , ADODS_czkdj(mainADOC, QStringLiteral("ADODS_czkdj"), QStringLiteral("select * from [储值卡等级] order by [编号]"))
    , ADODS_listczkdj(
          mainADOC, QStringLiteral("ADODS_listczkdj"), QStringLiteral("select * from [储值卡等级] order by [编号]"))
    , ADOQ_czkdjxx(mainADOC, QStringLiteral("ADOQ_czkdjxx"),
          QStringLiteral("select * from [储值卡等级] where [会员卡等级]=:hykjb order by [编号]"))
    , ADODS_yhfs(mainADOC, QStringLiteral("ADODS_yhfs"),
          QStringLiteral("select [编号],[优惠名称],[优惠种类],[优惠说明] from [优惠方式] order by [rowid]"))
    , ADOQ_yhmcxx(
          mainADOC, QStringLiteral("ADOQ_yhmcxx"), QStringLiteral("select * from [优惠方式] where [优惠名称]=:yhmc"))
    , ADODS_hyxx(
          mainADOC, QStringLiteral("ADODS_hyxx"), QStringLiteral("select * from [会员信息]  order by [会员卡号]"))
    , ADODS_hydjxx(
          mainADOC, QStringLiteral("ADODS_hydjxx"), QStringLiteral("select * from [会员信息] order by [会员卡号]"))
    , ADODS_hyqktj(
          mainADOC, QStringLiteral("ADODS_hyqktj"), QStringLiteral("select * from [会员信息]  order by [会员卡号]"))
    , ADODS_dxhy(mainADOC, QStringLiteral("ADODS_dxhy"), QStringLiteral("select * from [会员信息] order by [会员卡号]"))
    , ADOQ_hykhxx(
          mainADOC, QStringLiteral("ADOQ_hykhxx"), QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"))
    , ADODS_xfhy(mainADOC, QStringLiteral("ADODS_xfhy"),
          QStringLiteral("select [会员卡号],[会员姓名],[会员卡等级] as [会员等级],[车牌号码],[联系电话],[联系地址] "
                         "from [会员信息] order by [会员卡号]"))
    , ADOQ_cphy(mainADOC, QStringLiteral("ADOQ_cphy"), QStringLiteral(""))
    , ADODS_jsrxx(mainADOC, QStringLiteral("ADODS_jsrxx"),
          QStringLiteral("select [会员卡号],[会员姓名],[加入日期],[联系电话],[联系地址] from [会员信息] where "
                         "[会员卡号]<>'0000' order by [会员卡号]"))
    , ADODS_listdjhy(mainADOC, QStringLiteral("ADODS_listdjhy"),
          QStringLiteral(
              "select [会员卡号],[会员姓名],[介绍人] from [会员信息] where [会员卡号]<>'0000' order by [会员卡号]"))
    , ADODS_zrhy(mainADOC, QStringLiteral("ADODS_zrhy"),
          QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[联系地址] from [会员信息] order by [会员卡号]"))
    , ADODS_txhy(mainADOC, QStringLiteral("ADODS_txhy"),
          QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[联系地址] from [会员信息] order by [会员卡号]"))
    , ADODS_listhyxx(mainADOC, QStringLiteral("ADODS_listhyxx"),
          QStringLiteral(
              "select [会员卡号],[会员姓名],[联系电话],[卡内余额],[出生日期] from [会员信息] order by [会员卡号]"))
    , ADOQ_xfxx(mainADOC, QStringLiteral("ADOQ_xfxx"),
          QStringLiteral("select [消费编号],[消费日期],[消费金额],[消费次数],[所得积分],[消费备注] from [会员消费] "
                         "where [会员卡号]=:hykh order by ")
              + BillNumberOrder(QStringLiteral("[消费编号]"), true))
    , ADOQ_xfspxx(mainADOC, QStringLiteral("ADOQ_xfspxx"),
          QStringLiteral("select [商品名称],([单价]*[折扣率]) as [单价],[数量],[折后金额] as [合计金额] from "
                         "[消费商品] where [消费编号]=:xfbh order by [rowid]"))
    , ADOQ_xfspxfbh(
          mainADOC, QStringLiteral("ADOQ_xfspxfbh"),
          QStringLiteral("select * from [消费商品] where [消费编号]=:xfbh order by [rowid]"))
    , ADOQ_gzd(mainADOC, QStringLiteral("ADOQ_gzd"),
          QStringLiteral("select * from [挂帐单] where [会员卡号]=:hykh order by ")
              + BillNumberOrder(QStringLiteral("[挂帐单号]"), false) + QStringLiteral(",[编号]"))
    , ADOQ_jfhsp(mainADOC, QStringLiteral("ADOQ_jfhsp"),
          QStringLiteral("select [兑换日期],[商品编号],[商品名称],[兑换数量],[兑换分数],[剩余积分],[rowid] as [记录号] "
                         "from [兑换商品记录] where [会员卡号]=:hykh order by [rowid]"))
    , ADOQ_xfdqtx(mainADOC, QStringLiteral("ADOQ_xfdqtx"), QStringLiteral(""))
    , ADODS_tmpgrtx(
          mainADOC, QStringLiteral("ADODS_tmpgrtx"), QStringLiteral("select * from [临时个人提醒] order by [rowid]"))
    , ADODS_splb(mainADOC, QStringLiteral("ADODS_splb"), QStringLiteral("select * from [商品类别] order by [编号]"))
    , ADODS_listsplb(mainADOC, QStringLiteral("ADODS_listsplb"), QStringLiteral("select * from [商品类别] order by [编号]"))
    , ADODS_spxx(mainADOC, QStringLiteral("ADODS_spxx"), QStringLiteral("select * from [商品信息] order by [商品编号]"))
    , ADODS_spxm(mainADOC, QStringLiteral("ADODS_spxm"),
          QStringLiteral("select [商品编号],[商品名称],[预售单价] as [单价] from [商品信息] order by [编号]"))
    , ADODS_spxx1(mainADOC, QStringLiteral("ADODS_spxx1"),
          QStringLiteral("select [商品编号],[商品名称],[预售单价] as [单价],[数量],[最低折扣] from [商品信息] order by "
                         "[商品编号]"))
    , ADODS_xzxfsp(mainADOC, QStringLiteral("ADODS_xzxfsp"),
          QStringLiteral("select [商品编号] as [编号],[商品名称],[预售单价] as [单价],[数量] as [库存量],[最低折扣] "
                         "from [商品信息] order by [编号]"))
    , ADODS_jcsp(mainADOC, QStringLiteral("ADODS_jcsp"),
          QStringLiteral("select [商品编号] as [服务编号],[商品名称] as [服务名称],[预售单价] as [售价] from "
                         "[商品信息] order by [商品编号]"))
    , ADOQ_spbhxx(
          mainADOC, QStringLiteral("ADOQ_spbhxx"), QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"))
    , ADOQ_sptmxx(
          mainADOC, QStringLiteral("ADOQ_sptmxx"),
          QStringLiteral("select * from [商品信息] where [商品条码]=:sptm order by [编号]"))
    , ADODS_kcsptj(mainADOC, QStringLiteral("ADODS_kcsptj"),
          QStringLiteral("select [商品编号],[商品名称],[单位],[预售单价],[进货单价],[数量],([进货单价]*[数量]) as "
                         "[库存总价],[最低折扣],[所属类别] from [商品信息] order by [编号]"))
    , ADODS_jfsp(mainADOC, QStringLiteral("ADODS_jfsp"), QStringLiteral("select * from [积分商品] order by [编号]"))
    , ADOQ_jfspxx(
          mainADOC, QStringLiteral("ADOQ_jfspxx"),
          QStringLiteral("select * from [积分商品] where [商品编号]=:spbh order by [编号]"))
    , ADODS_dhsp(mainADOC, QStringLiteral("ADODS_dhsp"), QStringLiteral("select * from [兑换商品] order by [编号]"))
    , ADODS_dhspqd(mainADOC, QStringLiteral("ADODS_dhspqd"),
          QStringLiteral("select [商品编号],[商品名称],[库存数量],[兑换积分] from [兑换商品] order by [编号]"))
    , ADOQ_dhspxx(
          mainADOC, QStringLiteral("ADOQ_dhspxx"),
          QStringLiteral("select * from [兑换商品] where [商品编号]=:spbh order by [编号]"))
    , ADODS_tmpdhsp(
          mainADOC, QStringLiteral("ADODS_tmpdhsp"), QStringLiteral("select * from [临时兑换商品] order by [rowid]"))
    , ADODS_ygxx(mainADOC, QStringLiteral("ADODS_ygxx"), QStringLiteral("select * from [员工信息] order by [编号]"))
    , ADODS_ygxm(mainADOC, QStringLiteral("ADODS_ygxm"), QStringLiteral("select [员工姓名] from [员工信息] order by [编号]"))
    , ADODS_syyg(mainADOC, QStringLiteral("ADODS_syyg"), QStringLiteral("select * from [所有员工] order by [rowid]"))
    , ADODS_tmptc(mainADOC, QStringLiteral("ADODS_tmptc"), QStringLiteral(""))
    , ADODS_tmpygtc(
          mainADOC, QStringLiteral("ADODS_tmpygtc"), QStringLiteral("select * from [临时员工提成] order by [rowid]"))
    , ADODS_tmpxfsp(mainADOC, QStringLiteral("ADODS_tmpxfsp"), QStringLiteral("select * from [临时消费商品] order by [编号]"))
    , ADODS_tmpxfcs(
          mainADOC, QStringLiteral("ADODS_tmpxfcs"), QStringLiteral("select * from [临时消费次数] order by [rowid]"))
    , ADODS_tmpjccz(
          mainADOC, QStringLiteral("ADODS_tmpjccz"), QStringLiteral("select * from [临时计次充值] order by [rowid]"))
    , ADOQ_jcczxx(mainADOC, QStringLiteral("ADOQ_jcczxx"),
          QStringLiteral("select * from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh order by [rowid]"))
    , ADOQ_hyjcxx(mainADOC, QStringLiteral("ADOQ_hyjcxx"),
          QStringLiteral("select [服务编号],[服务名称],[交费金额],[可用次数],[交费日期] from [会员计次充值] where "
                         "[会员卡号]=:hykh order by [交费日期],[服务编号],[rowid]"))
    , ADODS_txxm(mainADOC, QStringLiteral("ADODS_txxm"), QStringLiteral("select * from [提醒项目]"))
    , ADODS_jfsz(mainADOC, QStringLiteral("ADODS_jfsz"), QStringLiteral("select * from [积分设置]"))
    , ADODS_dxsz(mainADOC, QStringLiteral("ADODS_dxsz"), QStringLiteral("select * from [短信设置]"))
    , ADODS_sjtx(mainADOC, QStringLiteral("ADODS_sjtx"), QStringLiteral("select * from [事件提醒] order by [编号]"))
    , ADODS_tmpsjtx(mainADOC, QStringLiteral("ADODS_tmpsjtx"),
          QStringLiteral("select * from [临时事件提醒] order by [编号] DESC"))
    , ADODS_mrtx(mainADOC, QStringLiteral("ADODS_mrtx"), QStringLiteral("select * from [每日提醒] order by [rowid]"))
    , ADOQ_mrdqtx(mainADOC, QStringLiteral("ADOQ_mrdqtx"),
          QStringLiteral(
              "select [到期提醒].[会员卡号],[会员姓名],[联系电话],[事件名称] as [提醒事件],[到期时间] as [提醒时间] "
              "from [到期提醒],[会员信息] where [到期提醒].[会员卡号]=[会员信息].[会员卡号] and [到期时间]=:txsj "
              "order by [到期提醒].[编号]"))
    , ADOQ_hydqtx(mainADOC, QStringLiteral("ADOQ_hydqtx"),
          QStringLiteral("select [编号],[事件名称],[到期时间],[备注] from [到期提醒] where [会员卡号]=:hykh order by "
                         "[到期时间] DESC,[编号]"))
    , ADOQ_dqtx(mainADOC, QStringLiteral("ADOQ_dqtx"), QStringLiteral(""))
    , ADODS_sjmc(mainADOC, QStringLiteral("ADODS_sjmc"), QStringLiteral("select * from [事件名称] order by [编号]"))
    , ADODS_gzry(mainADOC, QStringLiteral("ADODS_gzry"),
          QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户' order by [rowid]"))
    , ADOQ_czqx(mainADOC, QStringLiteral("ADOQ_czqx"),
          QStringLiteral("select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where "
                         "[操作人员]=:czry order by [rowid]"))
    , ADOQ_findgzqx(mainADOC, QStringLiteral("ADOQ_findgzqx"),
          QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"))
    , ADOQ_findsamery(mainADOC, QStringLiteral("ADOQ_findsamery"),
          QStringLiteral("select * from [操作人员] where [操作人员]=:czry"))
    , ADODS_gzqx(mainADOC, QStringLiteral("ADODS_gzqx"), QStringLiteral("select * from [操作权限集合表] order by [rowid]"))
    , ADOQ_hyxfhz(mainADOC, QStringLiteral("ADOQ_hyxfhz"),
          QStringLiteral("select * from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2 order by [消费日期],[rowid]"))
    , ADOQ_hyxfhzmx(mainADOC, QStringLiteral("ADOQ_hyxfhzmx"),
          QStringLiteral("select [商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额] from [消费商品] where "
                         "[消费编号]=:xfbh order by [商品编号],[rowid]"))
    , ADOQ_hyxfmx(mainADOC, QStringLiteral("ADOQ_hyxfmx"),
          QStringLiteral("select [消费日期],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[商品编号],[商品名称],[单价],"
                         "[数量],[折扣率],[折后金额],[操作员] from [消费商品] where [消费日期]>=:time1 and "
                         "[消费日期]<=:time2 order by [消费日期],[rowid]"))
    , ADOQ_hyxfph(mainADOC, QStringLiteral("ADOQ_hyxfph"),
          QStringLiteral("select [会员消费].[会员卡号],[会员消费].[会员姓名],[加入日期],[优惠方式],[会员消费].[会员卡等级],"
                         "[会员积分],count([会员消费].[会员卡号]) as [消费次数],sum([消费金额]) as [消费总额] from "
                         "[会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 "
                         "and [消费日期]<=:time2 group by [会员消费].[会员卡号],[会员消费].[会员姓名],[加入日期],"
                         "[优惠方式],[会员消费].[会员卡等级],[会员积分] order by sum([消费金额]) DESC,[会员消费].[会员卡号]"))
    , ADOQ_gzdcx(mainADOC, QStringLiteral("ADOQ_gzdcx"),
          QStringLiteral("select * from [挂帐单] where [挂帐时间]>=:time1 and [挂帐时间]<=:time2 order by [挂帐时间],[编号]"))
    , ADOQ_gzdmx(mainADOC, QStringLiteral("ADOQ_gzdmx"),
          QStringLiteral("select [商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额] from [消费商品] where "
                         "[消费编号]=:xfbh order by [商品编号],[rowid]"))
    , ADODS_ygtchz(mainADOC, QStringLiteral("ADODS_ygtchz"), QStringLiteral("select * from [员工提成汇总] order by [rowid]"))
    , ADODS_ygtcmx(
          mainADOC, QStringLiteral("ADODS_ygtcmx"), QStringLiteral("select * from [员工提成明细] order by [日期],[rowid]"))
    , ADODS_hyqk(mainADOC, QStringLiteral("ADODS_hyqk"), QStringLiteral(""))
    , ADODS_csrqtj(
          mainADOC, QStringLiteral("ADODS_csrqtj"), QStringLiteral("select * from [出生日期统计] order by [出生日期]"))
    , ADOQ_hycz(mainADOC, QStringLiteral("ADOQ_hycz"),
          QStringLiteral("select * from [会员充值] where [交费日期]>=:time1 and [交费日期]<=:time2 order by [交费日期],[rowid]"))
    , ADOQ_dhsptj(mainADOC, QStringLiteral("ADOQ_dhsptj"),
          QStringLiteral("select [会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],[兑换数量],[兑换分数] from "
                         "[兑换商品记录] where [兑换日期]>=:time1 and [兑换日期]<=:time2 order by [兑换日期],[rowid]"))
    , ADOQ_spjth(mainADOC, QStringLiteral("ADOQ_spjth"),
          QStringLiteral("select [商品进退单].[日期],[商品进退单].[商品编号],[商品名称],[进货单价] as [进价],[预售单价] "
                         "as [售价],[商品进退单].[数量] as [进货数量],([商品进退单].[数量]*[进货单价]) as [进货总价],"
                         "[所属类别],[操作员],[备注] from [商品进退单],[商品信息] where [日期]>=:time1 and "
                         "[日期]<=:time2 and [商品进退单].[商品编号]=[商品信息].[商品编号] order by [日期],[商品进退单].[rowid]"))
    , ADOQ_spxfhz(mainADOC, QStringLiteral("ADOQ_spxfhz"),
          QStringLiteral("select [商品编号],[商品名称],[所属类别],sum([数量]) as [消费数量],sum([折后金额]) as "
                         "[合计金额] from [消费商品] where [消费日期]>=:time1 and [消费日期]<=:time2 group by "
                         "[商品编号],[商品名称],[所属类别] order by [商品编号],[商品名称],[所属类别]"))
    , ADOQ_spxfmx(mainADOC, QStringLiteral("ADOQ_spxfmx"),
          QStringLiteral("select [消费日期],[所属类别],[商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额],[操作员] "
                         "from [消费商品] where [消费日期]>=:time1 and [消费日期]<=:time2 order by [消费日期],[rowid]"))
{
    // Set once the members are built, so instance() does not lead to a module whose views do not
    // exist yet. A module built while another lives takes the place over. The settings that follow
    // lean on the statements above: key pages go by 会员卡号, and each list given them both selects
    // that column and orders by it. Change one of those orders and the paging key no longer
    // matches the order of the rows.
    current = this;
    // The member-bound lists of the checkout page grow without end on the
    // walk-in card: they fetch a page at a time as they are scrolled.
    for (View* list : {&ADOQ_xfxx, &ADOQ_gzd, &ADOQ_jfhsp, &ADOQ_xfdqtx})
        list->setPageSize(kMemberListPage);
    // The member lists that grids show by card number show their first rows
    // at once and fetch the rest while the operator looks at them. Lists that
    // operations walk to the end (statistics, SMS, scans) fetch all at once.
    for (View* list : {&ADODS_hyxx, &ADODS_hydjxx, &ADODS_dxhy, &ADODS_xfhy, &ADODS_jsrxx, &ADODS_zrhy, &ADODS_txhy})
        list->setKeyPages(QStringLiteral("会员卡号"), kMemberKeyPage);
    // The amounts and quantities the statistics compute.
    const std::pair<View*, const char*> money[] = {{&ADOQ_hyxfph, "消费总额"}, {&ADOQ_spxfhz, "合计金额"},
                                                   {&ADODS_kcsptj, "库存总价"}, {&ADOQ_spjth, "进货总价"}};
    // Each of these columns is a sum or a product, with no stored column behind it to say that it
    // is money. The name must equal the alias in that view's statement, so renaming one means
    // changing both. In ADOQ_spjth a 进货单价 of 2.5 and a 数量 of 4 give a 进货总价 of 10, which is an
    // amount and not a plain number. The array holds narrow literals, and fromUtf8 reads them
    // rightly only if they are compiled as UTF-8.
    for (const auto& [list, column] : money)
        list->setColumnKind(QString::fromUtf8(column), ColumnKind::Money);
    // This is the sum of [数量], computed like the amounts but not money: sales of 1.5 and 2 make
    // 3.5 pieces. The same view's 合计金额 was marked as money in the loop above, so the two computed
    // columns of one row differ in kind.
    ADOQ_spxfhz.setColumnKind(QStringLiteral("消费数量"), ColumnKind::Real);
    // A line's price after its rate is computed, yet shows as the prices beside it do ("0.00").
    ADOQ_xfspxx.setColumnKind(QStringLiteral("单价"), ColumnKind::Money);
    // An exchange record is changed or deleted by its row key, which no grid shows.
    ADOQ_jfhsp.setHiddenColumns({QStringLiteral("记录号")});
}

// The body only withdraws the registration and does not call CloseDatabase. The views and the
// connection are destroyed after it as members, in the reverse of the order in which the class
// declares them.
TglossdeskDMForm::~TglossdeskDMForm()
{
    // If a later module has taken the place over, the pointer is no longer this object's and must
    // stay, or instance() would lose a module that is still alive.
    if (current == this)
        current = nullptr;
}

// Hands out the registered module by reference and creates none, so one must have been constructed
// before the first call and must outlive the use of the reference.
TglossdeskDMForm& TglossdeskDMForm::instance()
{
    // The check exists in builds with assertions on. Elsewhere the line compiles to nothing, and
    // the precondition rests on the caller alone.
    Q_ASSERT(current);
    return *current;
}

// Can be called again to move to another folder: whatever was open is closed first. The views are
// left closed at the end, so lists shown before the call have to be opened again by their users.
void TglossdeskDMForm::OpenDatabase(const QString& programFolder)
{
    // On the first call this runs with nothing opened yet, so closing a view or the connection has
    // to be harmless when it is already closed. Later it releases the old database before
    // programFolder_ and mainADOC turn to the new one.
    CloseDatabase();
    // Kept before the open is tried, so if opening throws, the member already names the new folder
    // while the old database is closed.
    programFolder_ = programFolder;
    OpenProgramDatabase(mainADOC, programFolder);
    // Needs the connection opened on the line above, and comes before a view can read from it. The
    // statements in the constructor name their tables and columns outright, so these have to exist
    // by the time the first view is opened. CloseDatabase has closed the views by now, so none
    // holds rows read before the upgrade.
    UpgradeSchema(mainADOC);
}

// The View objects outlive this call; only their data and the connection go. The same objects can
// therefore serve the next OpenDatabase, and references to them held elsewhere stay valid.
void TglossdeskDMForm::CloseDatabase()
{
    // The views read through mainADOC, so they are closed while it is still there. Each is closed
    // whether or not it was opened, which saves keeping a record of the open ones.
    for (View* view : views())
        view->Close();
    mainADOC.Close();
}

// Names every view the constructor's initializer list builds, in the same order. It is kept by
// hand: a view added to the class must be added here too, or CloseDatabase passes it by and it is
// still open when the connection closes. The pointers lead to members of this object, so the
// caller must not delete them or use them after the module is gone.
QList<View*> TglossdeskDMForm::views()
{
    // The position in the list has no meaning to CloseDatabase, which treats all entries alike.
    // The group at the end is not the whole of the statistics either: ADODS_kcsptj, whose 库存总价 the
    // constructor marks as a statistic's amount, stands among the goods lists. Code that needs
    // only the statistics views should name them and not count from a position here.
    return { &ADODS_czkdj, &ADODS_listczkdj, &ADOQ_czkdjxx, &ADODS_yhfs, &ADOQ_yhmcxx, &ADODS_hyxx, &ADODS_hydjxx,
        &ADODS_hyqktj, &ADODS_dxhy, &ADOQ_hykhxx, &ADODS_xfhy, &ADOQ_cphy, &ADODS_jsrxx, &ADODS_listdjhy, &ADODS_zrhy, &ADODS_txhy,
        &ADODS_listhyxx, &ADOQ_xfxx, &ADOQ_xfspxx, &ADOQ_xfspxfbh, &ADOQ_gzd, &ADOQ_jfhsp, &ADOQ_xfdqtx, &ADODS_tmpgrtx,
        &ADODS_splb, &ADODS_listsplb, &ADODS_spxx, &ADODS_spxm, &ADODS_spxx1, &ADODS_xzxfsp, &ADODS_jcsp, &ADOQ_spbhxx,
        &ADOQ_sptmxx, &ADODS_kcsptj, &ADODS_jfsp, &ADOQ_jfspxx, &ADODS_dhsp, &ADODS_dhspqd, &ADOQ_dhspxx,
        &ADODS_tmpdhsp, &ADODS_ygxx, &ADODS_ygxm, &ADODS_syyg, &ADODS_tmptc, &ADODS_tmpygtc, &ADODS_tmpxfsp,
        &ADODS_tmpxfcs, &ADODS_tmpjccz, &ADOQ_jcczxx, &ADOQ_hyjcxx, &ADODS_txxm, &ADODS_jfsz, &ADODS_dxsz, &ADODS_sjtx,
        &ADODS_tmpsjtx, &ADODS_mrtx, &ADOQ_mrdqtx, &ADOQ_hydqtx, &ADOQ_dqtx, &ADODS_sjmc, &ADODS_gzry, &ADOQ_czqx,
        &ADOQ_findgzqx, &ADOQ_findsamery, &ADODS_gzqx,
        // the statistics windows
        &ADOQ_hyxfhz, &ADOQ_hyxfhzmx, &ADOQ_hyxfmx, &ADOQ_hyxfph, &ADOQ_gzdcx, &ADOQ_gzdmx, &ADODS_ygtchz,
        &ADODS_ygtcmx, &ADODS_hyqk, &ADODS_csrqtj, &ADOQ_hycz, &ADOQ_dhsptj, &ADOQ_spjth, &ADOQ_spxfhz, &ADOQ_spxfmx };
}
