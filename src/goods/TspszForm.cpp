/*
 * Edits one goods item in a modal dialog used for both adding and changing. The two opening
 * methods set mode and code, refill the category list, load the fields and lock or unlock code and
 * quantity. Save gathers all fields as text into a GoodsEntry and leaves checking and storing to
 * SaveGoods. The commission radio buttons hold the chosen kind, and caption and unit follow them
 * by signal. As the form can be reopened, both opening methods must put back whatever the other
 * changed.
 */
#include "goods/TspszForm.h"

#include "goods/goods_categories.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"
#include "store/values.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TspszForm::TspszForm() : FormDialog(QStringLiteral("TspszForm"), QStringLiteral("商品信息设置"))
{
    category_ = new QComboBox;
    // The object names matter beyond styling: Save looks up the field to focus by the name carried
    // in the outcome, so the GoodsField constants must be the names set here.
    category_->setObjectName(GoodsField::category);
    codeField_ = NamedField(GoodsField::code);
    name_ = NamedField(GoodsField::name);
    barcode_ = NamedField(QStringLiteral("barcode"));
    unit_ = NamedField(QStringLiteral("unit"));
    modelType_ = NamedField(QStringLiteral("modelType"));
    salePrice_ = NamedField(GoodsField::salePrice);
    purchasePrice_ = NamedField(GoodsField::purchasePrice);
    quantity_ = NamedField(GoodsField::quantity);
    lowestDiscount_ = NamedField(GoodsField::lowestDiscount);
    commission_ = NamedField(GoodsField::commission);
    for (QLineEdit* text : {codeField_, name_, unit_, modelType_})
        MarkFreeText(text);
    DecimalField(salePrice_, QStringLiteral("0.00"));
    DecimalField(purchasePrice_, QStringLiteral("0.00"));
    DecimalField(quantity_, QStringLiteral("1.00"));
    DecimalField(lowestDiscount_);
    DecimalField(commission_);

    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, QStringLiteral("所属类别："), category_);
    AddLabeledField(fields, 0, 2, QStringLiteral("商品编号："), codeField_);
    AddLabeledField(fields, 1, 0, QStringLiteral("商品名称："), name_);
    AddLabeledField(fields, 1, 2, QStringLiteral("商品条码："), barcode_);
    AddLabeledField(fields, 2, 0, QStringLiteral("单    位："), unit_);
    AddLabeledField(fields, 2, 2, QStringLiteral("规格型号："), modelType_);
    AddLabeledField(fields, 3, 0, QStringLiteral("预售单价："), salePrice_);
    AddLabeledField(fields, 3, 2, QStringLiteral("进货单价："), purchasePrice_);
    AddLabeledField(fields, 4, 0, QStringLiteral("商品数量："), quantity_);
    AddLabeledField(fields, 4, 2, QStringLiteral("最低折扣："), lowestDiscount_);

    byPercentage_ = new QRadioButton(QStringLiteral("提成按比例"));
    byPercentage_->setAccessibleName(byPercentage_->text());
    byPercentage_->setObjectName(QStringLiteral("byPercentage"));
    byAmount_ = new QRadioButton(QStringLiteral("提成按金额"));
    byAmount_->setAccessibleName(byAmount_->text());
    byAmount_->setObjectName(QStringLiteral("byAmount"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(byPercentage_);
    choices->addWidget(byAmount_);
    choices->addStretch(1);
    // The choices span columns 0 and 1, which leaves columns 2 to 4 of the same row for the
    // commission's caption, field and unit.
    fields->addLayout(choices, 5, 0, 1, 2);
    commissionLabel_ = AddLabeledField(fields, 5, 2, QStringLiteral("提成比例："), commission_);
    commissionUnit_ = new QLabel(QStringLiteral("%"));
    commissionUnit_->setObjectName(QStringLiteral("commissionUnit"));
    commissionUnit_->setMinimumWidth(24);
    fields->addWidget(commissionUnit_, 5, 4);
    // Columns 1 and 3 hold the input fields and take the spare width, while captions and the unit
    // keep theirs.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    help_ = new QLabel(QStringLiteral(
        "最低折扣说明：会员购买本商品时，按会员自己的折扣率打折，但折扣率不会低于本商品的最低折扣。"
        "最低折扣为 1 时本商品不打折（适用于特价商品）；最低折扣为 0 时完全按会员的折扣率打折。"));
    help_->setObjectName(QStringLiteral("lowestDiscountHelp"));
    help_->setWordWrap(true);
    help_->setFrameShape(QFrame::StyledPanel);
    help_->setMargin(6);
    // Starts hidden, in line with the button's first caption 说明.
    help_->hide();

    helpButton_ = addButton(QStringLiteral("说明"));
    helpButton_->setObjectName(QStringLiteral("helpButton"));
    QHBoxLayout* buttons = addConfirmButtons([this] { Save(); });
    // Index 0 puts the help button in front of the confirm buttons.
    buttons->insertWidget(0, helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(help_);
    // The dialog keeps to its size hint, so it grows when the help text appears and shrinks when
    // it goes. The user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    codeField_->setMinimumWidth(150);
    name_->setMinimumWidth(150);

    // The caption and unit follow the state, however it changed: a click, a key or a screen reader's toggle.
    connect(byAmount_, &QRadioButton::toggled, this, &TspszForm::showCommissionKind);
    connect(helpButton_, &QPushButton::clicked, this, &TspszForm::toggleHelp);
    EnterMovesFocus(this);
}

void TspszForm::fillCategories()
{
    // Refilled on each opening, because categories may have been added, renamed or deleted since.
    // Without the clear, the names would be appended a second time.
    category_->clear();
    category_->addItems(CategoryNames(DM().mainADOC));
}

void TspszForm::chooseCommission(CommissionKind kind)
{
    (kind == CommissionKind::Amount ? byAmount_ : byPercentage_)->setChecked(true);
}

void TspszForm::showCommissionKind()
{
    const bool amount = byAmount_->isChecked();
    commissionLabel_->setText(amount ? QStringLiteral("提成金额：") : QStringLiteral("提成比例："));
    // Runs after the new caption is set, because the field's name is taken from it.
    NameAfterLabel(commissionLabel_, commission_);
    commissionUnit_->setText(amount ? QStringLiteral("元") : QStringLiteral("%"));
}

void TspszForm::toggleHelp()
{
    // isHidden tells whether the label itself was hidden, whereas isVisible would also be false
    // while the dialog is closed. The opening methods rely on this, as they test and toggle the
    // help before exec.
    const bool show = help_->isHidden();
    help_->setVisible(show);
    helpButton_->setText(show ? QStringLiteral("隐藏") : QStringLiteral("说明"));
    helpButton_->setAccessibleName(helpButton_->text());
}

int TspszForm::OpenToAdd()
{
    mode_ = GoodsMode::Add;
    // No item is being changed, so Save takes the code from the field in this mode.
    code_.clear();
    fillCategories();
    // An index of -1 leaves nothing selected when there are no categories at all.
    category_->setCurrentIndex(category_->count() > 0 ? 0 : -1);
    // Only a proposal: the field is enabled below, and Save uses whatever it holds then.
    codeField_->setText(ProposeGoodsCode(DM().mainADOC));
    for (QLineEdit* text : {name_, unit_, barcode_, modelType_})
        text->clear();
    quantity_->setText(QStringLiteral("1.00"));
    lowestDiscount_->setText(QStringLiteral("0.00"));
    commission_->setText(QStringLiteral("0.00"));
    salePrice_->setText(QStringLiteral("0.00"));
    purchasePrice_->setText(QStringLiteral("0.00"));
    chooseCommission(CommissionKind::Percentage);
    // A previous OpenToModify may have disabled both fields.
    codeField_->setEnabled(true);
    quantity_->setEnabled(true);
    // Help left open from the last use is closed, which also restores the button's caption.
    if (!help_->isHidden())
        toggleHelp();
    codeField_->setFocus(); // the first field that takes typing
    return exec();
}

int TspszForm::OpenToModify(const View& goods)
{
    mode_ = GoodsMode::Modify;
    // Kept apart from the field, since Save identifies the item by this value and not by the
    // field's text.
    code_ = TextOf(goods.currentValue(QStringLiteral("商品编号")));
    fillCategories();
    // Must follow fillCategories, which empties the list. A category name that is not in the list
    // gives -1, so nothing is selected and Save would send an empty category.
    category_->setCurrentIndex(category_->findText(TextOf(goods.currentValue(QStringLiteral("所属类别")))));
    codeField_->setText(code_);
    name_->setText(TextOf(goods.currentValue(QStringLiteral("商品名称"))));
    unit_->setText(TextOf(goods.currentValue(QStringLiteral("单位"))));
    barcode_->setText(TextOf(goods.currentValue(QStringLiteral("商品条码"))));
    modelType_->setText(TextOf(goods.currentValue(QStringLiteral("规格型号"))));
    quantity_->setText(DecimalFieldText(goods.currentValue(QStringLiteral("数量"))));
    lowestDiscount_->setText(DecimalFieldText(goods.currentValue(QStringLiteral("最低折扣"))));
    commission_->setText(DecimalFieldText(goods.currentValue(QStringLiteral("提成比例/金额"))));
    salePrice_->setText(DecimalFieldText(goods.currentValue(QStringLiteral("预售单价"))));
    purchasePrice_->setText(DecimalFieldText(goods.currentValue(QStringLiteral("进货单价"))));
    // A null converts to 0, and only 1 and 2 are cast to CommissionKind, so no value outside these
    // two becomes a kind.
    const qlonglong kind = goods.currentValue(QStringLiteral("提成类别")).toLongLong();
    if (kind == 1 || kind == 2)
        chooseCommission(CommissionKind(kind));
    // The code identifies the stored item, and stock changes are booked in TspjthForm, so neither
    // can be typed here.
    codeField_->setEnabled(false);
    quantity_->setEnabled(false);
    if (!help_->isHidden())
        toggleHelp();
    // The code field is disabled and cannot take the focus, so typing starts at the name.
    name_->setFocus();
    return exec();
}

void TspszForm::Save()
{
    // The values are assigned by position and most are plain strings, so their order must match
    // GoodsEntry's members; two swapped strings would still compile.
    const GoodsEntry entry{
        category_->currentText(),
        mode_ == GoodsMode::Modify ? code_ : codeField_->text(),
        name_->text(),
        barcode_->text(),
        unit_->text(),
        modelType_->text(),
        salePrice_->text(),
        purchasePrice_->text(),
        quantity_->text(),
        lowestDiscount_->text(),
        commission_->text(),
        byAmount_->isChecked() ? CommissionKind::Amount : CommissionKind::Percentage,
    };
    const Outcome outcome = SaveGoods(DM(), mode_, entry);
    // On a refusal the dialog stays open, and the field at fault is searched among the children by
    // object name. If no child bears that name, the search gives null.
    if (outcome)
        accept();
    else
        refuse(outcome, findChild<QWidget*>(outcome.focus));
}
