/*
 * Edits one card level in a modal window, for adding and modifying alike. Both ways of opening
 * fill the fields and end in open, which notes the row being changed and blocks until the window
 * closes. Save runs during that time: it hands the typed texts to SaveCardLevel and, on success,
 * reopens the level list and closes the window.
 */
#include "members/TczkdjForm.h"

#include "members/card_levels.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <climits>

TczkdjForm::TczkdjForm() : FormDialog(QStringLiteral("TczkdjForm"), QStringLiteral("储值卡等级设置"))
{
    // Save looks up the field to focus by object name, so the names given here must stay those a
    // refusal can carry.
    code_ = NamedField(kLevelCodeField);
    name_ = NamedField(kLevelNameField);
    MarkFreeText(code_);
    MarkFreeText(name_);
    serviceRate_ = NamedField(kServiceRateField);
    RateField(serviceRate_);
    productRate_ = NamedField(kProductRateField);
    RateField(productRate_);
    rangeStart_ = NamedField(kRangeStartField);
    DigitsField(rangeStart_);
    rangeEnd_ = NamedField(kRangeEndField);
    DigitsField(rangeEnd_);

    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, QStringLiteral("会员卡编号："), code_);
    AddLabeledField(fields, 1, 0, QStringLiteral("会员卡等级："), name_);
    AddLabeledField(fields, 2, 0, QStringLiteral("服务折扣："), serviceRate_);
    AddLabeledField(fields, 3, 0, QStringLiteral("产品折扣："), productRate_);
    AddLabeledField(fields, 4, 0, QStringLiteral("积分区间（上）："), rangeStart_);
    AddLabeledField(fields, 5, 0, QStringLiteral("积分区间（下）："), rangeEnd_);
    // Rows 2 and 3 are the two rates. A rate is the share of the price still paid: at 0.8, a price
    // of 100 becomes 80.
    for (int row : {2, 3})
        fields->addWidget(new QLabel(QStringLiteral("0.8为八折")), row, 2);

    layOut({fields}, [this] { Save(); }, 380);

    EnterMovesFocus(this);
}

void TczkdjForm::OpenToAdd()
{
    code_->clear();
    name_->clear();
    serviceRate_->setText(QStringLiteral("1.00"));
    productRate_->setText(QStringLiteral("1.00"));
    rangeStart_->clear();
    rangeEnd_->clear();
    open(std::nullopt);
}

void TczkdjForm::OpenToModify()
{
    const View& list = DM().ADODS_czkdj;
    if (!list.hasRows())
        return;
    // Asked before any field is filled, so a refused level never reaches the window.
    const Outcome modifiable = CardLevelModification(list.currentValue(QStringLiteral("会员卡等级")).toString());
    if (!modifiable) {
        refuse(modifiable);
        return;
    }
    const auto rate = [&list](const char* column) {
        return DecimalFieldText(list.currentValue(QString::fromUtf8(column)));
    };
    // A null value converts to 0, so the field then shows "0" and not an empty text.
    const auto whole = [&list](const char* column) {
        return QString::number(list.currentValue(QString::fromUtf8(column)).toLongLong());
    };
    code_->setText(list.currentValue(QStringLiteral("会员卡编号")).toString());
    name_->setText(list.currentValue(QStringLiteral("会员卡等级")).toString());
    serviceRate_->setText(rate("服务折扣"));
    productRate_->setText(rate("产品折扣"));
    rangeStart_->setText(whole("积分区间（上）"));
    rangeEnd_->setText(whole("积分区间（下）"));
    open(list.currentValue(QStringLiteral("编号")).toLongLong());
}

void TczkdjForm::open(std::optional<qint64> row)
{
    // Must be set before exec, because Save reads it while exec is still running. Each opening
    // overwrites it, so an add after a modify cannot change the earlier row.
    row_ = row;
    code_->setFocus();
    exec();
}

void TczkdjForm::Save()
{
    const CardLevelFields fields{code_->text(),        name_->text(),       serviceRate_->text(),
                                 productRate_->text(), rangeStart_->text(), rangeEnd_->text()};
    const Outcome outcome = SaveCardLevel(DM().mainADOC, fields, row_);
    if (!outcome) {
        // The window stays open with what was typed. A refusal that names no field passes nullptr.
        refuse(outcome, outcome.focus.isEmpty() ? nullptr : findChild<QWidget*>(outcome.focus));
        return;
    }
    View& list = DM().ADODS_czkdj;
    // The position is read before the list is reopened, so that a changed level can be the current
    // row again.
    const int current = row_ ? list.currentRow() : INT_MAX; // a new level is the last row
    ReopenAfterCommit(list, current);
    accept();
}
