#include "counter_window_fixture.h"

#include "app/all_windows.h"
#include "store/data_module.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace counter_windows {

void AddGoods(Database& db, const Goods& g)
{
    db.ExecStatement(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[商品条码],[预售单价],[数量],[最低折扣],"
                                    "[提成比例/金额],[所属类别],[提成类别]) "
                                    "values(:spbh,:spmc,:sptm,:ysdj,:sl,:zdzk,:tcbl,:sslb,:tclb)"),
                     {{QStringLiteral("spbh"), g.number},
                      {QStringLiteral("spmc"), g.name},
                      {QStringLiteral("sptm"), g.barcode},
                      {QStringLiteral("ysdj"), g.price},
                      {QStringLiteral("sl"), g.stock},
                      {QStringLiteral("zdzk"), g.lowestDiscount},
                      {QStringLiteral("tcbl"), g.commission},
                      {QStringLiteral("sslb"), g.category},
                      {QStringLiteral("tclb"), g.commissionKind}});
}

QString Rows(Database& db, const QString& select)
{
    const RowSet rows = db.QueryRows(select);
    QStringList lines;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << rows.value(r, c).toString();
        lines << cells.join(u'|');
    }
    return lines.join(u'\n');
}

CounterWindowTest::CounterWindowTest()
{
    Database& d = db();
    d.ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','产品类')"));
    d.ExecStatement(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                   "[积分区间（上）],[积分区间（下）]) values('02','金卡',0.8,0.9,1000,5000)"));
    AddGoods(d, {QStringLiteral("01"), kWash, QStringLiteral("6901"), QStringLiteral("服务类"), 30, 0.9});
    AddGoods(d, {QStringLiteral("02"), kWax, QStringLiteral("6902"), QStringLiteral("服务类"), 80, 0, 10, 1});
    AddGoods(d, {QStringLiteral("03"), kOil, QStringLiteral("6903"), QStringLiteral("产品类"), 12.5, 0.8});
    for (const char* name : {"王五", "赵六"})
        d.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                        {{QStringLiteral("ygxm"), QString::fromUtf8(name)}});
    d.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[优惠方式],[会员卡等级],[卡内余额],"
                                   "[累计消费],[会员积分],[积分余额],[当前状态],[自动升级],[联系电话]) "
                                   "values('1001','张三','不优惠','金卡',500,0,0,0,'可用',0,'')"));
    member.cardNumber = QStringLiteral("1001");
    member.name = QStringLiteral("张三");
    member.schemeName = QStringLiteral("不优惠");
    member.levelName = QStringLiteral("金卡");
    member.status = QStringLiteral("可用");
    member.balance = Money::fromDouble(500);
    member.accumulated = Money();
    member.points = 0;
    member.usesLeft = 0;
    CreateAllWindows();
}

CounterWindowTest::~CounterWindowTest() = default;

QString CounterWindowTest::BillLines()
{
    return Rows(db(), QStringLiteral("select [商品名称],[数量],[合计金额] from [临时消费商品] order by [编号]"));
}

void Scanner::scan(const QStringList& codes, int msPerKey)
{
    // Every key is due at its own time from now, as a scanner's keys queue up
    // in the window system while the program is busy.
    int due = 0;
    for (const QString& code : codes) {
        QList<std::pair<Qt::Key, QString>> keys;
        for (QChar c : code)
            keys.append({Qt::Key(c.toUpper().unicode()), QString(c)});
        keys.append({Qt::Key_Return, QStringLiteral("\r")});
        for (const auto& [key, text] : keys) {
            ++pending_;
            QTimer::singleShot(due, qApp, [this, key, text] {
                --pending_;
                QWindow* window = QGuiApplication::focusWindow();
                if (!window)
                    return;
                QTest::sendKeyEvent(QTest::Press, window, key, text, Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, window, key, text, Qt::NoModifier);
            });
            due += msPerKey;
        }
    }
}

bool Scanner::waitUntilFinished(int timeoutMs)
{
    return QTest::qWaitFor([this] { return finished(); }, timeoutMs);
}

} // namespace counter_windows
