/*
 * Builds the checkout page in code and keeps the customer being served in member_. Choosing by
 * card number, from the query panel, as a walk-in or by clearing replaces member_, then showMember
 * copies it to the panel, remark and photo while the grids are re-read for its card number. The
 * grids show views of the data module, and the lower half is a stack with the tabs at index 0 and
 * the member query at index 1. Sales, returns and exchanges are announced through signals; a
 * finished sale writes into member() and calls showMemberAfterBooking. While refreshing_ is set,
 * the goods list does not follow the consumption list's current row.
 */
#include "sales/CheckoutPage.h"

#include "members/member_photo.h"
#include "sales/checkout.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/prompter.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/form_dialog.h"
#include "ui/labeled_fields.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kPhotoPlaceholder = QStringLiteral("（会员照片）");
// Serves both as the fixed size of the photo label and as the bound showPhoto scales into: a 600
// by 800 picture becomes 90 by 120, a square one 96 by 96.
const QSize kPhotoBox(96, 120);

// A button of the page; its tip names the key that presses it.
QPushButton* PageButton(const QString& caption, const QKeySequence& keys = {})
{
    QPushButton* button = NamedButton(caption);
    // This sets the tip and binds nothing. The caller connects the key, through PressOnKeys or,
    // for Esc, through the shortcut in buildMemberQuery.
    if (!keys.isEmpty())
        button->setToolTip(CaptionWithKey(caption, keys));
    return button;
}

// A grid of the page, named after its list's caption.
DataGrid* PageGrid(const QString& caption, View* view)
{
    auto* grid = new DataGrid;
    grid->setObjectName(caption);
    // TitledGrid reads the caption back from the accessible name, so it has to be set before the
    // grid is wrapped.
    grid->setAccessibleName(caption);
    grid->setView(view);
    return grid;
}

// A tab of a grid with its buttons in a row below it, at the right.
QWidget* GridTab(DataGrid* grid, const QList<QPushButton*>& buttons)
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
    return tab;
}

// A titled grid: the caption above, the grid filling the rest.
QGroupBox* TitledGrid(DataGrid* grid)
{
    auto* box = new QGroupBox(grid->accessibleName());
    box->setAccessibleName(grid->accessibleName());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(grid);
    return box;
}

// Widths are set on the views rather than on a grid, so they hold whichever view a grid is given.
// The two member views get the same widths because queryGrid_ switches between them.
void SetListLayouts(TglossdeskDMForm& dm)
{
    dm.ADOQ_xfxx.setColumnWidth(QStringLiteral("消费编号"), 110);
    dm.ADOQ_xfxx.setColumnWidth(QStringLiteral("消费日期"), 140);
    dm.ADOQ_xfxx.setColumnWidth(QStringLiteral("消费备注"), 160);
    dm.ADOQ_xfspxx.setColumnWidth(QStringLiteral("商品名称"), 180);
    dm.ADOQ_jfhsp.setColumnWidth(QStringLiteral("兑换日期"), 140);
    dm.ADOQ_jfhsp.setColumnWidth(QStringLiteral("商品名称"), 160);
    dm.ADOQ_gzd.setHiddenColumns({QStringLiteral("编号")});
    dm.ADOQ_gzd.setColumnWidth(QStringLiteral("挂帐单号"), 110);
    dm.ADOQ_gzd.setColumnWidth(QStringLiteral("挂帐时间"), 140);
    dm.ADOQ_gzd.setColumnWidth(QStringLiteral("联系地址"), 160);
    for (View* members : {&dm.ADODS_xfhy, &dm.ADOQ_cphy}) {
        members->setColumnWidth(QStringLiteral("会员姓名"), 100);
        members->setColumnWidth(QStringLiteral("车牌号码"), 100);
        members->setColumnWidth(QStringLiteral("联系电话"), 110);
        members->setColumnWidth(QStringLiteral("联系地址"), 220);
    }
}

// The row check comes first, so an empty list gives an empty string. Callers test for that to tell
// that nothing is selected.
QString CurrentText(const View& view, const QString& column)
{
    return view.hasRows() ? TextOf(view.currentValue(column)) : QString();
}

} // namespace

// The order of the build calls matters. The legend needs the keys gathered by buildCardRow and
// buildTabs, buildConsumptionMenu needs the grid made in buildTabs, and showMember needs the panel
// labels, the photo and the remark editor. The lists are not opened here; ReloadViews does that.
CheckoutPage::CheckoutPage(QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("CheckoutPage"));
    SetListLayouts(DM());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildCardRow());
    layout->addWidget(buildMemberPanel());
    lower_ = new QStackedWidget;
    // The order of these two calls fixes the stack indexes: 0 for the tabs and 1 for the query
    // panel, as showMemberQuery, CloseMemberQuery and memberQueryShown expect.
    lower_->addWidget(buildTabs());
    lower_->addWidget(buildMemberQuery());
    layout->addWidget(lower_, 1);
    layout->addWidget(KeyLegend(keyHints_));
    buildConsumptionMenu();
    showMember();
}

QWidget* CheckoutPage::buildCardRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    cardBox_ = NamedField(QStringLiteral("cardBox"));
    cardBox_->setPlaceholderText(QStringLiteral("回车键确认会员卡号"));
    cardBox_->setMinimumWidth(180);
    auto* caption = new QLabel(QStringLiteral("输入会员卡号："));
    NameAfterLabel(caption, cardBox_);
    layout->addWidget(caption);
    layout->addWidget(cardBox_);
    connect(cardBox_, &QLineEdit::returnPressed, this, &CheckoutPage::LoadFromCardBox);
    layout->addStretch(1);

    // One call makes the button, connects its action, binds its key and records the legend entry,
    // so the four cannot drift apart.
    const auto add = [&](const QString& caption, const QKeySequence& keys, auto action) {
        QPushButton* button = PageButton(caption, keys);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
        PressOnKeys(button, keys, this);
        // The sort below compares these texts as strings. F2 to F8 come out in keyboard order, but
        // an F10 would land before F2.
        keyHints_.append({keys.toString(QKeySequence::NativeText), caption});
    };
    add(QStringLiteral("清除信息"), QKeySequence(Qt::Key_F8), [this] { ClearCheckoutMember(); });
    add(QStringLiteral("散客消费"), QKeySequence(Qt::Key_F4), [this] { SelectWalkIn(); });
    add(QStringLiteral("增加消费"), QKeySequence(Qt::Key_F2), [this] { emit newBillRequested(); });
    add(QStringLiteral("计次消费"), QKeySequence(Qt::Key_F3), [this] { emit countedConsumptionRequested(); });
    add(QStringLiteral("添加会员"), QKeySequence(Qt::Key_F6), [this] { emit addMemberRequested(); });
    add(QStringLiteral("浏览会员"), QKeySequence(Qt::Key_F5), [this] { BrowseMembers(); });
    // The legend lists the keys in their order on the keyboard, the buttons keep the order of their work.
    std::sort(keyHints_.begin(), keyHints_.end(),
              [](const KeyHint& a, const KeyHint& b) { return a.keys < b.keys; });
    return row;
}

// Lays out the labels from the fields of an empty member and leaves their texts to showMember.
// That method matches labels by position, so CheckoutPanelFields must give the same fields in the
// same order for whatever member it gets.
QWidget* CheckoutPage::buildMemberPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("会员信息"));
    panel->setAccessibleName(panel->title());
    auto* layout = new QHBoxLayout(panel);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    const QList<PanelField> captions = CheckoutPanelFields({});
    // Four fields in a row, each taking a caption column and a value column, make eight grid
    // columns.
    constexpr int kPerRow = 4;
    int place = 0; // the field's place in the grid, kPerRow places a row
    for (int i = 0; i < captions.size(); ++i) {
        QLabel* value = ValueLabel(captions[i].objectName);
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(60);
        // Long addresses must not widen the page: the label shows what fits, the tip the rest.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* caption = new QLabel(captions[i].caption);
        caption->setBuddy(value);
        // A field that needs the whole row starts on a fresh one. At place 6 it skips 2 places to
        // 8, which is row 2, and the field after it gets place 12.
        if (captions[i].wholeRow && place % kPerRow != 0)
            place += kPerRow - place % kPerRow;
        const int row = place / kPerRow;
        // Place 5, for example, gives row 1 and column 2, with its value in column 3.
        const int column = (place % kPerRow) * 2;
        // A whole-row value spans the 7 columns left beside its caption.
        const int valueColumns = captions[i].wholeRow ? kPerRow * 2 - 1 : 1;
        place += captions[i].wholeRow ? kPerRow : 1;
        fields->addWidget(caption, row, column, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(value, row, column + 1, 1, valueColumns);
        fields->setColumnStretch(column + 1, 1);
        // Appended in field order; showMember relies on the index and panelText on the caption.
        panel_.append({captions[i].caption, value});
    }
    layout->addLayout(fields, 1);

    auto* photo = new PhotoBox;
    photo->setObjectName(QStringLiteral("photo"));
    photo->setAccessibleName(QStringLiteral("会员照片"));
    // The fixed size keeps the panel from shifting when a picture and the placeholder text replace
    // each other.
    photo->setFixedSize(kPhotoBox);
    photo->setFrameShape(QFrame::Box);
    photo->setAlignment(Qt::AlignCenter);
    // The path is read at the time of the double click, so the handler follows member_ without
    // being connected again.
    photo->onDoubleClick = [this] { ShowMemberPhoto(member_.photoPath); };
    photo_ = photo;
    layout->addWidget(photo_);
    return panel;
}

QWidget* CheckoutPage::buildTabs()
{
    TglossdeskDMForm& dm = DM();
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("checkoutTabs"));

    consumptions_ = PageGrid(QStringLiteral("会员消费详细列表"), &dm.ADOQ_xfxx);
    goods_ = PageGrid(QStringLiteral("会员消费商品详细列表"), &dm.ADOQ_xfspxx);
    auto* split = new QSplitter(Qt::Vertical);
    split->setChildrenCollapsible(false);
    split->addWidget(TitledGrid(consumptions_));
    split->addWidget(TitledGrid(goods_));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    tabs_->addTab(split, QStringLiteral("消费列表"));
    // Moving through the consumptions loads the goods of the current one. During a joint re-read
    // the row changes several times on its way, and refreshing_ holds these loads back.
    connect(&dm.ADOQ_xfxx, &View::currentRowChanged, this, [this] {
        if (!refreshing_)
            ShowConsumptionGoods(DM(), selectedConsumptionNumber());
    });
    connect(consumptions_, &DataGrid::cellDoubleClicked, this, [this] {
        if (const QString number = selectedConsumptionNumber(); !number.isEmpty())
            emit changeBillRequested(number);
    });

    // The tab's body is created without content; it is handed out through reminderTabContainer to
    // be filled.
    reminders_ = new QWidget;
    reminders_->setObjectName(QStringLiteral("reminderTabContainer"));
    auto* reminderLayout = new QVBoxLayout(reminders_);
    reminderLayout->setContentsMargins(0, 0, 0, 0);
    tabs_->addTab(reminders_, QStringLiteral("提醒记录"));

    exchanges_ = PageGrid(QStringLiteral("兑换商品"), &dm.ADOQ_jfhsp);
    QPushButton* addGift = NamedButton(QStringLiteral("增加商品"));
    QPushButton* changeGift = NamedButton(QStringLiteral("修改商品"));
    QPushButton* removeGift = NamedButton(QStringLiteral("删除商品"));
    // The exchange signals carry no record, and the buttons emit them even with an empty list, so
    // a receiver cannot infer from the signal that a row is selected.
    connect(addGift, &QPushButton::clicked, this, &CheckoutPage::exchangeRequested);
    connect(changeGift, &QPushButton::clicked, this, &CheckoutPage::exchangeChangeRequested);
    connect(exchanges_, &DataGrid::cellDoubleClicked, this, &CheckoutPage::exchangeChangeRequested);
    connect(removeGift, &QPushButton::clicked, this, &CheckoutPage::exchangeDeleteRequested);
    tabs_->addTab(GridTab(exchanges_, {addGift, changeGift, removeGift}), QStringLiteral("兑换商品"));

    onAccount_ = PageGrid(QStringLiteral("挂帐单据"), &dm.ADOQ_gzd);
    // Shared by the button and the double click. With no current bill nothing is emitted, so
    // receivers get a non-empty number.
    const auto retrieve = [this] {
        if (const QString bill = selectedOnAccountBill(); !bill.isEmpty())
            emit retrieveOnAccountRequested(bill);
    };
    QPushButton* take = PageButton(QStringLiteral("取单"));
    connect(take, &QPushButton::clicked, this, retrieve);
    connect(onAccount_, &DataGrid::cellDoubleClicked, this, retrieve);
    QPushButton* remove = PageButton(QStringLiteral("删除"));
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const QString bill = selectedOnAccountBill(); !bill.isEmpty())
            emit deleteOnAccountRequested(bill);
    });
    tabs_->addTab(GridTab(onAccount_, {take, remove}), QStringLiteral("挂帐单据"));

    auto* remarkTab = new QWidget;
    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QStringLiteral("remark"));
    remark_->setAccessibleName(QStringLiteral("备注信息"));
    // Tab moves the focus on instead of typing a tab character, which keeps the page usable from
    // the keyboard.
    remark_->setTabChangesFocus(true);
    MarkFreeText(remark_);
    auto* remarkLayout = new QVBoxLayout(remarkTab);
    remarkLayout->addWidget(remark_, 1);
    auto* remarkButtons = new QHBoxLayout;
    remarkButtons->addStretch(1);
    const QKeySequence saveKeys(Qt::CTRL | Qt::Key_S);
    QPushButton* save = PageButton(QStringLiteral("保存备注"), saveKeys);
    // The member and the text are taken at the time of the click, and the outcome's own message
    // and icon are shown whichever way it went.
    connect(save, &QPushButton::clicked, this, [this] {
        const Outcome saved = SaveMemberRemark(DM().mainADOC, member_, remark_->toPlainText());
        Prompter::current().tell(saved.message, saved.icon);
    });
    PressOnKeys(save, saveKeys, this);
    remarkButtons->addWidget(save);
    remarkLayout->addLayout(remarkButtons);
    tabs_->addTab(remarkTab, QStringLiteral("备注信息"));

    // Ctrl+1 … Ctrl+5 open a tab and put the focus in it.
    const QList<QWidget*> focusOf = {consumptions_, reminders_, exchanges_, onAccount_, remark_};
    // focusOf must list one widget per tab, in tab order. The digit keys are consecutive codes, so
    // tab 0 gets Ctrl+1 and tab 4 gets Ctrl+5.
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab)), this);
        connect(shortcut, &QShortcut::activated, this, [this, tab, focus = focusOf[tab]] {
            // While the query panel covers the tabs the keys do nothing; otherwise the focus would
            // go to a hidden widget.
            if (lower_->currentWidget() != tabs_)
                return;
            tabs_->setCurrentIndex(tab);
            focus->setFocus(Qt::ShortcutFocusReason);
        });
    }
    // The count is read after the last addTab. Both hints are added after buildCardRow has sorted
    // its keys, so they stay at the end of the legend.
    keyHints_.append({QStringLiteral("Ctrl+1–%1").arg(tabs_->count()), QStringLiteral("切换标签页")});
    keyHints_.append({saveKeys.toString(QKeySequence::NativeText), QStringLiteral("保存备注")});
    return tabs_;
}

QWidget* CheckoutPage::buildMemberQuery()
{
    auto* panel = new QGroupBox(QStringLiteral("浏览会员"));
    panel->setObjectName(QStringLiteral("memberQuery"));
    panel->setAccessibleName(panel->title());
    filter_ = NamedField(QStringLiteral("memberQueryFilter"));
    MarkFreeText(filter_);
    auto* caption = new QLabel(QStringLiteral("查找会员："));
    NameAfterLabel(caption, filter_);
    filter_->setPlaceholderText(QStringLiteral("卡号、姓名、等级、车牌、电话或地址"));
    // The view is looked up at each change of the text, because the grid may be showing the whole
    // member list or the members of one plate.
    connect(filter_, &QLineEdit::textChanged, this,
            [this](const QString& text) { FilterMemberQuery(*queryGrid_->view(), text); });
    queryGrid_ = PageGrid(QStringLiteral("会员列表"), &DM().ADODS_xfhy);
    connect(queryGrid_, &DataGrid::cellDoubleClicked, this, &CheckoutPage::ChooseFromMemberQuery);
    // Down or Enter in the filter goes to the list; Enter in the list chooses.
    filter_->installEventFilter(this);
    queryGrid_->installEventFilter(this);
    // Esc anywhere on the page leaves the panel and brings the focus back to
    // the card number box, where the next customer's card is scanned.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // One shortcut serves both meanings of Esc and chooses by what the stack shows.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (memberQueryShown())
            CloseMemberQuery();
        else
            cardBox_->setFocus(Qt::ShortcutFocusReason);
    });

    QPushButton* ok = PageButton(QStringLiteral("确定"));
    // The key is given here for the tip alone. Binding Esc a second time would make the shortcut
    // ambiguous, and Qt then does not send activated.
    QPushButton* cancel = PageButton(QStringLiteral("取消"), QKeySequence(Qt::Key_Escape));
    connect(ok, &QPushButton::clicked, this, &CheckoutPage::ChooseFromMemberQuery);
    connect(cancel, &QPushButton::clicked, this, &CheckoutPage::CloseMemberQuery);
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(filter_, 1);
    top->addWidget(ok);
    top->addWidget(cancel);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(top);
    layout->addWidget(queryGrid_, 1);
    return panel;
}

// Receives the events of the filter box, the query grid, the consumption grid and that grid's
// viewport. Returning true ends the handling of an event; whatever is not taken goes on to the
// base class.
bool CheckoutPage::eventFilter(QObject* watched, QEvent* event)
{
    // A right click arrives at the viewport and the menu key at the grid itself, so both are
    // compared.
    if (event->type() == QEvent::ContextMenu
        && (watched == consumptions_ || watched == consumptions_->viewport())) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // A null point tells showPopup that the menu was asked for from the keyboard and belongs
        // at the current row.
        showPopup(menu->reason() == QContextMenuEvent::Mouse ? menu->globalPos() : QPoint());
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return MainPage::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the number pad; both count.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == filter_ && (enter || key == Qt::Key_Down)) {
        queryGrid_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == queryGrid_ && enter) {
        ChooseFromMemberQuery();
        return true;
    }
    return MainPage::eventFilter(watched, event);
}

void CheckoutPage::buildConsumptionMenu()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("consumptionMenu"));
    // Turns a signal that takes a number into a menu action. The selection is read when the action
    // is triggered, not when the menu is built, and without a selected consumption the action
    // stays silent.
    const auto withNumber = [this](void (CheckoutPage::*signal)(const QString&)) {
        return [this, signal] {
            if (const QString number = selectedConsumptionNumber(); !number.isEmpty())
                emit(this->*signal)(number);
        };
    };
    popup_->addAction(QStringLiteral("删除当前消费"), this, withNumber(&CheckoutPage::deleteConsumptionRequested));
    popup_->addAction(QStringLiteral("增加消费"), this, [this] { emit newBillRequested(); });
    popup_->addAction(QStringLiteral("计次消费"), this, [this] { emit countedConsumptionRequested(); });
    popup_->addAction(QStringLiteral("修改消费"), this, withNumber(&CheckoutPage::changeBillRequested));
    popup_->addAction(QStringLiteral("会员退货"), this, [this] { emit returnRequested(); });
    popup_->addAction(QStringLiteral("打印小票"), this, withNumber(&CheckoutPage::reprintRequested));
    popup_->addSeparator();
    popup_->addAction(QStringLiteral("兑换商品"), this, [this] { emit exchangeRequested(); });

    // The menu key (or Shift+F10) opens it at the current row, a right click where the mouse is.
    consumptions_->installEventFilter(this);
    consumptions_->viewport()->installEventFilter(this);
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), consumptions_);
    // Limits the key to the time the grid itself has the focus, so Shift+F10 elsewhere on the page
    // does not open this menu.
    menuKey->setContext(Qt::WidgetShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] { showPopup({}); });
}

void CheckoutPage::showPopup(const QPoint& globalPosition)
{
    QPoint at = globalPosition;
    // Without a mouse position the menu opens at the lower left of the current cell, leaving the
    // row readable. If there is no current cell, or it has no visible rectangle, the viewport's
    // top left corner is used.
    if (at.isNull()) {
        const QModelIndex current = consumptions_->currentIndex();
        const QRect cell = current.isValid() ? consumptions_->visualRect(current) : QRect();
        at = consumptions_->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
    }
    popup_->popup(at);
}

QMenu* CheckoutPage::consumptionMenu() const
{
    return popup_;
}

void CheckoutPage::showEvent(QShowEvent* event)
{
    MainPage::showEvent(event);
    // Coming back to the page makes it ready for the next card. With the query panel open the
    // focus is left alone, so a search under way is not interrupted.
    if (lower_->currentWidget() == tabs_)
        cardBox_->setFocus(Qt::OtherFocusReason);
}

void CheckoutPage::ReloadViews()
{
    refreshLists();
}

// Gives a reference so that a sale can write its result straight into the page's member. The panel
// does not notice such a change until showMember or showMemberAfterBooking runs.
CheckoutMember& CheckoutPage::member()
{
    return member_;
}

void CheckoutPage::showMember()
{
    const QList<PanelField> fields = CheckoutPanelFields(member_);
    for (int i = 0; i < fields.size(); ++i) {
        QLabel* value = panel_[i].second;
        value->setText(fields[i].text);
        // The labels may be narrower than their text, so the tip carries it in full.
        value->setToolTip(fields[i].text);
    }
    // Replaces what stands in the editor, including typing not yet saved. This also happens after
    // a booking, since that path calls showMember too.
    remark_->setPlainText(member_.remark);
    showPhoto();
}

void CheckoutPage::showPhoto()
{
    const std::optional<QPixmap> picture = LoadMemberPhoto(member_.photoPath);
    // Setting a text makes the label drop its earlier picture, and the other way round, so neither
    // branch has to clear first.
    if (picture)
        photo_->setPixmap(picture->scaled(kPhotoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        photo_->setText(kPhotoPlaceholder);
}

// Re-reads the lists for member_ with the goods held back, then announces the card number. The
// signal is sent after refreshing_ is lowered, so a listener that moves the consumption row gets
// its goods loaded. With no member chosen the number is empty.
void CheckoutPage::refreshLists()
{
    refreshing_ = true;
    RefreshMemberLists(DM(), member_.cardNumber);
    refreshing_ = false;
    emit memberListsRefreshed(member_.cardNumber);
}

// Looks up what was typed or scanned and branches on the result: one member is taken over, several
// are offered in the query panel, and an unknown entry is reported. In the last two cases member_
// remains the earlier member apart from its photo path.
void CheckoutPage::LoadFromCardBox()
{
    CheckoutLookup lookup;
    {
        // The lists may open with the member: no goods are read for their current rows meanwhile.
        const QScopedValueRollback<bool> opening(refreshing_, true);
        lookup = LoadCheckoutMemberAndLists(DM(), cardBox_->text());
    }
    // Here the page stays exactly as it was, the photo included.
    if (lookup.found == CheckoutLookup::Found::Nothing)
        return;
    // The photo of the member shown before goes at once, whatever is found.
    member_.photoPath.clear();
    showPhoto();
    switch (lookup.found) {
    case CheckoutLookup::Found::Member:
        member_ = lookup.member;
        showMember();
        // The lookup may have opened the lists together with the member. Then just the
        // announcement is still due; otherwise refreshLists does both, so listeners hear of the
        // member once either way.
        if (lookup.listsOpened)
            emit memberListsRefreshed(member_.cardNumber);
        else
            refreshLists();
        cardBox_->clear();
        break;
    case CheckoutLookup::Found::Several:
        // The box is read here for the plate, so this must come before it is cleared.
        OpenPlateMembers(DM().ADOQ_cphy, cardBox_->text());
        // The plate is used up like a card number: the next scan starts in an empty box.
        cardBox_->clear();
        showMemberQuery(DM().ADOQ_cphy);
        queryGrid_->setFocus(Qt::OtherFocusReason);
        break;
    default:
        Prompter::current().tell(kUnknownCardMessage, MessageIcon::Warning);
        // The rejected entry stays visible but selected, so the next scan or typing overwrites it.
        cardBox_->selectAll();
    }
}

// Takes only the card number from the current row and reads the member anew from the database. If
// the list is empty or the member is not found, the panel stays open and member_ is unchanged.
void CheckoutPage::ChooseFromMemberQuery()
{
    View& members = *queryGrid_->view();
    if (!members.hasRows())
        return;
    const std::optional<CheckoutMember> chosen
        = ReadCheckoutMember(DM().mainADOC, TextOf(members.currentValue(QStringLiteral("会员卡号"))));
    if (!chosen)
        return;
    member_ = *chosen;
    showMember();
    refreshLists();
    // Comes last because it closes the view the card number was read from and returns to the tabs.
    CloseMemberQuery();
}

// An empty member goes through the same two steps as a chosen one, so the panel, remark, photo and
// lists are reset by the usual code.
void CheckoutPage::ClearCheckoutMember()
{
    member_ = {};
    cardBox_->clear();
    showMember();
    refreshLists();
    cardBox_->setFocus(Qt::OtherFocusReason);
}

void CheckoutPage::SelectWalkIn()
{
    member_ = SelectWalkInCustomer(DM().mainADOC);
    showMember();
    refreshLists();
}

// The filter is removed before opening so that the list starts complete. CloseMemberQuery closes
// it again, so the list is not kept open behind the tabs.
void CheckoutPage::BrowseMembers()
{
    View& members = DM().ADODS_xfhy;
    members.clearFilter();
    members.Open();
    showMemberQuery(members);
    filter_->setFocus(Qt::OtherFocusReason);
}

// Expects a view that its caller has already opened. A different view shown before is closed
// first, since the grid is the place from which CloseMemberQuery later finds the one to close.
void CheckoutPage::showMemberQuery(View& members)
{
    if (queryGrid_->view() != &members) {
        queryGrid_->view()->Close();
        queryGrid_->setView(&members);
    }
    // Emptying the box would otherwise send textChanged and run the filter on the list just
    // opened.
    const QSignalBlocker quiet(filter_);
    filter_->clear();
    lower_->setCurrentIndex(1);
}

void CheckoutPage::CloseMemberQuery()
{
    View& members = *queryGrid_->view();
    // A filter left on the view would still narrow it at the next opening, although the box is
    // emptied by then.
    members.clearFilter();
    members.Close();
    lower_->setCurrentIndex(0);
    cardBox_->setFocus(Qt::OtherFocusReason);
}

bool CheckoutPage::memberQueryShown() const
{
    return lower_->currentIndex() == 1;
}

// Shows the member first, so the panel is up to date even if re-reading the lists fails. Only the
// consumptions, their goods and the on-account bills are read again, and memberListsRefreshed is
// not sent.
void CheckoutPage::showMemberAfterBooking(const QString& consumptionNumber)
{
    showMember();
    TglossdeskDMForm& dm = DM();
    ReopenAfterCommit([&] {
        // Both the reopening and the row selection can change the current row; the goods are then
        // loaded once, for the final row, by the explicit call below.
        refreshing_ = true;
        dm.ADOQ_xfxx.Reopen();
        const int row = consumptionNumber.isEmpty() ? 0 : dm.ADOQ_xfxx.findRow(QStringLiteral("消费编号"), consumptionNumber);
        // An empty number selects row 0, and so does one that is not found: findRow's negative
        // result, such as -1, is raised to 0.
        dm.ADOQ_xfxx.setCurrentRow(std::max(row, 0));
        refreshing_ = false;
        ShowConsumptionGoods(dm, selectedConsumptionNumber());
        dm.ADOQ_gzd.Reopen();
    });
    // A failed re-read is told by ReopenAfterCommit; the goods then follow the current row again.
    refreshing_ = false;
}

QString CheckoutPage::selectedConsumptionNumber() const
{
    return CurrentText(DM().ADOQ_xfxx, QStringLiteral("消费编号"));
}

QString CheckoutPage::selectedOnAccountBill() const
{
    return CurrentText(DM().ADOQ_gzd, QStringLiteral("挂帐单号"));
}

QWidget* CheckoutPage::reminderTabContainer()
{
    return reminders_;
}

// The caption must match exactly, its colon included.
QString CheckoutPage::panelText(const QString& caption) const
{
    for (const auto& [name, value] : panel_)
        if (name == caption)
            return value->text();
    return {};
}
