/*
 * Builds one modal dialog that serves both adding and changing a gift. The two open methods set
 * the mode through key_ and fill or clear the fields before exec(). Save then hands the typed text
 * to SaveGift, which does the checking and writing. A refusal keeps the dialog open and moves the
 * focus to the field it names.
 */
#include "points/TdhspForm.h"

#include "points/exchange_gifts.h"
#include "store/data_module.h"
#include "store/values.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TdhspForm::TdhspForm() : FormDialog(QStringLiteral("TdhspForm"), QStringLiteral("兑换商品设置"))
{
    auto* fields = new QFormLayout;
    // The object names are the GiftField constants that SaveGift puts into a refusal, so Save can
    // find the field by name.
    const std::tuple<QLineEdit**, const QString&, const char*> rows[] = {
        {&codeField_, GiftField::code, "商品编号："},
        {&name_, GiftField::name, "商品名称："},
        {&stock_, GiftField::stock, "库存数量："},
        {&points_, GiftField::points, "兑换积分："},
    };
    for (auto [field, objectName, label] : rows) {
        *field = new QLineEdit;
        (*field)->setObjectName(objectName);
        AddLabeledField(fields, QString::fromUtf8(label), *field);
    }
    MarkFreeText(codeField_);
    MarkFreeText(name_);
    CountField(stock_);
    DigitsField(points_);

    layOut({fields}, [this] { Save(); }, 320);

    EnterMovesFocus(this);
}

int TdhspForm::OpenToAdd()
{
    // An empty key_ makes Save insert; a key left from an earlier change would turn this into an
    // update.
    key_.reset();
    code_.clear();
    for (QLineEdit* field : {codeField_, name_, stock_, points_})
        field->clear();
    codeField_->setEnabled(true);
    codeField_->setFocus();
    return exec();
}

int TdhspForm::OpenToModify(const View& gifts)
{
    key_ = gifts.currentValue(QStringLiteral("编号")).toLongLong();
    code_ = TextOf(gifts.currentValue(QStringLiteral("商品编号")));
    codeField_->setText(code_);
    name_->setText(TextOf(gifts.currentValue(QStringLiteral("商品名称"))));
    stock_->setText(TextOf(gifts.currentValue(QStringLiteral("库存数量"))));
    points_->setText(TextOf(gifts.currentValue(QStringLiteral("兑换积分"))));
    codeField_->setEnabled(false);
    name_->setFocus();
    return exec();
}

void TdhspForm::Save()
{
    // While changing, the code comes from the loaded row, not from the locked field.
    const QString code = key_ ? code_ : codeField_->text();
    const Outcome outcome = SaveGift(DM(), key_, {code, name_->text(), stock_->text(), points_->text()});
    if (outcome)
        accept();
    else
        refuse(outcome, findChild<QWidget*>(outcome.focus));
}
