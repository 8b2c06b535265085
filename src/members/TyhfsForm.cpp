/*
 * Adds or changes a discount scheme in a modal window whose amount fields switch with the chosen
 * kind. The kind box and the stacked pages are tied by index, so both must list the kinds in the
 * same order. Each opener calls reset() before filling anything in, which also sets mode_, and
 * Save() hands that mode and all the fields to SaveDiscountScheme. A refusal keeps the window
 * open; success has the scheme list reopened and closes it.
 */
#include "members/TyhfsForm.h"

#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// A page of the amounts of one kind.
QWidget* AmountsPage(std::initializer_list<std::pair<const char*, QLineEdit*>> rows)
{
    // Created without a parent; the stacked widget takes ownership when the page is added to it.
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    for (auto [label, field] : rows)
        AddLabeledField(layout, QString::fromUtf8(label), field);
    return page;
}

} // namespace

TyhfsForm::TyhfsForm() : FormDialog(QStringLiteral("TyhfsForm"), QStringLiteral("优惠方式设置"))
{
    code_ = NamedField(kSchemeCodeField);
    name_ = NamedField(kSchemeNameField);
    MarkFreeText(code_);
    MarkFreeText(name_);
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("kind"));
    // The item's data carries the enum value that kind() reads back, so the caption can change
    // without affecting what is saved.
    for (SchemeKind kind : {SchemeKind::DepositBonus, SchemeKind::ConsumptionToCash})
        kind_->addItem(QStringLiteral("%1:%2").arg(int(kind)).arg(SchemeKindName(kind)), int(kind));
    multiplier_ = NamedField(kMultiplierField);
    DecimalField(multiplier_, QStringLiteral("1"));
    step_ = NamedField(kStepField);
    DecimalField(step_);
    cash_ = NamedField(kCashField);
    DecimalField(cash_);

    auto* fields = new QFormLayout;
    AddLabeledField(fields, QStringLiteral("优惠编号："), code_);
    AddLabeledField(fields, QStringLiteral("优惠名称："), name_);
    AddLabeledField(fields, QStringLiteral("优惠种类："), kind_);
    amounts_ = new QStackedWidget;
    // Page 0 belongs to the first kind and page 1 to the second, matching the indexes that
    // OpenToModify() sets by hand.
    amounts_->addWidget(AmountsPage({{"实际存款 = 所付金额 ×", multiplier_}}));
    amounts_->addWidget(AmountsPage({{"累计消费", step_}, {"转换现金", cash_}}));

    layOut({fields, amounts_}, [this] { Save(); }, 400);

    connect(kind_, &QComboBox::currentIndexChanged, amounts_, &QStackedWidget::setCurrentIndex);
    EnterMovesFocus(this);
}

SchemeKind TyhfsForm::kind() const
{
    return SchemeKind(kind_->currentData().toInt());
}

void TyhfsForm::OpenToAdd()
{
    reset(SchemeSave::Add, {}, {});
    kind_->setCurrentIndex(0);
    code_->setFocus();
    exec();
}

void TyhfsForm::OpenToModify()
{
    const View& list = DM().ADODS_yhfs;
    if (!list.hasRows())
        return;
    const QString name = list.currentValue(QStringLiteral("优惠名称")).toString();
    // Asked before anything is loaded, so a refused scheme leaves the fields untouched and the
    // window shut.
    const Outcome modifiable = DiscountSchemeModification(name);
    if (!modifiable) {
        refuse(modifiable);
        return;
    }
    const QString code = list.currentValue(QStringLiteral("编号")).toString();
    // The amounts come from the table by code, not from the list's row; if the scheme is no longer
    // there, the window does not open.
    const RowSet scheme = DM().mainADOC.QueryRows(QStringLiteral("select * from [优惠方式] where [编号]=:bh"),
                                                  {{QStringLiteral("bh"), code}});
    if (scheme.isEmpty())
        return;
    const auto amount = [&scheme](const char* column) {
        return DecimalFieldText(scheme.first(QString::fromUtf8(column)));
    };
    // Must come before the amounts are filled in, as it overwrites them. Only the stored kind's
    // amounts are then replaced: a scheme of the second kind with step 100 and cash 5 shows those
    // two, and the hidden multiplier stays 1.
    reset(SchemeSave::Modify, code, name);
    // The table holds the kind as its name, not its number; any text other than the first kind's
    // name is shown as the second kind.
    if (scheme.first(QStringLiteral("优惠种类")).toString() == SchemeKindName(SchemeKind::DepositBonus)) {
        kind_->setCurrentIndex(0);
        multiplier_->setText(amount("优惠量"));
    } else {
        kind_->setCurrentIndex(1);
        step_->setText(amount("累计消费"));
        cash_->setText(amount("转换现金"));
    }
    kind_->setFocus();
    exec();
}

void TyhfsForm::reset(SchemeSave mode, const QString& code, const QString& name)
{
    mode_ = mode;
    code_->setText(code);
    name_->setText(name);
    // Set in both directions, so that adding after a change makes code and name editable again.
    code_->setReadOnly(mode == SchemeSave::Modify);
    name_->setReadOnly(mode == SchemeSave::Modify);
    multiplier_->setText(QStringLiteral("1"));
    step_->setText(QStringLiteral("0"));
    cash_->setText(QStringLiteral("0"));
}

void TyhfsForm::Save()
{
    const DiscountSchemeFields fields{code_->text(), name_->text(),  kind(),
                                      multiplier_->text(), step_->text(), cash_->text()};
    const Outcome outcome = SaveDiscountScheme(DM().mainADOC, fields, mode_);
    if (!outcome) {
        // An empty name would not identify one particular field to findChild, so such a refusal
        // passes no widget.
        refuse(outcome, outcome.focus.isEmpty() ? nullptr : findChild<QWidget*>(outcome.focus));
        return;
    }
    View& list = DM().ADODS_yhfs;
    const int current = mode_ == SchemeSave::Modify ? list.currentRow() : INT_MAX; // a new scheme is the last row
    ReopenAfterCommit(list, current);
    accept();
}
