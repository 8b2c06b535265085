#pragma once

#include "members/checkout_member.h"
#include "ui/key_legend.h"
#include "ui/main_page.h"

#include <QList>

class DataGrid;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class View;

// Page 0 of the main window, the checkout: the card number box, the member
// panel with its photo, the member's lists on tabs, the member query panel
// and the buttons that start a sale. It holds the member every sale serves;
// the sales themselves are opened by the application through its signals.
class CheckoutPage final : public MainPage {
    Q_OBJECT
public:
    explicit CheckoutPage(QWidget* parent = nullptr);

    // Opens the lists for the member shown, empty while none is chosen.
    void ReloadViews() override;

    CheckoutMember& member();
    // Shows the panel again from member() after a sale wrote its new state into it, and re-reads the lists the
    // sale touched (its consumption, the on-account bills); consumptionNumber is the newest one to select.
    void showMemberAfterBooking(const QString& consumptionNumber);
    QString selectedConsumptionNumber() const;   // the consumption list's current row, empty when none
    QString selectedOnAccountBill() const;       // the 挂帐单据 tab's current bill number, empty when none
    QWidget* reminderTabContainer();             // the 提醒记录 tab's body; the reminders work fills it

    // The card number box's Enter, "确定" of the member query panel, "清除信息", "散客消费".
    void LoadFromCardBox();
    void ChooseFromMemberQuery();
    void ClearCheckoutMember();
    void SelectWalkIn();
    // "浏览会员" and "取消" of the member query panel; the panel also offers the members of a plate typed.
    void BrowseMembers();
    void CloseMemberQuery();
    bool memberQueryShown() const;

    QLineEdit* cardBox() const { return cardBox_; }
    QLineEdit* memberQueryFilter() const { return filter_; }
    DataGrid* consumptions() const { return consumptions_; }
    DataGrid* consumptionGoods() const { return goods_; }
    DataGrid* memberQueryGrid() const { return queryGrid_; }
    QTabWidget* tabs() const { return tabs_; }
    QMenu* consumptionMenu() const;
    // The text the panel shows beside a caption ("会员卡号："); empty for an unknown caption.
    QString panelText(const QString& caption) const;

signals:
    void newBillRequested();                          // "增加消费" (button and popup)
    void changeBillRequested(const QString& number);  // double click on a consumption, popup "修改消费"
    void retrieveOnAccountRequested(const QString& bill); // "取单", double click on an on-account bill
    void deleteOnAccountRequested(const QString& bill);   // "删除" on the 挂帐单据 tab
    void reprintRequested(const QString& number);     // popup "打印小票"
    void countedConsumptionRequested();               // "计次消费" (built later)
    void returnRequested();                           // popup "会员退货" (built later)
    void deleteConsumptionRequested(const QString& number); // popup "删除当前消费" (built later)
    void exchangeRequested();                         // popup "兑换商品", "增加商品" on the 兑换商品 tab
    void exchangeChangeRequested();                   // "修改商品", double click on an exchange record
    void exchangeDeleteRequested();                   // "删除商品" on the 兑换商品 tab
    void addMemberRequested();                        // "添加会员"
    void memberListsRefreshed(const QString& card);   // after RefreshMemberLists / clear (empty card)

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCardRow();
    QWidget* buildMemberPanel();
    QWidget* buildTabs();
    QWidget* buildMemberQuery();
    void buildConsumptionMenu();
    // Fills the panel from member_ and shows the photo.
    void showMember();
    void showPhoto();
    void refreshLists();
    void showPopup(const QPoint& globalPosition);
    // Shows the member query panel over that list (all members, or the members of a plate).
    void showMemberQuery(View& members);

    CheckoutMember member_;
    QLineEdit* cardBox_ = nullptr;
    QList<std::pair<QString, QLabel*>> panel_;
    QLabel* photo_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* lower_ = nullptr;
    DataGrid* consumptions_ = nullptr;
    DataGrid* goods_ = nullptr;
    DataGrid* exchanges_ = nullptr;
    DataGrid* onAccount_ = nullptr;
    QWidget* reminders_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    QLineEdit* filter_ = nullptr;
    DataGrid* queryGrid_ = nullptr;
    QMenu* popup_ = nullptr;
    // The page's keys, for the legend under its lists.
    QList<KeyHint> keyHints_;
    // While the lists are re-opened together, the goods list is opened once, at the end.
    bool refreshing_ = false;
};
