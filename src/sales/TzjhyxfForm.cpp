/*
 * Runs the bill window of the checkout, where goods are scanned, typed or picked, then paid for
 * and booked. The three Open methods each prepare bill_ in their own way and meet in show, which
 * fills the fields, locks what the bill's mode does not allow and runs the window. Added lines
 * pass through afterLineAdded, which refreshes the display, collects the commission and then works
 * off the codes scanned meanwhile. Those codes wait in scanned_ while another dialog covers the
 * bill. Settle copies the fields into bill_, and a successful SettleBill leaves its result in
 * settled_ for show to return.
 */
#include "sales/TzjhyxfForm.h"

#include "members/ThymmForm.h"
#include "members/checkout_member.h"
#include "members/recharge.h"
#include "sales/TgzdForm.h"
#include "sales/TlhjzForm.h"
#include "sales/TtcszForm.h"
#include "sales/TxgdjForm.h"
#include "sales/TxjjzForm.h"
#include "sales/TxzxfspForm.h"
#include "sales/TygtcForm.h"
#include "sales/bill_lines_grid.h"
#include "sales/bill_member_header.h"
#include "sales/goods_list_panel.h"
#include "sales/key_actions.h"
#include "sales/keys_through.h"
#include "sales/member_password_window.h"
#include "sales/scanner_input.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/date_field.h"
#include "ui/field_rules.h"
#include "ui/key_legend.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <climits>

namespace {

// The sub-dialogs of a settlement: the payment windows.
class PaymentWindows final : public PaymentChooser {
public:
    // These overrides let SettleBill ask for payment without knowing the windows. Each blocks
    // until its window closes; false or an empty optional means the operator cancelled.
    bool payCash(Money due) override { return Window<TxjjzForm>().Pay(due); }
    std::optional<PaymentRecord> payCombined(Money due, Money balance, bool cardEnabled) override
    {
        return Window<TlhjzForm>().Pay(due, balance, cardEnabled);
    }
    std::optional<OnAccountEntry> putOnAccount(const QString& cardNumber, const OnAccountEntry& proposed,
                                               Money due) override
    {
        return Window<TgzdForm>().Put(cardNumber, proposed, due);
    }
};

QPushButton* Button(FormDialog* window, const QString& caption, const QString& key)
{
    auto* button = new QPushButton(caption, window);
    button->setAccessibleName(caption);
    // Push buttons in a QDialog are auto-default, so Enter in a text box could press one of them.
    // Here Enter in the goods box must add a line and nothing else.
    button->setAutoDefault(false);
    // The key is only shown as a hint; the shortcut itself is connected separately.
    if (!key.isEmpty())
        button->setToolTip(key);
    return button;
}

// The payment kinds in the order of PaymentKind, with their keys.
const std::pair<const char*, Qt::Key> kPaymentKinds[] = {
    {"储值卡消费", Qt::Key_F5}, {"现金消费", Qt::Key_F6}, {"信用卡消费", Qt::Key_F7},
    {"联合结帐", Qt::Key_F8},   {"挂单", Qt::Key_F9},
};

} // namespace

TzjhyxfForm::TzjhyxfForm() : FormDialog(QStringLiteral("TzjhyxfForm"), QStringLiteral("会员消费"))
{
    header_ = new BillMemberHeader;

    // The goods box and the goods list it opens.
    goodsBox_ = NamedField(BillField::goods);
    MarkFreeText(goodsBox_);
    query_ = Button(this, QStringLiteral("查询"), QStringLiteral("F2"));
    browse_ = Button(this, QStringLiteral("浏览"), QStringLiteral("F3"));
    auto* goodsRow = new QHBoxLayout;
    auto* goodsLabel = new QLabel(QStringLiteral("请输入商品编码或名称："));
    NameAfterLabel(goodsLabel, goodsBox_);
    goodsRow->addWidget(goodsLabel);
    goodsRow->addWidget(goodsBox_, 1);
    goodsRow->addWidget(query_);
    goodsRow->addWidget(browse_);
    connect(goodsBox_, &QLineEdit::returnPressed, this, &TzjhyxfForm::AddByBarcode);
    connect(query_, &QPushButton::clicked, this, &TzjhyxfForm::ShowGoodsList);
    connect(browse_, &QPushButton::clicked, this, &TzjhyxfForm::Browse);

    // Both callbacks lead back into this window, so a line picked in the panel gets the same
    // commission and scan handling as a typed code.
    goodsList_ = new GoodsListPanel(QStringLiteral("消费数量："), [this] { AddFromGoodsList(); },
                                    [this] { HideGoodsList(); });

    // The lines, with their popup.
    lines_ = BillLinesGrid();
    lines_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto popup = [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("修改单价及折扣"), this, &TzjhyxfForm::ChangeLinePrice);
        // The signal of a scroll area and visualRect both give viewport coordinates, so the point
        // is mapped through the viewport and not through the grid itself.
        menu.exec(lines_->viewport()->mapToGlobal(at));
    };
    connect(lines_, &QWidget::customContextMenuRequested, this, popup);
    // From the keyboard: the menu key opens the popup at the current line, Delete is "删除".
    OnKeys(lines_, {Qt::Key_Menu}, [this, popup] { popup(lines_->visualRect(lines_->currentIndex()).center()); });
    OnKeys(lines_, {Qt::Key_Delete}, [this] { DeleteLine(); });
    amountTotal_ = ValueLabel(QStringLiteral("amountTotal"));
    QHBoxLayout* totalRow = AmountTotalRow(amountTotal_);

    // The settlement fields.
    settlementAmount_ = NamedField(BillField::settlementAmount);
    DecimalField(settlementAmount_);
    yuanPerPoint_ = NamedField(BillField::yuanPerPoint);
    DecimalField(yuanPerPoint_);
    yuanPerPoint_->setMaximumWidth(70);
    remark_ = NamedField(QStringLiteral("remark"));
    MarkFreeText(remark_);
    date_ = new DateField(QStringLiteral("date"));
    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, QStringLiteral("此次消费金额共计："), settlementAmount_);
    auto* points = new QHBoxLayout;
    auto* per = new QLabel(QStringLiteral("消费"));
    auto* unit = new QLabel(QStringLiteral("元积一分"));
    NameAfterLabel(unit, yuanPerPoint_);
    points->addWidget(per);
    points->addWidget(yuanPerPoint_);
    points->addWidget(unit);
    points->addStretch();
    fields->addLayout(points, 0, 2);
    AddLabeledField(fields, 1, 0, QStringLiteral("消费备注："), remark_);
    auto* dateRow = new QHBoxLayout;
    auto* dateLabel = new QLabel(QStringLiteral("消费日期："));
    NameAfterLabel(dateLabel, date_);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(date_);
    dateRow->addStretch();
    fields->addLayout(dateRow, 1, 2);
    fields->setColumnStretch(1, 1);
    // Enter walks from the amount to "收费确定".
    OnKeys(settlementAmount_, {Qt::Key_Return}, [this] { settle_->setFocus(); });
    OnKeys(yuanPerPoint_, {Qt::Key_Return}, [this] { remark_->setFocus(); });
    OnKeys(remark_, {Qt::Key_Return}, [this] { settle_->setFocus(); });

    // The payment kinds, the receipt and the buttons.
    auto* paymentBox = new QGroupBox(QStringLiteral("付款方式"));
    auto* paymentRow = new QHBoxLayout(paymentBox);
    payment_ = new QButtonGroup(this);
    // The loop index is at once the position in kPaymentKinds, the button's id in the group, the
    // index in paymentButtons_ and the PaymentKind value. Index 2, for example, is "信用卡消费" on F7,
    // and collectFields turns a checkedId of 2 back into that kind. A new kind therefore needs the
    // same place in the enum and the table, and a higher bound here.
    for (int kind = 0; kind < 5; ++kind) {
        auto [caption, key] = kPaymentKinds[kind];
        auto* button = new QRadioButton(QString::fromUtf8(caption));
        button->setAccessibleName(button->text());
        button->setToolTip(QKeySequence(key).toString());
        payment_->addButton(button, kind);
        paymentRow->addWidget(button);
        paymentButtons_[kind] = button;
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Calls choosePayment and not the button's click, because the key also moves the focus on
        // to the next step.
        connect(shortcut, &QShortcut::activated, this, [this, kind] { choosePayment(PaymentKind(kind)); });
    }
    print_ = new QCheckBox(QStringLiteral("打印"));
    print_->setAccessibleName(print_->text());
    // Set once for the run; each bill keeps the operator's last choice.
    print_->setChecked(true);
    copies_ = NamedField(QStringLiteral("copies"));
    DigitsField(copies_, QStringLiteral("1"));
    copies_->setText(QStringLiteral("1"));
    copies_->setMaximumWidth(40);
    auto* copiesLabel = new QLabel(QStringLiteral("份消费小票"));
    NameAfterLabel(copiesLabel, copies_);
    paymentRow->addSpacing(20);
    paymentRow->addWidget(print_);
    paymentRow->addWidget(copies_);
    paymentRow->addWidget(copiesLabel);
    paymentRow->addStretch();

    QPushButton* recharge = Button(this, QStringLiteral("续费"), QStringLiteral("F4"));
    delete_ = Button(this, QStringLiteral("删除"), QStringLiteral("Delete"));
    settle_ = Button(this, QStringLiteral("收费确定"), QStringLiteral("F12"));
    QPushButton* close = Button(this, QStringLiteral("关闭返回"), QStringLiteral("Esc"));
    // The window only asks for the recharge, naming the card; the outcome comes back through
    // AfterRecharge.
    connect(recharge, &QPushButton::clicked, this, [this] { emit rechargeRequested(bill_.cardNumber); });
    connect(delete_, &QPushButton::clicked, this, &TzjhyxfForm::DeleteLine);
    connect(settle_, &QPushButton::clicked, this, &TzjhyxfForm::Settle);
    connect(close, &QPushButton::clicked, this, &TzjhyxfForm::reject);
    // Delete is missing because it is bound to the grid alone, where it cannot disturb typing, and
    // Esc because QDialog already sends it to reject.
    const std::pair<Qt::Key, QPushButton*> keys[] = {
        {Qt::Key_F2, query_}, {Qt::Key_F3, browse_}, {Qt::Key_F4, recharge}, {Qt::Key_F12, settle_}};
    for (auto [key, button] : keys)
        PressOnKeys(button, QKeySequence(key), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(KeyLegend({{QStringLiteral("F2"), QStringLiteral("查询")},
                                  {QStringLiteral("F3"), QStringLiteral("浏览")},
                                  {QStringLiteral("F4"), QStringLiteral("续费")},
                                  {QStringLiteral("F5–F9"), QStringLiteral("付款方式")},
                                  {QStringLiteral("F12"), QStringLiteral("收费确定")},
                                  {QStringLiteral("Esc"), QStringLiteral("关闭返回")}}));
    buttons->addStretch();
    for (QPushButton* button : {recharge, delete_, settle_, close})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addLayout(goodsRow);
    // The list and the lines share the spare height 2 to 3 while the list is visible; hidden, it
    // leaves that room to the lines.
    layout->addWidget(goodsList_, 2);
    layout->addWidget(lines_, 3);
    layout->addLayout(totalRow);
    layout->addLayout(fields);
    layout->addWidget(paymentBox);
    layout->addLayout(buttons);
    resize(960, 680);

    // The second argument names the windows whose scans belong to this bill: the window itself and
    // the two commission windows that can cover it after a line was added. Their codes go to
    // takeScan, which holds them back until the bill is on top again.
    scanner_ = new ScannerInput(
        goodsBox_,
        [this](QWidget* window) {
            return window == this || window == &Window<TygtcForm>() || window == &Window<TtcszForm>();
        },
        [this](const QString& code) { takeScan(code); }, this);
    // The goods window changes the same bill_ while it is open, so the totals underneath follow
    // each change at once. The lines are reloaded later, in Browse.
    connect(&Window<TxzxfspForm>(), &TxzxfspForm::billChanged, this, &TzjhyxfForm::showTotals);
}

// OpenNewBill is evaluated as an argument, so bill_ is already prepared when show starts. The two
// methods below work the same way but pass no password window.
std::optional<SettlementResult> TzjhyxfForm::OpenNew(CheckoutMember& member)
{
    MemberPasswordWindow password;
    return show(OpenNewBill(DM().mainADOC, member, password, bill_), member);
}

std::optional<SettlementResult> TzjhyxfForm::OpenForChange(CheckoutMember& member, const QString& consumptionNumber)
{
    return show(OpenBillForChange(DM().mainADOC, member, consumptionNumber, bill_), member);
}

std::optional<SettlementResult> TzjhyxfForm::OpenForRetrieval(CheckoutMember& member, const QString& onAccountBill)
{
    return show(OpenBillForRetrieval(DM().mainADOC, member, onAccountBill, bill_), member);
}

// Common end of the three openers. A refused opening is reported and returns before the fields or
// member_ are touched. Otherwise it blocks until the window closes, and the result is empty unless
// Settle succeeded. The member is kept by pointer, so it must stay alive for the whole call.
std::optional<SettlementResult> TzjhyxfForm::show(const Outcome& opened, CheckoutMember& member)
{
    if (!opened) {
        refuse(opened);
        return std::nullopt;
    }
    member_ = &member;
    // Clears what an earlier bill may have left, since a stale result would be returned on cancel
    // and stale codes would be added to this bill.
    settled_.reset();
    scanned_.clear();
    // Decides over the goods box, its buttons, deleting, the amount, the points rate and the date.
    // Remark, payment kind and receipt settings stay open for a bill whose lines are fixed.
    const bool editable = bill_.linesEditable();
    showHeader();
    goodsBox_->clear();
    goodsBox_->setEnabled(editable);
    query_->setEnabled(editable);
    browse_->setEnabled(editable);
    delete_->setEnabled(editable);
    settlementAmount_->setReadOnly(!editable);
    yuanPerPoint_->setText(bill_.yuanPerPointText);
    yuanPerPoint_->setEnabled(editable);
    remark_->setText(bill_.remark);
    date_->setDate(bill_.date);
    date_->setEnabled(editable);
    paymentButtons_[int(PaymentKind::Card)]->setEnabled(bill_.cardPaymentEnabled);
    paymentButtons_[int(PaymentKind::OnAccount)]->setEnabled(bill_.onAccountEnabled);
    // Leaves one kind checked in the group, which collectFields relies on: with none checked,
    // checkedId would be -1, which is no payment kind.
    paymentButtons_[int(bill_.payment)]->setChecked(true);
    // Has to come before the focus is set below, because hiding the list moves the focus to the
    // goods box. A new bill keeps it there, ready for the first code.
    HideGoodsList();
    showLines();
    showTotals();
    if (bill_.mode == BillMode::Change)
        remark_->setFocus();
    else if (bill_.mode == BillMode::Retrieval)
        paymentButtons_[int(bill_.payment)]->setFocus();
    // Watching starts only when the bill is completely set up, and done ends it, so the scanner is
    // tied to the time the window is open.
    scanner_->setWatching(editable);
    exec();
    return settled_;
}

void TzjhyxfForm::showHeader()
{
    header_->show(*member_, bill_);
}

void TzjhyxfForm::showLines()
{
    ReopenAfterCommit(DM().ADODS_tmpxfsp, INT_MAX);
}

// Overwrites the amount box from bill_, so an amount typed by hand is replaced when a line is
// added, removed or repriced afterwards.
void TzjhyxfForm::showTotals()
{
    amountTotal_->setText(BillAmountTotalText(bill_));
    settlementAmount_->setText(bill_.settlementAmountText);
}

// Takes in a recharge made while a bill is open; without a visible window or a member it does
// nothing. Balance, points and, if there is a new one, the level are written into the caller's
// member, and paying by card becomes possible for this bill. Lines already on the bill are not
// touched.
void TzjhyxfForm::AfterRecharge(const RechargeResult& result)
{
    if (!isVisible() || !member_)
        return;
    member_->balance = result.newBalance;
    member_->points = result.newPoints;
    if (result.newLevel)
        member_->levelName = *result.newLevel;
    bill_.cardPaymentEnabled = true;
    paymentButtons_[int(PaymentKind::Card)]->setEnabled(true);
    showHeader();
}

void TzjhyxfForm::AddByBarcode()
{
    // The box is emptied before the line is added, so that the next code
    // typed meanwhile starts in an empty box.
    const QString code = goodsBox_->text();
    goodsBox_->clear();
    // Typed while a commission dialog took the keyboard over: it waits its turn.
    if (!IsOnTop(this)) {
        // Queued and not added at once, so that it takes its turn behind codes scanned earlier.
        takeScan(code);
        return;
    }
    addCode(code);
}

// Adds one code, whether typed or taken from the queue. The edit check is repeated here because a
// queued code does not pass through the goods box, which is disabled for a fixed bill.
void TzjhyxfForm::addCode(const QString& code)
{
    if (!bill_.linesEditable())
        return;
    LineEntry entry;
    const Outcome outcome = AddLineByBarcode(DM().mainADOC, bill_, code, entry);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    if (entry.showGoodsList) {
        // Put back because AddByBarcode emptied the box and a scanned code may never have been in
        // it, while ShowGoodsList searches with the box's text.
        goodsBox_->setText(code);
        ShowGoodsList();
        return;
    }
    afterLineAdded(entry);
}

// The order matters: lines and totals are refreshed first, so the new line can be seen behind the
// commission dialog, which blocks until it closes. Then the focus returns to the goods box, and
// codes that arrived during the dialog are added.
void TzjhyxfForm::afterLineAdded(const LineEntry& entry)
{
    showLines();
    showTotals();
    CollectLineCommission(entry);
    goodsBox_->setFocus();
    addScannedCodes();
}

// Every scan joins the end of the queue, even when the bill is free, so that codes are added in
// the order they were scanned.
void TzjhyxfForm::takeScan(const QString& code)
{
    scanned_.append(code);
    addScannedCodes();
}

// Empties the queue from the front. Since addCode comes back here through afterLineAdded,
// addingScans_ makes the inner call return at once and leaves the work to the outer loop. With A
// and B waiting, A may open the commission dialog while C is scanned: C goes behind B, the inner
// calls do nothing, and the loop then adds B and C.
void TzjhyxfForm::addScannedCodes()
{
    // A code waits while a dialog is open over the bill; one added here may
    // open the commission dialog, after which the loop goes on in order.
    if (addingScans_ || !isVisible() || !IsOnTop(this))
        return;
    addingScans_ = true;
    // Visibility is checked again before each code, because the window may have been closed during
    // a dialog that the previous code opened.
    while (!scanned_.isEmpty() && isVisible())
        addCode(scanned_.takeFirst());
    addingScans_ = false;
}

void TzjhyxfForm::ShowGoodsList()
{
    if (bill_.linesEditable() && IsOnTop(this))
        goodsList_->open(goodsBox_->text());
}

void TzjhyxfForm::HideGoodsList()
{
    goodsList_->close();
    goodsBox_->setFocus();
}

void TzjhyxfForm::AddFromGoodsList()
{
    if (!IsOnTop(this))
        return;
    // Filled through the reference captured by the lambda, and used only once take has succeeded.
    // After a refusal the list is left open for another try.
    LineEntry entry;
    const Outcome taken = goodsList_->take([this, &entry](const ChosenGoods& goods, const QString& quantity) {
        return AddLineFromList(DM().mainADOC, bill_, goods, quantity, entry);
    });
    if (!taken) {
        refuse(taken);
        return;
    }
    HideGoodsList();
    goodsBox_->clear();
    afterLineAdded(entry);
}

void TzjhyxfForm::Browse()
{
    if (!bill_.linesEditable() || !IsOnTop(this))
        return;
    // Blocks until the goods window is closed. Totals were kept up by billChanged, but the lines
    // still have to be reloaded, and codes may have queued up in the meantime.
    Window<TxzxfspForm>().Open(bill_);
    showLines();
    showTotals();
    goodsBox_->setFocus();
    addScannedCodes();
}

void TzjhyxfForm::ChangeLinePrice()
{
    if (!bill_.linesEditable() || !IsOnTop(this))
        return;
    // Without a current line, or when the price window is cancelled, nothing is refreshed, as the
    // bill has not changed.
    const std::optional<PricedLine> line = CurrentPricedLine(DM().ADODS_tmpxfsp);
    if (!line || !Window<TxgdjForm>().Open(bill_, *line))
        return;
    ReopenAfterCommit(DM().ADODS_tmpxfsp);
    showTotals();
}

void TzjhyxfForm::DeleteLine()
{
    if (!IsOnTop(this))
        return;
    const Outcome deleted = DeleteCurrentBillLine(bill_);
    if (!deleted) {
        refuse(deleted);
        return;
    }
    showTotals();
}

// Reached by the function keys, which do not go through the button, so it has to check for itself
// that the kind is enabled.
void TzjhyxfForm::choosePayment(PaymentKind kind)
{
    QRadioButton* button = paymentButtons_[int(kind)];
    if (!button->isEnabled() || !IsOnTop(this))
        return;
    button->setChecked(true);
    // Then the amount, which only a new bill lets the operator change.
    if (bill_.linesEditable()) {
        // With the old amount selected, the first digit typed replaces it; Enter then leads on to
        // "收费确定".
        settlementAmount_->setFocus();
        settlementAmount_->selectAll();
    } else {
        settle_->setFocus();
    }
}

// Amounts and copies are copied as typed text, with no parsing here. It must run before
// SettleBill, which sees nothing but bill_; up to then, edits in these fields exist only on the
// screen.
void TzjhyxfForm::collectFields()
{
    bill_.settlementAmountText = settlementAmount_->text();
    bill_.yuanPerPointText = yuanPerPoint_->text();
    bill_.remark = remark_->text();
    bill_.date = date_->date();
    bill_.payment = PaymentKind(payment_->checkedId());
    bill_.print = print_->isChecked();
    bill_.copiesText = copies_->text();
}

void TzjhyxfForm::Settle()
{
    if (!IsOnTop(this))
        return;
    collectFields();
    // Needed for this one call: through it the settlement opens the cash, combined or on-account
    // window when the payment kind asks for it.
    PaymentWindows payment;
    SettlementResult result;
    const Outcome outcome = SettleBill(DM(), bill_, *member_, payment, result);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // Must be set before accept, which ends the exec in show; show then returns it.
    settled_ = result;
    accept();
}

void TzjhyxfForm::reject()
{
    // Esc first closes the goods list, then the window.
    if (goodsList_->isVisible()) {
        HideGoodsList();
        return;
    }
    FormDialog::reject();
}

// QDialog leads accept and reject both through here, so the clean-up runs after a booked bill as
// well as a dropped one.
void TzjhyxfForm::done(int result)
{
    // Closing keeps the lines in the working table until the next bill; nothing is written.
    scanner_->setWatching(false);
    // Dropping the waiting codes also ends a running loop in addScannedCodes, so none of them can
    // reach the next bill.
    scanned_.clear();
    HideGoodsList();
    DM().ADODS_tmpxfsp.Close();
    FormDialog::done(result);
}
