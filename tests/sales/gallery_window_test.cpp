/*
 * Fills the counter windows with one sale, saves a picture of each and checks its size. The
 * windows open out of one another, so their handlers are nested in the same way and each is
 * registered just before the step that opens its window. The three payment windows are called
 * directly with fixed amounts instead of through the bill's own settlement.
 */
#include "counter_window_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "sales/TgzdForm.h"
#include "sales/TlhjzForm.h"
#include "sales/TtcszForm.h"
#include "sales/TxgdjForm.h"
#include "sales/TxjjzForm.h"
#include "sales/TxzxfspForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzdydjForm.h"
#include "sales/TzjhyxfForm.h"
#include "store/data_module.h"
#include "ui/data_grid.h"

#include <QContextMenuEvent>
#include <QTabWidget>
#include <QTest>

using namespace counter_windows;

namespace {

// Saves the window as the operator sees it in the middle of a sale, and
// checks that it fits a 1024 × 768 counter screen.
void Picture(QWidget& window, const char* name)
{
    // The saved picture leaves out the window frame, while the size check includes it, since the
    // frame takes up screen space too.
    window.grab().save(GalleryFile(name));
    EXPECT_LE(window.frameGeometry().width(), 1024) << name;
    EXPECT_LE(window.frameGeometry().height(), 768) << name;
}

} // namespace

// Every counter window filled with a sale in progress, to build/gallery.
TEST_F(CounterWindowTest, EachCounterWindowIsPicturedFilledAndFitsTheCounterScreen)
{
    // This handler runs while OpenNew, called at the end of the test, has the bill open.
    WhenOpen<TzjhyxfForm>([](TzjhyxfForm& bill) {
        for (const char* code : {"6901", "6903"}) {
            TypeInto(FieldNamed(&bill, "请输入商品编码或名称："), QString::fromUtf8(code));
            QTest::keyClick(FieldNamed(&bill, "请输入商品编码或名称："), Qt::Key_Return);
        }
        Picture(bill, "TzjhyxfForm_filled");
        TypeInto(FieldNamed(&bill, "请输入商品编码或名称："), QStringLiteral("0"));
        bill.ShowGoodsList();
        Picture(bill, "TzjhyxfForm_goods_list");
        // The list is put away again so that it is not in the way of the steps that follow.
        bill.HideGoodsList();

        WhenOpen<TxzxfspForm>([](TxzxfspForm& picker) {
            Picture(picker, "TxzxfspForm_list");
            picker.findChild<QTabWidget*>()->setCurrentIndex(1);
            Picture(picker, "TxzxfspForm_tree");
            // Back to the list tab, because the right click below needs the grid laid out and
            // visible.
            picker.findChild<QTabWidget*>()->setCurrentIndex(0);
            auto* grid = picker.findChild<DataGrid*>(QStringLiteral("goodsList"));
            // visualRect gives viewport coordinates, so the event goes to the viewport, with the
            // same point mapped to the screen as its global position.
            const QPoint at = grid->visualRect(DM().ADODS_xzxfsp.index(2, 1)).center();
            QContextMenuEvent rightButton(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
            WhenOpen<TzdydjForm>([](TzdydjForm& custom) { Picture(custom, "TzdydjForm_filled"); });
            QApplication::sendEvent(grid->viewport(), &rightButton);
            Click(&picker, "返回");
        });
        Click(&bill, "浏览");

        WhenOpen<TxgdjForm>([](TxgdjForm& change) { Picture(change, "TxgdjForm_filled"); });
        bill.ChangeLinePrice();
        // Armed before 6902 is entered, because those goods carry a commission and entering them
        // opens this window. The share is confirmed before the outer picture is taken, so that the
        // commission list has a row to show.
        WhenOpen<TygtcForm>([](TygtcForm& commission) {
            WhenOpen<TtcszForm>([](TtcszForm& share) {
                Picture(share, "TtcszForm_filled");
                Click(&share, "确定");
            });
            Click(&commission, "添加");
            Picture(commission, "TygtcForm_filled");
            Click(&commission, "确定");
        });
        TypeInto(FieldNamed(&bill, "请输入商品编码或名称："), QStringLiteral("6902"));
        QTest::keyClick(FieldNamed(&bill, "请输入商品编码或名称："), Qt::Key_Return);

        WhenOpen<TxjjzForm>([](TxjjzForm& cash) {
            Type(&cash, "付款金额：", "200");
            Picture(cash, "TxjjzForm_filled");
        });
        // The total of the three goods at the member's prices: 27 + 11.25 + 64 = 102.25. It is
        // written out here and below, so a change to the goods on file means changing it too.
        Window<TxjjzForm>().Pay(Money::fromDouble(102.25));
        WhenOpen<TlhjzForm>([](TlhjzForm& combined) { Picture(combined, "TlhjzForm_filled"); });
        Window<TlhjzForm>().Pay(Money::fromDouble(102.25), Money::fromDouble(500), true);
        WhenOpen<TgzdForm>([](TgzdForm& onAccount) { Picture(onAccount, "TgzdForm_filled"); });
        Window<TgzdForm>().Put(QStringLiteral("1001"), {QStringLiteral("张三"), QStringLiteral("13800000000"),
                                                        QStringLiteral("深圳市南山区"), QString()},
                               Money::fromDouble(102.25));
        bill.reject();
    });
    Window<TzjhyxfForm>().OpenNew(member);
}
