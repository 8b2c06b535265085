/*
 * Shows the operators beside the rights of the selected one, and lets rights be switched by a
 * click and operators be added or removed. The two grids display views of the data module, and the
 * rights view takes the operator's name as its parameter. Whatever changes the current operator
 * must therefore be followed by showRightsOfCurrentOperator(), or the right-hand list would still
 * show somebody else's rights.
 */
#include "app/TczszForm.h"

#include "app/TgzrysingleForm.h"
#include "app/permissions.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TczszForm::TczszForm() : FormDialog(QStringLiteral("TczszForm"), QStringLiteral("操作人员权限设置"))
{
    operators_ = new DataGrid;
    operators_->setObjectName(QStringLiteral("operatorGrid"));
    operators_->setAccessibleName(QStringLiteral("操作人员"));
    operators_->setView(&DM().ADODS_gzry);
    operators_->horizontalHeader()->setStretchLastSection(true);
    rights_ = new DataGrid;
    rights_->setObjectName(QStringLiteral("rightsGrid"));
    rights_->setAccessibleName(QStringLiteral("操作权限"));
    rights_->setDrawsCheckBoxes(true);
    rights_->setView(&DM().ADOQ_czqx);
    // Hidden from the grid only: ToggleRight() still reads the operator's name from this column.
    DM().ADOQ_czqx.setHiddenColumns({QStringLiteral("操作人员")});
    DM().ADOQ_czqx.setColumnWidth(QStringLiteral("系统功能类别"), 110);
    DM().ADOQ_czqx.setColumnWidth(QStringLiteral("系统功能名称"), 140);
    rights_->horizontalHeader()->setStretchLastSection(true);

    auto* operatorBox = new QGroupBox(QStringLiteral("操作人员"));
    auto* operatorLayout = new QVBoxLayout(operatorBox);
    operatorLayout->addWidget(operators_);
    QPushButton* add = addButton(QStringLiteral("增加"));
    QPushButton* remove = addButton(QStringLiteral("删除"));
    QPushButton* close = addButton(QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    operatorLayout->addLayout(buttons);

    auto* rightsBox = new QGroupBox(QStringLiteral("操作权限"));
    auto* rightsLayout = new QVBoxLayout(rightsBox);
    rightsLayout->addWidget(rights_);

    auto* lists = new QHBoxLayout;
    lists->addWidget(operatorBox, 2);
    lists->addWidget(rightsBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    resize(720, 520);

    connect(add, &QPushButton::clicked, this, &TczszForm::AddOperator);
    connect(remove, &QPushButton::clicked, this, &TczszForm::DeleteOperator);
    connect(close, &QPushButton::clicked, this, &TczszForm::accept);
    connect(operators_, &DataGrid::cellClicked, this, &TczszForm::SelectOperator);
    // The clicked row is dropped, because ToggleRight() works on the view's current row.
    connect(rights_, &DataGrid::cellClicked, this, [this](int, int column) { ToggleRight(column); });
    // Finished is emitted for accept and reject alike, so both views are closed however the window
    // is left.
    connect(this, &QDialog::finished, this, [] {
        DM().ADODS_gzry.Close();
        DM().ADOQ_czqx.Close();
    });
}

void TczszForm::Open()
{
    // The operators come first, as the rights are opened for the current row of that list.
    DM().ADODS_gzry.Open();
    showRightsOfCurrentOperator();
    exec();
}

void TczszForm::showRightsOfCurrentOperator()
{
    View& list = DM().ADODS_gzry;
    // Without any operator the key is bound instead of a name, so the view still opens with its
    // parameter filled.
    const QString name = list.hasRows() ? list.currentValue(QStringLiteral("操作人员")).toString() : kNoMatchKey;
    DM().ADOQ_czqx.Open({{QStringLiteral("czry"), name}});
}

void TczszForm::SelectOperator()
{
    if (DM().ADODS_gzry.hasRows())
        showRightsOfCurrentOperator();
}

void TczszForm::ToggleRight(int column)
{
    View& rights = DM().ADOQ_czqx;
    // Clicks on the category or name columns change nothing.
    if (!rights.hasRows() || column != rights.column(QStringLiteral("操作权限")))
        return;
    // Noted before the write and handed to the reopening, so that the list can return to the row
    // that was clicked.
    const int row = rights.currentRow();
    ::ToggleRight(DM().mainADOC, rights.currentValue(QStringLiteral("操作人员")).toString(),
                  rights.currentValue(QStringLiteral("系统功能名称")).toString(),
                  rights.currentValue(QStringLiteral("操作权限")).toBool());
    ReopenAfterCommit(rights, row);
}

void TczszForm::AddOperator()
{
    if (Window<TgzrysingleForm>().Open() != QDialog::Accepted)
        return;
    // The operator list is read again before the rights, which depend on its current row.
    ReopenAfterCommit([] { DM().ADODS_gzry.Open(); });
    showRightsOfCurrentOperator();
}

void TczszForm::DeleteOperator()
{
    View& list = DM().ADODS_gzry;
    if (!list.hasRows())
        return;
    if (!Prompter::current().ask(QStringLiteral("确定删除该人员吗？"), QStringLiteral("删除")))
        return;
    ::DeleteOperator(DM().mainADOC, list.currentValue(QStringLiteral("操作人员")).toString());
    // The view has not been reopened yet, so this is still the position of the deleted operator.
    // After the reopening another operator may be current, hence the reload of the rights.
    const int row = list.currentRow();
    ReopenAfterCommit(list, row);
    showRightsOfCurrentOperator();
}
