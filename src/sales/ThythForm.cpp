/*
 * Takes goods back from a member: a modal window collects return lines and typed amounts in one
 * OpenBill until the return is booked. Open lets OpenReturn prepare bill_, keeps a pointer to the
 * caller's member and runs the window. Adding or deleting a line ends in afterLinesChanged, which
 * brings the line dataset, the total and the refund box back in step with bill_. Settle goes the
 * other way, from the boxes into bill_, and a successful SettleReturn fills returned_, which Open
 * hands to its caller. Open must have succeeded before Settle runs, because member_ is null until
 * then.
 */
#include "sales/ThythForm.h"

#include "members/checkout_member.h"
#include "sales/TxztkfsForm.h"
#include "sales/bill_lines_grid.h"
#include "sales/bill_member_header.h"
#include "sales/goods_list_panel.h"
#include "sales/key_actions.h"
#include "sales/member_password_window.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/field_rules.h"
#include "ui/key_legend.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

ThythForm::ThythForm() : FormDialog(QStringLiteral("ThythForm"), QStringLiteral("会员退货"))
{
    header_ = new BillMemberHeader;

    goodsBox_ = NamedField(BillField::goods);
    MarkFreeText(goodsBox_);
    QPushButton* query = addButton(QStringLiteral("查询"));
    query->setToolTip(QStringLiteral("F2"));
    auto* goodsRow = new QHBoxLayout;
    auto* goodsLabel = new QLabel(QStringLiteral("请输入商品编码或名称："));
    NameAfterLabel(goodsLabel, goodsBox_);
    goodsRow->addWidget(goodsLabel);
    goodsRow->addWidget(goodsBox_, 1);
    goodsRow->addWidget(query);
    connect(goodsBox_, &QLineEdit::returnPressed, this, &ThythForm::AddByBarcode);
    connect(query, &QPushButton::clicked, this, &ThythForm::ShowGoodsList);
    // The panel acts through these two callbacks, so adding and hiding go through the window's own
    // methods, which also refresh the bill or put the focus back on the goods box.
    goodsList_ = new GoodsListPanel(QStringLiteral("消费数目："), [this] { AddFromGoodsList(); },
                                    [this] { HideGoodsList(); });

    lines_ = BillLinesGrid();
    // Bound to the grid and not to the whole window, so that Delete in a text box still erases a
    // character.
    OnKeys(lines_, {Qt::Key_Delete}, [this] { DeleteLine(); });
    amountTotal_ = ValueLabel(QStringLiteral("amountTotal"));
    QHBoxLayout* totalRow = AmountTotalRow(amountTotal_);

    refund_ = NamedField(BillField::settlementAmount);
    DecimalField(refund_);
    yuanPerPoint_ = NamedField(BillField::yuanPerPoint);
    DecimalField(yuanPerPoint_);
    yuanPerPoint_->setMaximumWidth(70);
    remark_ = NamedField(QStringLiteral("remark"));
    MarkFreeText(remark_);
    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, QStringLiteral("此次退货金额共计："), refund_);
    auto* points = new QHBoxLayout;
    auto* unit = new QLabel(QStringLiteral("元积一分"));
    NameAfterLabel(unit, yuanPerPoint_);
    points->addWidget(new QLabel(QStringLiteral("退货")));
    points->addWidget(yuanPerPoint_);
    points->addWidget(unit);
    points->addStretch();
    fields->addLayout(points, 0, 2);
    AddLabeledField(fields, 1, 0, QStringLiteral("消费备注："), remark_);
    fields->setColumnStretch(1, 1);

    QPushButton* remove = addButton(QStringLiteral("删除"));
    remove->setToolTip(QStringLiteral("Delete"));
    settle_ = addButton(QStringLiteral("确定"));
    settle_->setToolTip(QStringLiteral("F12"));
    QPushButton* cancel = addButton(QStringLiteral("取消"));
    cancel->setToolTip(QStringLiteral("Esc"));
    connect(remove, &QPushButton::clicked, this, &ThythForm::DeleteLine);
    connect(settle_, &QPushButton::clicked, this, &ThythForm::Settle);
    // Goes to the overridden reject, so a click on "取消" while the goods list is open closes the
    // list and leaves the window up.
    connect(cancel, &QPushButton::clicked, this, &ThythForm::reject);
    // Enter walks from the amount to "确定".
    OnKeys(refund_, {Qt::Key_Return}, [this] { settle_->setFocus(); });
    OnKeys(yuanPerPoint_, {Qt::Key_Return}, [this] { remark_->setFocus(); });
    OnKeys(remark_, {Qt::Key_Return}, [this] { settle_->setFocus(); });
    // Delete and Esc need no entry here: Delete is bound to the grid above, and QDialog itself
    // turns Esc into reject.
    for (auto [key, button] : {std::pair{Qt::Key_F2, query}, std::pair{Qt::Key_F12, settle_}})
        PressOnKeys(button, QKeySequence(key), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(KeyLegend({{QStringLiteral("F2"), QStringLiteral("查询")},
                                  {QStringLiteral("Delete"), QStringLiteral("删除")},
                                  {QStringLiteral("F12"), QStringLiteral("确定")},
                                  {QStringLiteral("Esc"), QStringLiteral("取消")}}));
    buttons->addStretch();
    for (QPushButton* button : {remove, settle_, cancel})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addLayout(goodsRow);
    layout->addWidget(goodsList_, 2);
    layout->addWidget(lines_, 3);
    layout->addLayout(totalRow);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(900, 600);
}

std::optional<ReturnResult> ThythForm::Open(CheckoutMember& member)
{
    MemberPasswordWindow password;
    const Outcome opened = OpenReturn(DM().mainADOC, member, password, bill_);
    if (!opened) {
        refuse(opened);
        return std::nullopt;
    }
    member_ = &member;
    // Without this reset, a cancelled return would hand back the result of the one booked before
    // it in the same window.
    returned_.reset();
    header_->show(member, bill_);
    goodsBox_->clear();
    yuanPerPoint_->setText(bill_.yuanPerPointText);
    remark_->clear();
    HideGoodsList();
    // Also does the first load: it reopens the line dataset, which done closed at the end of the
    // previous return, and fills the refund box.
    afterLinesChanged();
    exec();
    return returned_;
}

// Runs after each change of the lines. The refund box is overwritten from bill_, so an amount
// typed earlier gives way to the bill's own figure; a different refund has to be typed after the
// last line.
void ThythForm::afterLinesChanged()
{
    ReopenAfterCommit(DM().ADODS_tmpxfsp, INT_MAX);
    amountTotal_->setText(BillAmountTotalText(bill_));
    refund_->setText(bill_.settlementAmountText);
}

// Has three endings. A refusal leaves the code in the box to be corrected, a request for the list
// leaves it there because ShowGoodsList searches with the box's text, and an added line empties
// the box for the next code.
void ThythForm::AddByBarcode()
{
    const QString code = goodsBox_->text();
    bool showList = false;
    const Outcome outcome = AddReturnLineByBarcode(DM().mainADOC, bill_, code, showList);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    if (showList) {
        ShowGoodsList();
        return;
    }
    goodsBox_->clear();
    afterLinesChanged();
}

void ThythForm::ShowGoodsList()
{
    goodsList_->open(goodsBox_->text());
}

void ThythForm::HideGoodsList()
{
    goodsList_->close();
    goodsBox_->setFocus();
}

void ThythForm::AddFromGoodsList()
{
    // The panel supplies the chosen goods and the quantity, and the lambda adds them to bill_.
    // When that is refused the list is not hidden, so the operator can correct the entry and try
    // again.
    const Outcome taken = goodsList_->take([this](const ChosenGoods& goods, const QString& quantity) {
        return AddReturnLineFromList(DM().mainADOC, bill_, goods, quantity);
    });
    if (!taken) {
        refuse(taken);
        return;
    }
    HideGoodsList();
    goodsBox_->clear();
    afterLinesChanged();
}

void ThythForm::DeleteLine()
{
    const Outcome deleted = DeleteCurrentBillLine(bill_);
    if (!deleted) {
        refuse(deleted);
        return;
    }
    afterLinesChanged();
}

// Copies the boxes as typed, without parsing a number. It has to run before SettleReturn, since
// edits in these boxes reach bill_ nowhere else.
void ThythForm::collectFields()
{
    bill_.settlementAmountText = refund_->text();
    bill_.yuanPerPointText = yuanPerPoint_->text();
    bill_.remark = remark_->text();
}

void ThythForm::Settle()
{
    collectFields();
    ReturnResult result;
    // The refund window is passed as a RefundMethodChooser, so the settlement can ask for cash or
    // card itself. On a refusal the window stays open with the bill as collected.
    const Outcome outcome = SettleReturn(DM(), bill_, *member_, Window<TxztkfsForm>(), result);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // Stored before accept, because accept ends the exec in Open, which then returns returned_.
    returned_ = result;
    accept();
}

void ThythForm::reject()
{
    if (goodsList_->isVisible()) {
        HideGoodsList();
        return;
    }
    FormDialog::reject();
}

// Both accept and reject of a QDialog end here, so the dataset is closed whether the return was
// booked or dropped.
void ThythForm::done(int result)
{
    // Closing keeps the lines in the working table until the next bill or return; nothing is written.
    HideGoodsList();
    DM().ADODS_tmpxfsp.Close();
    FormDialog::done(result);
}
