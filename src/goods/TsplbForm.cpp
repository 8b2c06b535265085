/*
 * Edits the number and name of one goods category in a modal dialog. Both ways of opening meet in
 * openWith, which stores the key and fills the fields, and Save hands key and text to
 * SaveCategory. The optional key alone tells adding from changing.
 */
#include "goods/TsplbForm.h"

#include "goods/goods_categories.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TsplbForm::TsplbForm() : FormDialog(QStringLiteral("TsplbForm"), QStringLiteral("商品类别设置"))
{
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("categoryNumber"));
    name_ = new QLineEdit;
    name_->setObjectName(kCategoryNameField);
    MarkFreeText(number_);
    MarkFreeText(name_);
    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("类别编号："), number_);
    AddLabeledField(fields, QStringLiteral("类别名称："), name_);

    layOut({fields}, [this] { Save(); }, 320);

    EnterMovesFocus(this);
}

int TsplbForm::OpenToAdd()
{
    return openWith(std::nullopt, {}, {});
}

int TsplbForm::OpenToModify(qint64 key, const QString& number, const QString& name)
{
    return openWith(key, number, name);
}

int TsplbForm::openWith(std::optional<qint64> key, const QString& number, const QString& name)
{
    // Set on each opening, since the form can be used again: an empty optional means a new
    // category, and a key left from an earlier change would direct the save to that category.
    key_ = key;
    number_->setText(number);
    name_->setText(name);
    number_->setFocus();
    return exec();
}

void TsplbForm::Save()
{
    // A refusal leaves the dialog open with the typed text and points to the name field, whichever
    // rule was broken.
    const Outcome outcome = SaveCategory(DM(), key_, {number_->text(), name_->text()});
    if (outcome)
        accept();
    else
        refuse(outcome, name_);
}
