/*
 * Splits the commission of one bill line among employees in a modal dialog. Collect starts the
 * split in commission_, fills the header labels, opens the two views and blocks in exec. Meanwhile
 * AddShare and RemoveShare change the split through commission_, and showShares brings both grids
 * and the add button in line with it. Confirm stores the names in names_ before it accepts,
 * because Collect returns them as soon as exec ends. The two views belong to the shared data
 * module, so Collect closes them on either way out.
 */
#include "sales/TygtcForm.h"

#include "sales/TtcszForm.h"
#include "sales/key_actions.h"
#include "sales/keys_through.h"
#include "store/data_module.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Boxes a grid with its button at the lower right. The layouts make the new group the parent of
// both, so they are deleted with it.
QGroupBox* Group(const QString& title, DataGrid* grid, QPushButton* button)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(grid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
    return group;
}

} // namespace

TygtcForm::TygtcForm() : FormDialog(QStringLiteral("TygtcForm"), QStringLiteral("员工提成"))
{
    TglossdeskDMForm& dm = DM();
    number_ = ValueLabel(QStringLiteral("goodsNumber"));
    name_ = ValueLabel(QStringLiteral("goodsName"));
    price_ = ValueLabel(QStringLiteral("price"));
    quantity_ = ValueLabel(QStringLiteral("quantity"));
    auto* goods = new QGridLayout;
    // Puts a caption in the given column and its value in the next one: place(0, 2, ...) fills
    // columns 2 and 3, and column 3 is the one that stretches.
    auto place = [goods](int row, int column, const char* caption, QLabel* value) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(value);
        goods->addWidget(label, row, column, Qt::AlignRight);
        goods->addWidget(value, row, column + 1);
    };
    place(0, 0, "商品编号：", number_);
    place(0, 2, "商品名称：", name_);
    place(1, 0, "商品售价：", price_);
    place(1, 2, "消费数量：", quantity_);
    goods->setColumnStretch(3, 1);

    available_ = new DataGrid;
    available_->setObjectName(QStringLiteral("availableEmployees"));
    available_->setAccessibleName(QStringLiteral("所有员工"));
    available_->setView(&dm.ADODS_syyg);
    shared_ = new DataGrid;
    shared_->setObjectName(QStringLiteral("sharingEmployees"));
    shared_->setAccessibleName(QStringLiteral("该商品提成的员工"));
    shared_->setView(&dm.ADODS_tmptc);
    add_ = addButton(QStringLiteral("添加"));
    QPushButton* remove = addButton(QStringLiteral("删除"));
    confirm_ = addButton(QStringLiteral("确定"));
    // Buttons, double clicks and keys all end in the same methods, so the checks on whether an
    // action is allowed stand inside those methods.
    connect(add_, &QPushButton::clicked, this, &TygtcForm::AddShare);
    connect(remove, &QPushButton::clicked, this, &TygtcForm::RemoveShare);
    connect(confirm_, &QPushButton::clicked, this, &TygtcForm::Confirm);
    connect(available_, &DataGrid::cellDoubleClicked, this, &TygtcForm::AddShare);
    connect(shared_, &DataGrid::cellDoubleClicked, this, &TygtcForm::RemoveShare);
    // Keys: Enter on an available employee gives a share, Delete (or Enter)
    // on a sharing one takes it back.
    OnKeys(available_, {Qt::Key_Return}, [this] { AddShare(); });
    OnKeys(shared_, {Qt::Key_Return, Qt::Key_Delete}, [this] { RemoveShare(); });

    auto* grids = new QHBoxLayout;
    grids->addWidget(Group(QStringLiteral("所有员工"), available_, add_));
    grids->addWidget(Group(QStringLiteral("该商品提成的员工"), shared_, remove));
    auto* confirmRow = new QHBoxLayout;
    confirmRow->addStretch();
    confirmRow->addWidget(confirm_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(goods);
    layout->addLayout(grids);
    layout->addLayout(confirmRow);
    resize(560, 380);
    LetKeysThrough(this);
}

// Begin has to come first: the heading of the amount column, the price text and the state of the
// add button are all read from commission_ afterwards.
std::optional<QString> TygtcForm::Collect(const CommissionRequest& request)
{
    Database& db = DM().mainADOC;
    commission_.Begin(db, request);
    // The alias in the statement becomes the grid's column heading, so the statement is set anew
    // for each request, before showShares opens the view.
    DM().ADODS_tmptc.setStatement(QStringLiteral("select [员工姓名],[提成金额] as [%1] from [临时提成] order by [rowid]")
                                      .arg(commission_.shareColumnTitle()));
    number_->setText(request.goodsNumber);
    name_->setText(request.goodsName);
    price_->setText(commission_.priceText());
    quantity_->setText(request.quantityText);
    names_.clear();
    showShares();
    available_->setFocus();
    const bool confirmed = exec() == QDialog::Accepted;
    DM().ADODS_syyg.Close();
    DM().ADODS_tmptc.Close();
    if (!confirmed)
        return std::nullopt;
    return names_;
}

// Runs at the start and after each change of the split; the add button goes off once commission_
// accepts no further share.
void TygtcForm::showShares()
{
    DM().ADODS_syyg.Open();
    DM().ADODS_tmptc.Open();
    add_->setEnabled(commission_.canAdd());
}

// Enter and a double click on the grid do not pass through the button, so its enabled state is
// tested here too.
void TygtcForm::AddShare()
{
    View& available = DM().ADODS_syyg;
    if (!IsOnTop(this) || !add_->isEnabled() || !available.hasRows())
        return;
    const QString employee = TextOf(available.currentValue(QStringLiteral("员工姓名")));
    // When the amount window returns false, the grids and the focus stay as they were.
    if (!Window<TtcszForm>().Open(commission_, employee))
        return;
    showShares();
    // With the whole commission given, what is left to do is to confirm.
    (commission_.canAdd() ? static_cast<QWidget*>(available_) : confirm_)->setFocus();
}

void TygtcForm::RemoveShare()
{
    View& shared = DM().ADODS_tmptc;
    if (!IsOnTop(this) || !shared.hasRows())
        return;
    // The share is found by the employee's name, read from the current row before showShares
    // reopens the view.
    commission_.RemoveShare(DM().mainADOC, TextOf(shared.currentValue(QStringLiteral("员工姓名"))));
    showShares();
    // The focus stays in this grid, so that Delete can be pressed again for the next employee.
    shared_->setFocus();
}

void TygtcForm::Confirm()
{
    if (!IsOnTop(this))
        return;
    names_ = commission_.Confirm(DM().mainADOC);
    accept();
}

// An entry without a commission opens no dialog. The returned names are not used here.
void CollectLineCommission(const LineEntry& entry)
{
    if (entry.commission)
        Window<TygtcForm>().Collect(*entry.commission);
}
