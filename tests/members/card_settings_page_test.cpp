/*
 * Drives the card settings page with mouse and key events and reads the outcome back from the
 * database by SQL. Dialogs are handled by callbacks: WhenOpen has to be called before the click
 * that opens the window, and the checks after that click rely on the callback having run. Refusals
 * and questions go to the scripted prompter, whose list of messages grows through a test, so the
 * order of clicks decides what it holds. The tests count on the delivered data of a new program
 * folder, two levels and one scheme, for their row numbers and counts.
 */
#include "program_folder.h"
#include "rows_text.h"
#include "scripted_prompter.h"
#include "typing.h"
#include "window_driver.h"

#include "members/CardSettingsPage.h"
#include "members/TczkdjForm.h"
#include "members/TyhfsForm.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The card settings page with its lists open, as the main window shows it.
class CardSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ReloadViews comes before the page is shown, so the grids already have rows to select. A
        // failed assertion in SetUp keeps the test body from running against a page that never
        // became active.
        page = std::make_unique<CardSettingsPage>();
        page->ReloadViews();
        page->resize(1000, 640);
        ASSERT_TRUE(ShowActive(*page));
    }

    // Reads only the first column of the first row. Tests join several columns with || into one
    // text; a null in one of them makes the whole text null, which then fails the comparison
    // instead of going unnoticed.
    QString cell(const char* sql) { return folder.db().QueryRows(QString::fromUtf8(sql)).value(0, 0).toString(); }
    ListGroup* group(const char* title) { return FindNamed<ListGroup>(page.get(), QString::fromUtf8(title)); }
    void click(const char* title, const char* caption) { QTest::mouseClick(ButtonNamed(group(title), caption), Qt::LeftButton); }
    // Rows count from zero in the order of the view. The row is set on the view behind the grid,
    // and the buttons of the group then act on it.
    void select(const char* title, int row) { group(title)->grid()->view()->setCurrentRow(row); }
    static void retype(QWidget* dialog, const char* label, const QString& text)
    {
        TypeInto(FieldNamed(dialog, label), text);
    }
    static void confirm(QWidget* dialog) { QTest::mouseClick(ButtonNamed(dialog, "确定"), Qt::LeftButton); }

    // Members are destroyed in reverse order, so the page goes first, while the prompter and the
    // database it works with still exist. Keep the page last.
    ProgramFolder folder;
    ScriptedPrompter prompter;
    std::unique_ptr<CardSettingsPage> page;
};

// As the window system delivers it: press, release, double click, release.
void DoubleClick(QWidget* viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    // QTest::mouseClick has already sent the first press and release. The double click event is
    // built by hand and needs the point twice, in the coordinates of the viewport and in those of
    // the screen.
    QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    // sendEvent is synchronous: the handlers of the double click run before the last release is
    // sent.
    QApplication::sendEvent(viewport, &event);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Lists each shown column as its header and width, such as "编号 120", in the column order of the
// model. Hidden columns are left out, so a column that becomes visible by mistake changes the list
// as much as a wrong width does.
QStringList VisibleColumns(DataGrid* grid)
{
    QStringList columns;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            columns << QStringLiteral("%1 %2").arg(grid->model()->headerData(c, Qt::Horizontal).toString()).arg(grid->columnWidth(c));
    return columns;
}

} // namespace

TEST_F(CardSettings, GridsShowTheirColumnsAtTheirWidths)
{
    // The whole list is compared at once, which pins the order, the headers, the widths and the
    // absence of further shown columns.
    EXPECT_EQ(VisibleColumns(page->findChild<DataGrid*>(QStringLiteral("DBGrid8"))),
              QStringList({"会员卡编号 120", "会员卡等级 120", "服务折扣 100", "产品折扣 100", "积分区间（上） 160",
                           "积分区间（下） 160"}));
    EXPECT_EQ(VisibleColumns(page->findChild<DataGrid*>(QStringLiteral("DBGrid9"))),
              QStringList({"编号 120", "优惠名称 180", "优惠种类 180", "优惠说明 280"}));
    // The picture is only saved, not compared with another; the check fails when it can't be
    // written.
    EXPECT_TRUE(page->grab().save(GalleryFile("CardSettingsPage")));
}

TEST_F(CardSettings, ALevelIsAddedWithKeysAndChangedByDoubleClick)
{
    // This callback answers the click on "添加" further down. Two fields are filled with texts the
    // save refuses, so the dialog has to survive two refusals before the third "确定" closes it.
    WhenOpen<TczkdjForm>([this](TczkdjForm& dialog) {
        EXPECT_EQ(FieldNamed(&dialog, "服务折扣：")->text(), QStringLiteral("1.00"));
        retype(&dialog, "会员卡编号：", QStringLiteral("02"));
        retype(&dialog, "会员卡等级：", QStringLiteral("金卡"));
        // Keys that make no number stay as typed, and the save refuses them.
        retype(&dialog, "服务折扣：", QStringLiteral("0.8x-"));
        retype(&dialog, "产品折扣：", QStringLiteral("0.9"));
        retype(&dialog, "积分区间（上）：", QStringLiteral("100"));
        retype(&dialog, "积分区间（下）：", QStringLiteral("500.5"));
        EXPECT_EQ(FieldNamed(&dialog, "服务折扣：")->text(), QStringLiteral("0.8x-"));
        confirm(&dialog);
        // Comparing the full list proves that one press reports one fault: "500.5" is just as
        // unacceptable, but the service discount is checked first and ends the save.
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("“0.8x-”不是有效的数值！")});
        EXPECT_EQ(dialog.focusWidget(), FieldNamed(&dialog, "服务折扣："));
        retype(&dialog, "服务折扣：", QStringLiteral("0.8"));
        confirm(&dialog);
        // The point limits take whole numbers only, so "500.5" is refused here although a decimal
        // is fine in the discount fields.
        EXPECT_EQ(prompter.lastText(), QStringLiteral("“500.5”不是有效的数值！"));
        EXPECT_EQ(dialog.focusWidget(), FieldNamed(&dialog, "积分区间（下）："));
        // Emptied so that the last line of the test can demand that no further message came.
        prompter.messages.clear();
        retype(&dialog, "积分区间（下）：", QStringLiteral("5005"));
        confirm(&dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    click("会员等级设置", "添加");
    // The columns are joined without separators: "02", "金卡", "0.8", "0.9", "100" and "5005" give
    // the expected text. The two delivered levels hold the numbers 1 and 2, so the new one is 3.
    EXPECT_EQ(cell("select [会员卡编号]||[会员卡等级]||[服务折扣]||[产品折扣]||[积分区间（上）]||[积分区间（下）] "
                   "from [储值卡等级] where [编号]=3"),
              QStringLiteral("02金卡0.80.91005005"));
    EXPECT_EQ(group("会员等级设置")->grid()->view()->currentRow(), 2) << "the new level is the current row";

    WhenOpen<TczkdjForm>([this](TczkdjForm& dialog) {
        // The stored 0.8 is shown with two decimals, as "0.80"; the whole-number limit gets none.
        EXPECT_EQ(FieldNamed(&dialog, "服务折扣：")->text(), QStringLiteral("0.80"));
        EXPECT_EQ(FieldNamed(&dialog, "积分区间（下）：")->text(), QStringLiteral("5005"));
        retype(&dialog, "会员卡等级：", QStringLiteral("白金卡"));
        retype(&dialog, "服务折扣：", QStringLiteral("0.75"));
        confirm(&dialog);
    });
    DataGrid* grid = group("会员等级设置")->grid();
    // Row 2 is the level just added. Column 1 has to be a shown one, because visualRect gives no
    // usable rectangle for a hidden column and the double click would miss.
    const QRect rowRect = grid->visualRect(grid->model()->index(2, 1));
    DoubleClick(grid->viewport(), rowRect.center());
    EXPECT_EQ(cell("select [会员卡等级]||[服务折扣] from [储值卡等级] where [编号]=3"), QStringLiteral("白金卡0.75"));
    // Reads the view rather than the table, to show that the change reached the list and that its
    // row stayed current.
    EXPECT_EQ(grid->view()->currentValue(QStringLiteral("会员卡等级")), QStringLiteral("白金卡"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}

TEST_F(CardSettings, APastedTextThatIsNoNumberIsRefusedAndTheWindowStaysOpen)
{
    WhenOpen<TczkdjForm>([this](TczkdjForm& dialog) {
        retype(&dialog, "会员卡编号：", QStringLiteral("02"));
        retype(&dialog, "会员卡等级：", QStringLiteral("金卡"));
        // setText puts the text in without key events and without asking a validator, so only the
        // check at saving can stop it.
        FieldNamed(&dialog, "产品折扣：")->setText(QStringLiteral("0..9")); // as pasted
        confirm(&dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompter.lastText(), QStringLiteral("“0..9”不是有效的数值！"));
        EXPECT_EQ(dialog.focusWidget(), FieldNamed(&dialog, "产品折扣："));
        // "0" is a number and passes the first check; it then meets the separate rule that a
        // discount may be neither empty nor zero.
        retype(&dialog, "产品折扣：", QStringLiteral("0"));
        confirm(&dialog);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("折扣率不能为空或零！"));
    });
    click("会员等级设置", "添加");
    // Both attempts were refused, so the table still has just the two delivered levels.
    EXPECT_EQ(cell("select count(*) from [储值卡等级]"), QStringLiteral("2"));
}

TEST_F(CardSettings, TheDeliveredLevelsAndSchemeAreProtected)
{
    select("会员等级设置", 0); // 无卡客户
    click("会员等级设置", "修改");
    // No WhenOpen is set up, because the refusal has to come before the dialog opens.
    EXPECT_FALSE(Window<TczkdjForm>().isVisible());
    click("会员等级设置", "删除");
    select("会员等级设置", 1); // 普通会员
    click("会员等级设置", "删除");
    select("优惠方式设置", 0); // 不优惠
    click("优惠方式设置", "修改");
    click("优惠方式设置", "删除");
    // One message for each of the five clicks, in their order. For level row 1 only the deletion
    // is tried here, since that level may be modified.
    EXPECT_EQ(prompter.texts(), QStringList({"该级别是系统默认方式，不能修改！", "该级别是系统默认方式，不能删除！",
                                             "该级别是系统默认方式，不能删除！", "“不优惠”为系统默认，不能修改！",
                                             "“不优惠”为系统默认，不能删除！"}));
    for (const auto& message : prompter.messages) {
        EXPECT_EQ(message.icon, MessageIcon::Warning);
        EXPECT_EQ(message.caption, QStringLiteral("提示信息"));
    }
    EXPECT_EQ(cell("select count(*) from [储值卡等级]"), QStringLiteral("2"));
    EXPECT_EQ(cell("select count(*) from [优惠方式]"), QStringLiteral("1"));

    // The standard level may be changed, even renamed.
    WhenOpen<TczkdjForm>([this](TczkdjForm& dialog) {
        retype(&dialog, "会员卡等级：", QStringLiteral("普通卡"));
        confirm(&dialog);
    });
    // The refused deletions left row 1 current in the level list, so "修改" opens number 2 without a
    // new selection.
    click("会员等级设置", "修改");
    EXPECT_EQ(cell("select [会员卡等级] from [储值卡等级] where [编号]=2"), QStringLiteral("普通卡"));
}

TEST_F(CardSettings, SchemesOfBothKindsAreAddedChangedAndDeleted)
{
    WhenOpen<TyhfsForm>([this](TyhfsForm& dialog) {
        // A new scheme starts with the deposit kind, and only the fields of the chosen kind are
        // visible.
        EXPECT_TRUE(FieldNamed(&dialog, "实际存款 = 所付金额 ×")->isVisible());
        EXPECT_FALSE(FieldNamed(&dialog, "累计消费")->isVisible());
        retype(&dialog, "优惠编号：", QStringLiteral("02"));
        retype(&dialog, "优惠名称：", QStringLiteral("充百送十"));
        retype(&dialog, "实际存款 = 所付金额 ×", QStringLiteral("1.1"));
        confirm(&dialog);
    });
    click("优惠方式设置", "添加");
    WhenOpen<TyhfsForm>([this](TyhfsForm& dialog) {
        retype(&dialog, "优惠编号：", QStringLiteral("03"));
        retype(&dialog, "优惠名称：", QStringLiteral("满千返五十"));
        FindNamed<QComboBox>(&dialog, QStringLiteral("优惠种类："))->setCurrentIndex(1);
        EXPECT_FALSE(FieldNamed(&dialog, "实际存款 = 所付金额 ×")->isVisible());
        // Neither amount of the second kind has been typed yet. The save refuses this and puts the
        // focus on the first of the two.
        confirm(&dialog);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("数据不能为零！"));
        EXPECT_EQ(dialog.focusWidget(), FieldNamed(&dialog, "累计消费"));
        retype(&dialog, "累计消费", QStringLiteral("1000"));
        retype(&dialog, "转换现金", QStringLiteral("50"));
        EXPECT_TRUE(dialog.grab().save(GalleryFile("TyhfsForm")));
        confirm(&dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    click("优惠方式设置", "添加");
    // The description is composed from the typed numbers, 1.1 in one row and 1000 with 50 in the
    // other. The last column is the kind's place in the combo box plus one: index 0 is stored as
    // 1, index 1 as 2.
    EXPECT_EQ(RowsText(folder.db(),
                  QStringLiteral("select [编号],[优惠种类],[优惠说明],[优惠编号] from [优惠方式] "
                                 "where [编号]<>'01' order by [编号]")),
        QStringLiteral("02|存款优惠|实际款=所付存款*1.1|1\n03|消费金额转现金|累计消费1000元，转换现金50元|2"));

    // A change keeps code and name and may switch the kind.
    select("优惠方式设置", 2);
    WhenOpen<TyhfsForm>([this](TyhfsForm& dialog) {
        EXPECT_TRUE(FieldNamed(&dialog, "优惠名称：")->isReadOnly());
        EXPECT_EQ(FieldNamed(&dialog, "累计消费")->text(), QStringLiteral("1000.00"));
        FindNamed<QComboBox>(&dialog, QStringLiteral("优惠种类："))->setCurrentIndex(0);
        retype(&dialog, "实际存款 = 所付金额 ×", QStringLiteral("2"));
        confirm(&dialog);
    });
    click("优惠方式设置", "修改");
    // Switching the kind also resets what belonged to the old one: the factor becomes 2 and the
    // former 1000 becomes 0.
    EXPECT_EQ(RowsText(folder.db(),
                  QStringLiteral("select [优惠名称],[优惠量],[累计消费],[优惠说明] from [优惠方式] where [编号]='03'")),
        QStringLiteral("满千返五十|2|0|实际款=所付存款*2"));

    // The questions take these answers in turn: the first deletion is declined and leaves three
    // schemes, the second is confirmed and removes "03", which is still the current row.
    prompter.answers = {false, true};
    click("优惠方式设置", "删除");
    EXPECT_EQ(cell("select count(*) from [优惠方式]"), QStringLiteral("3"));
    click("优惠方式设置", "删除");
    EXPECT_EQ(RowsText(folder.db(), QStringLiteral("select [编号] from [优惠方式] order by [编号]")),
        QStringLiteral("01\n02"));
    EXPECT_EQ(prompter.messages.last().caption, QStringLiteral("删除"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("您确定删除本记录吗？"));
}

TEST_F(CardSettings, EnterMovesThroughTheLevelFields)
{
    WhenOpen<TczkdjForm>([](TczkdjForm& dialog) {
        QLineEdit* code = FieldNamed(&dialog, "会员卡编号：");
        code->setFocus();
        // Return has to move on to the next field instead of pressing "确定"; the unchanged count at
        // the end confirms that nothing was saved.
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), FieldNamed(&dialog, "会员卡等级："));
        EXPECT_TRUE(dialog.grab().save(GalleryFile("TczkdjForm")));
    });
    click("会员等级设置", "添加");
    EXPECT_EQ(cell("select count(*) from [储值卡等级]"), QStringLiteral("2"));
}

namespace {

using ShownFields = QList<std::pair<const char*, const char*>>;

// Once the dialog opens: its fields show these texts, and "确定" is pressed without a change.
template <class Dialog> void ConfirmUnchanged(const ShownFields& shown)
{
    // The list is captured by value, because the callback runs only after this function has
    // returned, when the later click opens the dialog.
    WhenOpen<Dialog>([shown](Dialog& dialog) {
        for (auto [label, text] : shown)
            EXPECT_EQ(FieldNamed(&dialog, label)->text(), QString::fromUtf8(text)) << label;
        QTest::mouseClick(ButtonNamed(&dialog, "确定"), Qt::LeftButton);
    });
}

} // namespace

// Guards against a form that rounds for display and then saves the rounded text: 0.875 shown as
// "0.88" would come back changed although the operator touched nothing.
TEST_F(CardSettings, AnUnchangedModifyShowsAndKeepsEveryStoredDecimal)
{
    Database& db = folder.db();
    db.ExecStatement(QStringLiteral("update [储值卡等级] set [服务折扣]=0.875,[产品折扣]=0.33333 where [编号]=2"));
    db.ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[优惠编号]) "
                                    "values('02','充百送一成','存款优惠',1.125,1)"));
    db.ExecStatement(QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[累计消费],[转换现金],[优惠编号]) "
                                    "values('03','满额返现','消费金额转现金',1000,12.345,2)"));
    // The rows were written past the page, so its lists must be read again before rows 1 and 2 can
    // be selected.
    page->ReloadViews();
    // Returns all columns of the first row as doubles. They are compared exactly, without a
    // tolerance, so even a small rounding counts as a change.
    const auto numbers = [&db](const char* sql) {
        const RowSet rows = db.QueryRows(QString::fromUtf8(sql));
        QList<double> values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values << rows.value(0, c).toDouble();
        return values;
    };

    struct Case {
        const char* group;
        int row;
        // An instance of the template above, which fixes the dialog class this case waits for.
        void (*confirmUnchanged)(const ShownFields&);
        ShownFields shown;
        const char* stored;
        QList<double> expected;
    };
    // The texts show the display rule: at least two decimals, more when the value has them. So
    // 1000 appears as "1000.00", while 12.345 and 0.33333 keep all their digits.
    const Case cases[] = {
        {"会员等级设置", 1, ConfirmUnchanged<TczkdjForm>, {{"服务折扣：", "0.875"}, {"产品折扣：", "0.33333"}},
         "select [服务折扣],[产品折扣] from [储值卡等级] where [编号]=2", {0.875, 0.33333}},
        {"优惠方式设置", 1, ConfirmUnchanged<TyhfsForm>, {{"实际存款 = 所付金额 ×", "1.125"}},
         "select [优惠量] from [优惠方式] where [编号]='02'", {1.125}},
        {"优惠方式设置", 2, ConfirmUnchanged<TyhfsForm>, {{"累计消费", "1000.00"}, {"转换现金", "12.345"}},
         "select [累计消费],[转换现金] from [优惠方式] where [编号]='03'", {1000, 12.345}},
    };
    for (const Case& c : cases) {
        select(c.group, c.row);
        // Must stand between selecting the row and clicking, so the callback is waiting when the
        // dialog opens.
        c.confirmUnchanged(c.shown);
        click(c.group, "修改");
        EXPECT_EQ(numbers(c.stored), c.expected) << c.stored;
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.lastText().toStdString();
}
