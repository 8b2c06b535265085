#include "counter_window_fixture.h"

#include "app/all_windows.h"
#include "sales/checkout.h"
#include "store/data_module.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace counter_windows {

CounterWindowTest::CounterWindowTest()
{
    Database& d = db();
    d.ExecStatement(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values('02','产品类')"));
    AddLevel(d, QStringLiteral("金卡"), 0.8, 0.9, 1000, 5000);
    const QString service = QStringLiteral("服务类");
    AddGoods(d, {QStringLiteral("01"), kWash, service, 30, 10, 0.9, QStringLiteral("6901")});
    AddGoods(d, {QStringLiteral("02"), kWax, service, 80, 10, 0, QStringLiteral("6902"), 10, 1});
    AddGoods(d, {QStringLiteral("03"), kOil, QStringLiteral("产品类"), 12.5, 10, 0.8, QStringLiteral("6903")});
    for (const char* name : {"王五", "赵六"})
        d.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名]) values(:ygxm)"),
                        {{QStringLiteral("ygxm"), QString::fromUtf8(name)}});
    CardFixture card{QStringLiteral("1001")};
    card.level = QStringLiteral("金卡");
    card.balance = 500;
    AddCard(d, card);
    member = *ReadCheckoutMember(d, card.card);
    CreateAllWindows();
}

CounterWindowTest::~CounterWindowTest() = default;

QString CounterWindowTest::BillLines()
{
    return RowsText(db(), QStringLiteral("select [商品名称],[数量],[合计金额] from [临时消费商品] order by [编号]"));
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
                // While one window gives up the keyboard and the next has not
                // taken it yet, keys still reach the one that had it.
                if (QWindow* focus = QGuiApplication::focusWindow())
                    lastWindow_ = focus;
                QWindow* window = lastWindow_;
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
