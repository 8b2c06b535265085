/*
 * Edits one line of the working list ADODS_tmpjccz in a modal window. Both openers set the four
 * service and amount fields, then hand open() the line's position, or none for a new line; it
 * stays in position_ until Save() passes it on with the typed texts. A refused save leaves the
 * window open, while an accepted one has the list reopened and closes the window. The free
 * functions at the end work on the same list, and deletion needs no window.
 */
#include "members/TjcxfForm.h"

#include "members/counted_recharge.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "store/typed_numbers.h"
#include "store/values.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"
#include "ui/pick_list.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <climits>

TjcxfForm::TjcxfForm() : FormDialog(QStringLiteral("TjcxfForm"), QStringLiteral("计次续费"))
{
    TglossdeskDMForm& dm = DM();
    serviceCode_ = NamedField(kServiceCodeField);
    // Read-only because the code comes from a picked row or from the line being changed, which
    // keeps it paired with the name shown beside it.
    serviceCode_->setReadOnly(true);
    serviceName_ = new QLabel;
    serviceName_->setObjectName(QStringLiteral("serviceName"));
    search_ = addButton(QStringLiteral("查询服务项目"));
    uses_ = NamedField(kUsesField);
    DigitsField(uses_);
    amount_ = NamedField(kLineAmountField);
    DecimalField(amount_);

    const std::pair<const char*, int> widths[] = {{"服务编号", 70}, {"服务名称", 130}, {"售价", 70}};
    for (auto [column, width] : widths)
        dm.ADODS_jcsp.setColumnWidth(QString::fromUtf8(column), width);
    // The callback gets the picked row's index in ADODS_jcsp, copies code and name from that row
    // together, and moves on to the count, the next thing to type.
    services_ = new PickList(&dm.ADODS_jcsp, QString(), {}, [this](int row) {
        serviceCode_->setText(TextOf(DM().ADODS_jcsp.value(row, QStringLiteral("服务编号"))));
        serviceName_->setText(TextOf(DM().ADODS_jcsp.value(row, QStringLiteral("服务名称"))));
        uses_->setFocus();
    });
    services_->setObjectName(QStringLiteral("serviceList"));
    services_->setMinimumHeight(180);
    connect(search_, &QPushButton::clicked, services_, &PickList::Open);

    auto* fields = new QGridLayout;
    AddLabeledField(fields, 0, 0, QStringLiteral("服务编号："), serviceCode_);
    fields->addWidget(serviceName_, 0, 2);
    fields->addWidget(search_, 0, 3);
    AddLabeledField(fields, 1, 0, QStringLiteral("可用次数："), uses_);
    AddLabeledField(fields, 2, 0, QStringLiteral("此次交费："), amount_);
    auto* hint = new QLabel(QStringLiteral("此次交费金额是本计次项目的可用次数的服务金额。\n与会员储值卡内金额无关。"));
    fields->addWidget(hint, 3, 0, 1, 4);

    layOut({fields, services_}, [this] { Save(); }, 420);
    EnterMovesFocus(this);
}

void TjcxfForm::OpenToAdd()
{
    serviceCode_->clear();
    serviceName_->clear();
    uses_->clear();
    amount_->setText(QStringLiteral("0"));
    search_->show();
    open(std::nullopt);
}

void TjcxfForm::OpenToModify()
{
    const View& lines = DM().ADODS_tmpjccz;
    if (!lines.hasRows())
        return;
    serviceCode_->setText(TextOf(lines.currentValue(QStringLiteral("服务编号"))));
    serviceName_->setText(TextOf(lines.currentValue(QStringLiteral("服务名称"))));
    uses_->setText(QString::number(lines.currentValue(QStringLiteral("可用次数")).toLongLong()));
    amount_->setText(DecimalFieldText(lines.currentValue(QStringLiteral("交费金额"))));
    // Without the search button a change covers the count and the payment, and the line keeps its
    // service.
    search_->hide();
    open(lines.currentRow());
}

void TjcxfForm::open(std::optional<int> position)
{
    // Has to be set before exec(), which returns only once the window closes: Save() runs in
    // between and reads it.
    position_ = position;
    services_->Close();
    (position ? uses_ : static_cast<QWidget*>(search_))->setFocus();
    exec();
}

void TjcxfForm::Save()
{
    const CountedLineFields fields{serviceCode_->text(), serviceName_->text(), uses_->text(), amount_->text()};
    const Outcome outcome = SaveCountedLine(DM().mainADOC, fields, position_);
    if (!outcome) {
        // The outcome names the field by its object name. The code field takes no typing, so a
        // refusal about it leads to the search button instead.
        refuse(outcome, outcome.focus == kServiceCodeField ? search_ : findChild<QWidget*>(outcome.focus));
        return;
    }
    ReopenAfterCommit(DM().ADODS_tmpjccz, position_.value_or(INT_MAX));
    services_->Close();
    accept();
}

void AddCountedLine()
{
    Window<TjcxfForm>().OpenToAdd();
}

void ModifyCountedLine()
{
    Window<TjcxfForm>().OpenToModify();
}

void RemoveCountedLine()
{
    View& lines = DM().ADODS_tmpjccz;
    // The rows are tested first, so an empty list brings up no confirmation question.
    if (!lines.hasRows() || !ConfirmDeletion())
        return;
    DeleteCountedLine(DM().mainADOC, lines.currentRow());
    ReopenAfterCommit(lines);
}
