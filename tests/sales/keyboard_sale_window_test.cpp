#include "counter_window_fixture.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "sales/CheckoutPage.h"
#include "sales/TxjjzForm.h"
#include "sales/TzjhyxfForm.h"
#include "ui/TVelaPreview.h"
#include "ui/data_grid.h"

#include <QTest>

using namespace counter_windows;

// A whole sale without the mouse, on the main window at a counter screen's
// size: the card number and Enter, "增加消费" (F2 on the page), two codes
// from the scanner, cash (F6), "收费确定" (F12), the paid amount and Enter,
// and the receipt's preview closed with Esc; the focus is then back in the
// card number box.
TEST_F(CounterWindowTest, ASaleFromCardToReceiptNeedsOnlyTheKeyboardAndTheScanner)
{
    TmainForm& main = Window<TmainForm>();
    main.resize(1024, 768);
    main.show();
    main.showPage(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* page = static_cast<CheckoutPage*>(main.page(0));
    ASSERT_EQ(Focused(), page->cardBox());
    QTest::keyClicks(Focused(), QStringLiteral("1001"));
    PressKey(Qt::Key_Return);
    ASSERT_EQ(page->member().cardNumber, QStringLiteral("1001"));

    Scanner scanner;
    ReportDocument receipt;
    WhenOpen<TzjhyxfForm>([&](TzjhyxfForm& bill) {
        ASSERT_EQ(Focused(), FieldNamed(&bill, "请输入商品编码或名称："));
        scanner.scan({QStringLiteral("6901"), QStringLiteral("6903")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return BillLines().count(u'\n') == 1; }, 5000));
        bill.grab().save(GalleryFile("TzjhyxfForm_keyboard_sale"));
        PressKey(Qt::Key_F6);
        EXPECT_EQ(Focused(), FieldNamed(&bill, "此次消费金额共计："));
        WhenOpen<TxjjzForm>([](TxjjzForm& cash) {
            ASSERT_EQ(Focused(), FieldNamed(&cash, "付款金额："));
            QTest::keyClicks(Focused(), QStringLiteral("50")); // over the selected amount
            EXPECT_EQ(FieldNamed(&cash, "找零金额：")->text(), QStringLiteral("11.75"));
            PressKey(Qt::Key_Return);
        });
        WhenOpen<TVelaPreview>([&receipt](TVelaPreview& preview) {
            receipt = preview.document();
            PressKey(Qt::Key_Escape);
        });
        PressKey(Qt::Key_F12);
    });
    // F2 from the member's consumption list: after the settlement the focus
    // is in the card number box all the same, for the next customer's card.
    page->consumptions()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([page] { return Focused() == page->consumptions(); }));
    PressKey(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&receipt] { return !receipt.rows.isEmpty(); }, 5000));
    EXPECT_EQ(RowsText(db(), QStringLiteral("select [会员卡号],[消费金额],[收款方式],[现金] from [会员消费]")),
              QStringLiteral("1001|38.25|现金|38.25"));
    EXPECT_EQ(receipt.rows.size(), 2);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([page] { return Focused() == page->cardBox(); }))
        << "the focus is on " << (Focused() ? Focused()->accessibleName().toStdString() : "nothing");
    main.hide();
}
