/*
 * Checks the tree of who recommended whom, first as a bare model and then on the page that shows
 * it. The same twelve members feed both parts, chosen so that some find a place in the tree and
 * others do not. On the page, the button 会员多级显示 builds the tree as well as showing it, so pressing
 * it again picks up new members. Tests find a node by its card number, press it or search for it,
 * and then read the labels, the group title and the view behind the list.
 */
#include "program_folder.h"
#include "typing.h"
#include "window_driver.h"

#include "app/TmainForm.h"
#include "members/MemberTreePage.h"
#include "members/referral_tree.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/list_group.h"

#include <QLabel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Points, spending and joining date are the same for all members; the page tests expect them back
// as 12分, 250.5元 and 2026-03-04. An empty recommender puts the member directly under the root.
void AddMember(Database& db, const char* card, const char* name, const QVariant& recommender)
{
    db.ExecStatement(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[介绍人],[会员卡等级],[会员积分],[累计消费],"
                                    "[加入日期]) values(:hykh,:hyxm,:jsr,'普通会员',12,250.5,'2026-03-04 00:00:00')"),
                     {{QStringLiteral("hykh"), QString::fromUtf8(card)},
                      {QStringLiteral("hyxm"), QString::fromUtf8(name)},
                      {QStringLiteral("jsr"), recommender}});
}

// The referral relations a shop ends up with: a chain, a ring, a card that
// recommends itself, recommenders that are gone, the walk-in card, and a
// recommender with a later card number.
void AddMembers(Database& db)
{
    // Twelve members in card order. With the walk-in card from the folder that makes the thirteen
    // which the root's list is expected to show.
    AddMember(db, "1001", "张三", "");
    AddMember(db, "1002", "李四", "1001");
    AddMember(db, "1003", "王五", "1002");
    AddMember(db, "1004", "赵六", "");
    AddMember(db, "1005", "孙七", "1009");     // a later card
    AddMember(db, "1006", "周八", "0000");     // the walk-in customer
    AddMember(db, "1007", "吴九", "9999");     // deleted long ago
    AddMember(db, "1008", "郑十", "1008");     // itself
    AddMember(db, "1009", "钱一", "1010");     // 1009 and 1010 recommend each other
    AddMember(db, "1010", "陈二", "1009");
    AddMember(db, "1011", "林三", "1005");     // under a member that has no place
    AddMember(db, "1012", "何四", "1001");
}

// The tree as text, every node and its children in brackets.
QString Dump(const QAbstractItemModel& model, const QModelIndex& node = {})
{
    // Recurses depth first. A leaf gives an empty text and gets no brackets, so 1002 with its one
    // child reads "1002:李四 [1003:王五]". The default index is invalid, which in Qt's models means
    // the top level, so the root node is part of the text.
    QStringList children;
    for (int row = 0; row < model.rowCount(node); ++row) {
        const QModelIndex child = model.index(row, 0, node);
        const QString below = Dump(model, child);
        children << model.data(child).toString() + (below.isEmpty() ? QString() : QStringLiteral(" [") + below + QLatin1Char(']'));
    }
    return children.join(QStringLiteral(", "));
}

TEST(ReferralTree, PlacesMembersUnderEarlierRecommendersOnlySoRingsAndLostRecommendersEndNowhere)
{
    ProgramFolder folder;
    AddMembers(folder.db());
    ReferralTree tree;
    // Runs the view's own statement, so the model gets the rows in the order and with the columns
    // of the program's query.
    tree.Build(folder.db().QueryRows(folder.dm().ADODS_listdjhy.statement()));
    // A member gets a node only if its recommender already has one. 1005 names the later 1009 and
    // is left out, and so 1011 below it is too; 1009 names the later 1010, which leaves 1010
    // without a place as well.
    EXPECT_EQ(Dump(tree).toStdString(), "所有会员 [1001:张三 [1002:李四 [1003:王五], 1012:何四], 1004:赵六]");
    for (const char* missing : {"1005", "1006", "1007", "1008", "1009", "1010", "1011", "0000"})
        EXPECT_FALSE(tree.indexOfCard(QString::fromUtf8(missing)).isValid()) << missing;

    const QModelIndex wang = tree.indexOfCard(QStringLiteral("1003"));
    ASSERT_TRUE(wang.isValid());
    EXPECT_EQ(tree.data(wang).toString(), "1003:王五");
    EXPECT_EQ(tree.cardOf(tree.parent(wang)), "1002");
    // Three steps up from 1003 lead over 1002 and 1001 to the root, whose card number is empty.
    EXPECT_EQ(tree.cardOf(tree.parent(tree.parent(tree.parent(wang)))), "");
    EXPECT_EQ(tree.parent(tree.parent(tree.parent(wang))), tree.rootIndex());
    EXPECT_FALSE(tree.hasChildren(wang));
}

class MemberTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main window was already fetched when the fixture was constructed, so these rows
        // reach the tree through the button pressed below.
        AddMembers(folder.db());
        main.resize(1024, 768);
        ASSERT_TRUE(ShowActive(main));
        main.SetMode(TmainForm::Members);
        QTest::mouseClick(ButtonNamed(&main, "会员多级显示"), Qt::LeftButton);
        // Checked before the cast in the next line, which does not check the type of the page
        // itself.
        ASSERT_EQ(main.currentPage(), 2);
        page = static_cast<MemberTreePage*>(main.page(2));
    }

    QString field(const char* caption)
    {
        // The caption label, whose buddy shows the value.
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(caption))
                if (auto* value = qobject_cast<QLabel*>(label->buddy()))
                    return value->text();
        ADD_FAILURE() << "no value " << caption;
        return {};
    }
    // Reads the view and not the grid: the card numbers in row order, with a blank between them.
    QString listed()
    {
        View& list = folder.dm().ADODS_hydjxx;
        QStringList cards;
        for (int row = 0; row < list.rowCount(); ++row)
            cards << list.value(row, QStringLiteral("会员卡号")).toString();
        return cards.join(QLatin1Char(' '));
    }
    void press(const QModelIndex& node)
    {
        QTreeView* tree = page->tree();
        // A node under a collapsed parent has no rectangle. QTreeView's scrollTo opens the parents
        // and brings the node into the viewport, where the mouse position is taken.
        tree->scrollTo(node);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    }

    // Must stay above main: members are initialised in the order declared, and the window needs
    // the program folder.
    ProgramFolder folder;
    TmainForm& main = Window<TmainForm>();
    MemberTreePage* page = nullptr;
};

TEST_F(MemberTree, OpensWithTheRootExpandedAndMakesChildrenWhenANodeIsExpanded)
{
    QTreeView* tree = FindNamed<QTreeView>(page, QStringLiteral("会员分级列表"));
    ASSERT_EQ(tree, page->tree());
    const QModelIndex root = page->model().rootIndex();
    EXPECT_TRUE(tree->isExpanded(root));
    const QModelIndex zhang = page->model().indexOfCard(QStringLiteral("1001"));
    EXPECT_FALSE(tree->isExpanded(zhang));
    // The index is valid, as the model knows the card; what is invalid is its rectangle, because
    // the parent is still collapsed.
    EXPECT_FALSE(tree->visualRect(page->model().indexOfCard(QStringLiteral("1002"))).isValid()) << "not laid out yet";
    tree->expand(zhang);
    EXPECT_TRUE(tree->visualRect(page->model().indexOfCard(QStringLiteral("1002"))).isValid());

    // A member added meanwhile appears when the tree is built again.
    AddMember(folder.db(), "1013", "新人", "1003");
    // The second press builds the tree again. 1013 gets a node because its recommender 1003 has
    // one.
    QTest::mouseClick(ButtonNamed(&main, "会员多级显示"), Qt::LeftButton);
    EXPECT_TRUE(page->model().indexOfCard(QStringLiteral("1013")).isValid());
    main.grab().save(GalleryFile("MemberTreePage"));
}

TEST_F(MemberTree, PressingANodeShowsItsMemberAndTheMembersItRecommended)
{
    press(page->model().indexOfCard(QStringLiteral("1001")));
    EXPECT_EQ(field("会员卡号："), "1001");
    EXPECT_EQ(field("会员姓名："), "张三");
    // The stored value has a time of day, which the label leaves out.
    EXPECT_EQ(field("加入日期："), "2026-03-04");
    EXPECT_EQ(field("会员级别："), "普通会员");
    EXPECT_EQ(field("会员积分："), "12分");
    EXPECT_EQ(field("累计消费："), "250.5元");
    // The list group, and its grid, are named after the title shown.
    ListGroup* members = FindNamed<ListGroup>(page, QStringLiteral("张三的下级会员"));
    ASSERT_TRUE(members);
    EXPECT_EQ(members->title(), "张三的下级会员");
    EXPECT_EQ(members->grid()->accessibleName(), "张三的下级会员");
    // Direct recommendations only: 1003 was recommended by 1002 and is missing here.
    EXPECT_EQ(listed().toStdString(), "1002 1012");

    // The list shows every member the card recommended, also those the tree leaves out.
    page->tree()->expand(page->model().indexOfCard(QStringLiteral("1001")));
    page->tree()->expand(page->model().indexOfCard(QStringLiteral("1002")));
    press(page->model().indexOfCard(QStringLiteral("1003")));
    // 1003 recommended nobody, so the list is empty and does not keep the rows of the node pressed
    // before.
    EXPECT_EQ(listed().toStdString(), "");

    press(page->model().rootIndex());
    EXPECT_EQ(field("会员卡号："), "");
    EXPECT_EQ(field("累计消费："), "");
    EXPECT_EQ(members->title(), "所有会员");
    EXPECT_EQ(members->accessibleName(), "所有会员");
    // The cards are joined by single blanks, so thirteen cards have twelve of them. The list holds
    // the twelve members added and the walk-in card, including those without a node.
    EXPECT_EQ(listed().count(' ') + 1, 13);
    main.grab().save(GalleryFile("MemberTreePage_node"));
}

TEST_F(MemberTree, EnterInTheCardFieldSelectsTheMembersNodeWithoutShowingIt)
{
    QLineEdit* search = FieldNamed(page, "会员卡号：");
    // The blanks around the number must be ignored, or no node would be found.
    TypeInto(search, " 1003 ");
    QTest::keyClick(search, Qt::Key_Return);
    const QModelIndex wang = page->model().indexOfCard(QStringLiteral("1003"));
    EXPECT_EQ(page->tree()->currentIndex(), wang);
    // Nothing was expanded by the test; selecting the node opened the branch above it.
    EXPECT_TRUE(page->tree()->isExpanded(page->model().indexOfCard(QStringLiteral("1002"))));
    // Only the selection moves. The member's details stay empty until a node is pressed.
    EXPECT_EQ(field("会员卡号："), "");

    // A card without a node, or nothing typed, leaves the selection alone.
    for (const char* text : {"1010", "  "}) {
        // 1010 is a stored member that has no node; the other text is nothing but blanks.
        TypeInto(search, QString::fromUtf8(text));
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(page->tree()->currentIndex(), wang) << text;
    }
    // Building the tree again empties the field.
    QTest::mouseClick(ButtonNamed(&main, "会员多级显示"), Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
}

} // namespace
