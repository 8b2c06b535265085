/*
 * Two modal windows over the points exchange operations: one gathers gifts into a working list and
 * books them together, the other changes the pieces of one booked record. The picked lines live in
 * the database, so after an added or removed line the list's view is re-opened and the totals are
 * worked out again. Open keeps a pointer to the caller's member; the button handlers read it and a
 * booking updates it, so the member must outlive the modal run. A refused save leaves the window
 * open, and a finished one accepts it.
 */
#include "points/TxzdhspForm.h"

#include "members/checkout_member.h"
#include "points/points_exchange.h"
#include "store/data_module.h"
#include "store/session.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The code column is hidden, not dropped from the view: AddCurrentGift still reads it from the
// current row.
DataGrid* GiftGrid(View& view, const QString& name, const QString& caption)
{
    view.setHiddenColumns({QStringLiteral("商品编号")});
    auto* grid = new DataGrid;
    grid->setObjectName(name);
    grid->setAccessibleName(caption);
    grid->setView(&view);
    grid->setMinimumSize(260, 220);
    return grid;
}

} // namespace

TxzdhspForm::TxzdhspForm() : FormDialog(QStringLiteral("TxzdhspForm"), QStringLiteral("选择兑换商品"))
{
    TglossdeskDMForm& dm = DM();
    const std::pair<const char*, int> widths[] = {{"商品名称", 104}, {"库存数量", 60}, {"兑换积分", 60}, {"数量", 53}};
    for (auto [column, width] : widths) {
        dm.ADODS_dhspqd.setColumnWidth(QString::fromUtf8(column), width);
        dm.ADODS_tmpdhsp.setColumnWidth(QString::fromUtf8(column), width);
    }
    gifts_ = GiftGrid(dm.ADODS_dhspqd, QStringLiteral("gifts"), QStringLiteral("兑换商品"));
    selected_ = GiftGrid(dm.ADODS_tmpdhsp, QStringLiteral("selected"), QStringLiteral("已选商品"));
    connect(gifts_, &DataGrid::cellDoubleClicked, this, [this] { AddCurrentGift(); });

    quantity_ = NamedField(kExchangeQuantityField);
    DigitsField(quantity_, QStringLiteral("1"));
    auto* add = addButton(QStringLiteral("增加"));
    auto* remove = addButton(QStringLiteral("删除"));
    connect(add, &QPushButton::clicked, this, [this] { AddCurrentGift(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveCurrentLine(); });
    available_ = ValueLabel(QStringLiteral("availablePoints"));
    chosen_ = ValueLabel(QStringLiteral("selectedPoints"));

    auto* grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("兑换商品：")), 0, 0);
    grids->addWidget(new QLabel(QStringLiteral("已选商品：")), 0, 2);
    grids->addWidget(gifts_, 1, 0);
    auto* middle = new QFormLayout;
    AddLabeledField(middle, QStringLiteral("兑换数量："), quantity_);
    middle->addRow(add);
    middle->addRow(remove);
    grids->addLayout(middle, 1, 1);
    grids->addWidget(selected_, 1, 2);
    auto* points = new QFormLayout;
    AddLabeledValue(points, QStringLiteral("会员积分："), available_);
    AddLabeledValue(points, QStringLiteral("已选积分："), chosen_);
    grids->addLayout(points, 2, 2);

    layOut({grids}, [this] { Save(); }, 700);
    EnterMovesFocus(this);
}

bool TxzdhspForm::Open(CheckoutMember& member)
{
    TglossdeskDMForm& dm = DM();
    // Has to come before the views are opened: it empties the working list, so the grid of picked
    // gifts starts without lines from an earlier run. On a refusal no view has been opened and
    // nothing needs closing.
    const Outcome opening = OpenExchange(dm, member);
    if (!opening) {
        refuse(opening);
        return false;
    }
    // Adding, removing and saving each check workKept on this same connection, so the work is
    // started before the window can run any of them.
    startWork(dm.mainADOC);
    member_ = &member;
    dm.ADODS_dhspqd.Open();
    dm.ADODS_tmpdhsp.Open();
    quantity_->setText(QStringLiteral("1"));
    showPoints();
    gifts_->setFocus();
    // Blocks until the window closes, so both views stay open during the whole selection and are
    // closed whether it was saved or cancelled.
    const bool saved = exec() == QDialog::Accepted;
    dm.ADODS_dhspqd.Close();
    dm.ADODS_tmpdhsp.Close();
    return saved;
}

// The available figure does not shrink while gifts are picked; only the chosen one grows. A member
// with 500 points and lines of 120 and 80 sees 500分 above 200分. Unset points show as 0.
void TxzdhspForm::showPoints()
{
    available_->setText(QString::number(member_->points.value_or(0)) + QStringLiteral("分"));
    chosen_->setText(QString::number(SelectedExchangePoints(DM())) + QStringLiteral("分"));
}

void TxzdhspForm::AddCurrentGift()
{
    TglossdeskDMForm& dm = DM();
    View& gifts = dm.ADODS_dhspqd;
    if (!gifts.hasRows() || !workKept(dm.mainADOC))
        return;
    const ExchangeGift gift{TextOf(gifts.currentValue(QStringLiteral("商品编号"))),
                            TextOf(gifts.currentValue(QStringLiteral("商品名称"))),
                            gifts.currentValue(QStringLiteral("兑换积分")).toLongLong()};
    const Outcome outcome = AddExchangeLine(dm, gift, quantity_->text());
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    // The line was inserted by a separate statement, so the view is read again to show it before
    // the total is refreshed.
    dm.ADODS_tmpdhsp.Reopen();
    showPoints();
    gifts_->setFocus();
}

void TxzdhspForm::RemoveCurrentLine()
{
    TglossdeskDMForm& dm = DM();
    if (!dm.ADODS_tmpdhsp.hasRows() || !workKept(dm.mainADOC))
        return;
    // The line is identified only by its position, which is counted in rowid order, so the grid
    // must list the lines in that same order.
    DeleteExchangeLine(dm, dm.ADODS_tmpdhsp.currentRow());
    dm.ADODS_tmpdhsp.Reopen();
    showPoints();
}

void TxzdhspForm::Save()
{
    if (!workKept(DM().mainADOC))
        return;
    // The lines are not passed along because CommitExchange reads them from the working list. A
    // declined question also arrives here as a refusal, and the selection stays as it was.
    const Outcome outcome = CommitExchange(DM(), *member_, CurrentSession().today());
    if (!outcome) {
        refuse(outcome);
        return;
    }
    accept();
}

TdhslForm::TdhslForm() : FormDialog(QStringLiteral("TdhslForm"), QStringLiteral("修改兑换商品"))
{
    quantity_ = NamedField(kExchangeQuantityField);
    DigitsField(quantity_, QStringLiteral("1"));
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("兑换数量："), quantity_);
    layOut({fields}, [this] { Save(); }, 260);
    EnterMovesFocus(this);
}

// The present pieces are filled in and selected so that typing replaces them. Only the record's
// key is kept; its pieces and points are read afresh on saving.
bool TdhslForm::Open(CheckoutMember& member, qint64 recordKey, qint64 pieces)
{
    member_ = &member;
    record_ = recordKey;
    quantity_->setText(QString::number(pieces));
    quantity_->setFocus();
    quantity_->selectAll();
    return exec() == QDialog::Accepted;
}

void TdhslForm::Save()
{
    const Outcome outcome = ChangeExchangeQuantity(DM(), *member_, record_, quantity_->text());
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    accept();
}
