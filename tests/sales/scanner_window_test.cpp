/*
 * Checks that scanned codes end up as bill lines in scanning order wherever the focus is, and that
 * keys typed by a person are left alone. The Scanner fixture sends keys quickly, while TypeSlowly
 * sends them at a person's pace. Goods 6902 opens the commission dialog over the bill, which is
 * the case where further codes have to wait. Handlers for the dialog are registered before the
 * bill opens, because OpenNew returns only after the bill window has closed.
 */
#include "counter_window_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "sales/TtcszForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzjhyxfForm.h"
#include "sales/scanner_input.h"
#include "store/data_module.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using namespace counter_windows;

// The counter's scanner types a code at about 5 ms a key and sends Enter;
// the operator scans one code after another while lines are added and the
// commission dialog opens over the bill.

namespace {

// Scans into the new-bill window.
class Scanning : public CounterWindowTest {
protected:
    // Looked up on each call, so it needs no pointer kept from one window to the next.
    QLineEdit* goodsBox() { return FieldNamed(&Window<TzjhyxfForm>(), "请输入商品编码或名称："); }
    Scanner scanner;
};

// Presses keys into the focus window at a person's pace.
void TypeSlowly(const QString& keys, int msPerKey = 150)
{
    // At 150 ms a key against about 5 ms for the scanner, these keys cannot be taken for a scan.
    for (QChar c : keys) {
        QTest::qWait(msPerKey);
        const bool enter = c == u'\r';
        // Qt's key codes equal the upper-case character for ASCII letters, digits and the point,
        // so the character converts directly. Enter does not follow that rule and is mapped by
        // hand. Other characters would give wrong keys.
        const Qt::Key key = enter ? Qt::Key_Return : Qt::Key(c.toUpper().unicode());
        // The focus window is asked for again at each key, so typing follows the focus if a key
        // opens or closes a window.
        QTest::sendKeyEvent(QTest::Click, QGuiApplication::focusWindow(), key, QString(c), Qt::NoModifier);
    }
}

} // namespace

TEST_F(Scanning, CodesScannedBackToBackAreAddedOneLineEachAndTheBoxIsEmptyAfterwards)
{
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        scanner.scan({QStringLiteral("6901"), QStringLiteral("6903"), QStringLiteral("6901"), QStringLiteral("6903")});
        // This covers the sending of the keys; the last code may still have to be worked off.
        ASSERT_TRUE(scanner.waitUntilFinished());
        // The last code is taken from the event loop after its Enter.
        EXPECT_TRUE(QTest::qWaitFor([this] { return BillLines().count(u'\n') == 3; }, kWindowWaitMs));
        // A code scanned twice makes two lines of one piece, not one line of two.
        EXPECT_EQ(BillLines(), QStringLiteral("精洗|1|27\n机油|1|11.25\n精洗|1|27\n机油|1|11.25"));
        EXPECT_TRUE(goodsBox()->text().isEmpty());
        bill.reject();
    });
    // Blocks until the handler above rejects the bill.
    Window<TzjhyxfForm>().OpenNew(member);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(Scanning, CodesScannedWhileTheCommissionDialogOpensWaitAndFollowInOrder)
{
    // Starts as false, so the check at the end also fails if the dialog never opened.
    bool dialogUntouched = false;
    WhenOpen<TygtcForm>([&](TygtcForm& form) {
        ASSERT_TRUE(scanner.waitUntilFinished());
        // Leaves time for a stray key to do its damage before the dialog is examined.
        QTest::qWait(2 * ScannerInput::kScanGap);
        // The codes that reached the dialog gave no share and pressed nothing.
        dialogUntouched = DM().ADODS_tmptc.rowCount() == 0 && DM().ADODS_syyg.rowCount() == 2
                          && !Window<TtcszForm>().isVisible();
        // The codes behind the first one are held back as long as the dialog is open.
        EXPECT_EQ(BillLines(), QStringLiteral("打蜡 套餐|1|64"));
        // Registered before "添加" is clicked, since that click opens the share window.
        WhenOpen<TtcszForm>([](TtcszForm& share) { Click(&share, "确定"); });
        Click(&form, "添加");
        Click(&form, "确定");
    });
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        // The first code opens the commission dialog; the scanner goes on meanwhile.
        scanner.scan({QStringLiteral("6902"), QStringLiteral("6901"), QStringLiteral("6903")});
        // Two line breaks mean three lines: the waiting codes have been added after the dialog
        // closed.
        ASSERT_TRUE(QTest::qWaitFor([this] { return BillLines().count(u'\n') == 2; }, 5000))
            << BillLines().toStdString() << " / " << prompter.texts().join(u'/').toStdString();
        EXPECT_EQ(BillLines(), QStringLiteral("打蜡 套餐|1|64\n精洗|1|27\n机油|1|11.25"));
        // The share window was confirmed as it opened, so this is its proposed rate.
        EXPECT_EQ(RowsText(db(), QStringLiteral("select [员工姓名],[提成比例] from [临时员工提成]")), QStringLiteral("王五|10"));
        EXPECT_TRUE(goodsBox()->text().isEmpty());
        EXPECT_EQ(Focused(), goodsBox());
        bill.reject();
    });
    Window<TzjhyxfForm>().OpenNew(member);
    EXPECT_TRUE(dialogUntouched);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(Scanning, CodesScannedIntoTheOpenCommissionDialogPressNothingThereAndFollowInOrder)
{
    bool dialogUntouched = false;
    WhenOpen<TygtcForm>([&](TygtcForm& form) {
        // Makes sure the scan really goes to the dialog; with the focus elsewhere the test would
        // prove nothing.
        ASSERT_EQ(QGuiApplication::focusWindow(), form.windowHandle());
        scanner.scan({QStringLiteral("6901"), QStringLiteral("6903")});
        ASSERT_TRUE(scanner.waitUntilFinished());
        QTest::qWait(2 * ScannerInput::kScanGap);
        // The codes reached the employee grid: its Enter would have given a share.
        dialogUntouched = DM().ADODS_tmptc.rowCount() == 0 && !Window<TtcszForm>().isVisible();
        EXPECT_EQ(BillLines(), QStringLiteral("打蜡 套餐|1|64"));
        Click(&form, "确定");
    });
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        // Typed and entered by hand, so that the dialog is fully open before the scanner starts.
        TypeInto(goodsBox(), QStringLiteral("6902"));
        QTest::keyClick(goodsBox(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return BillLines().count(u'\n') == 2; }, 5000)) << BillLines().toStdString();
        EXPECT_EQ(BillLines(), QStringLiteral("打蜡 套餐|1|64\n精洗|1|27\n机油|1|11.25"));
        EXPECT_TRUE(goodsBox()->text().isEmpty());
        bill.reject();
    });
    Window<TzjhyxfForm>().OpenNew(member);
    EXPECT_TRUE(dialogUntouched);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(Scanning, ACodeScannedWithTheFocusOnAnotherFieldOfTheBillLeavesThatFieldAsItWas)
{
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        QLineEdit* remark = FieldNamed(&bill, "消费备注：");
        TypeInto(remark, QStringLiteral("老客户"));
        remark->setFocus();
        scanner.scan({QStringLiteral("6903")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return !BillLines().isEmpty(); }, 5000));
        EXPECT_EQ(BillLines(), QStringLiteral("机油|1|11.25"));
        // No digit of the code may remain in the field that had the focus.
        EXPECT_EQ(remark->text(), QStringLiteral("老客户"));
        // After a scan the focus rests in the goods box, ready for the next code.
        EXPECT_EQ(Focused(), goodsBox());
        bill.reject();
    });
    Window<TzjhyxfForm>().OpenNew(member);
}

TEST_F(Scanning, KeysAtAPersonsPaceReachTheCommissionDialogUnchanged)
{
    WhenOpen<TygtcForm>([](TygtcForm& form) {
        WhenOpen<TtcszForm>([](TtcszForm& share) {
            // The Enter at the end only moves on to the button; the share is given by the second
            // Enter below.
            TypeSlowly(QStringLiteral("4.5\r"));
            EXPECT_EQ(FieldNamed(&share, "本员工提成比例：")->text(), QStringLiteral("4.5"));
            EXPECT_EQ(Focused(), ButtonNamed(&share, "确定")); // Enter moved on, as typed
            PressKey(Qt::Key_Return);
        });
        PressKey(Qt::Key_Return); // Enter on the first employee gives a share
        EXPECT_EQ(DM().ADODS_tmptc.rowCount(), 1);
        Click(&form, "确定");
    });
    WhenOpen<TzjhyxfForm>([this](TzjhyxfForm& bill) {
        TypeInto(goodsBox(), QStringLiteral("6902"));
        QTest::keyClick(goodsBox(), Qt::Key_Return);
        // Can be read without waiting, because the key click returns after the dialog has closed.
        EXPECT_EQ(RowsText(db(), QStringLiteral("select [员工姓名],[提成比例] from [临时员工提成]")), QStringLiteral("王五|4.5"));
        bill.reject();
    });
    Window<TzjhyxfForm>().OpenNew(member);
}
