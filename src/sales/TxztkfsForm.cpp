/*
 * Lets the operator choose between a cash refund and one onto the stored-value card. The
 * constructor pairs each radio button with an explanation, and choose runs the dialog and turns
 * the checked button into a RefundMethod.
 */
#include "sales/TxztkfsForm.h"

#include "sales/key_actions.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* Choice(const QString& caption)
{
    auto* button = new QRadioButton(caption);
    button->setAccessibleName(caption);
    return button;
}

QLabel* Explanation(const QString& text, QRadioButton* choice)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setIndent(22);
    // Ties the explanation to its button for screen readers, which would otherwise meet it as a
    // separate label.
    choice->setAccessibleDescription(text);
    return label;
}

} // namespace

TxztkfsForm::TxztkfsForm() : FormDialog(QStringLiteral("TxztkfsForm"), QStringLiteral("选择退款方式"))
{
    cash_ = Choice(QStringLiteral("现金"));
    card_ = Choice(QStringLiteral("储值卡"));
    auto* choices = new QVBoxLayout;
    choices->addWidget(cash_);
    choices->addWidget(Explanation(QStringLiteral("选择现金方式，确定后将本次消费金额以现金形式返回给客户。"), cash_));
    choices->addSpacing(8);
    choices->addWidget(card_);
    choices->addWidget(Explanation(QStringLiteral("选择储值卡方式，本次消费金额将会全部返回到储值卡余额中。"), card_));
    layOut({choices}, [this] { accept(); }, 440);
    // The arrows choose, Enter confirms the choice.
    for (QRadioButton* choice : {cash_, card_})
        OnKeys(choice, {Qt::Key_Return}, [this] { accept(); });
}

std::optional<RefundMethod> TxztkfsForm::choose()
{
    // The buttons exclude each other, so this also clears a card choice left from the last run;
    // each refund starts from cash.
    cash_->setChecked(true);
    cash_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return card_->isChecked() ? RefundMethod::Card : RefundMethod::Cash;
}
