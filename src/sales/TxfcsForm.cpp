/*
 * Books a visit against a member's counted services, using two modal windows. TxfcsForm lists the
 * services from the shared view ADODS_tmpxfcs; MarkCurrent passes the current row and the
 * commission callback to TxfcssForm, whose Confirm has MarkCountedService record the tick and the
 * number of uses. The list is then reopened to show the mark, and Save settles the marked services
 * together and receives the booking number in booked_. Open has to come first, as it sets the
 * member and the callback that the other steps use.
 */
#include "sales/TxfcsForm.h"

#include "members/checkout_member.h"
#include "sales/keys_through.h"
#include "sales/member_password_window.h"
#include "store/data_module.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/enter_moves_focus.h"
#include "ui/field_rules.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TxfcsForm::TxfcsForm() : FormDialog(QStringLiteral("TxfcsForm"), QStringLiteral("消费次数"))
{
    TglossdeskDMForm& dm = DM();
    auto* member = new QFormLayout;
    cardNumber_ = ValueLabel(QStringLiteral("cardNumber"));
    memberName_ = ValueLabel(QStringLiteral("memberName"));
    AddLabeledValue(member, QStringLiteral("会员卡号："), cardNumber_);
    AddLabeledValue(member, QStringLiteral("会员姓名："), memberName_);

    dm.ADODS_tmpxfcs.setHiddenColumns({QStringLiteral("服务编号"), QStringLiteral("标记编号")});
    // Keyed by column name, so a name here must match the dataset's column exactly.
    const std::pair<const char*, int> widths[] = {
        {"选中", 40}, {"服务项目", 140}, {"剩余次数", 70}, {"消费次数", 70}, {"提成员工", 150}};
    for (auto [column, width] : widths)
        dm.ADODS_tmpxfcs.setColumnWidth(QString::fromUtf8(column), width);
    services_ = new DataGrid;
    services_->setObjectName(QStringLiteral("services"));
    services_->setAccessibleName(QStringLiteral("计次项目"));
    services_->setView(&dm.ADODS_tmpxfcs);
    services_->setDrawsCheckBoxes(true);
    services_->setMinimumHeight(200);
    // The clicked cell's position is dropped, because MarkCurrent takes the row from the view's
    // current row, for keys and clicks alike.
    connect(services_, &DataGrid::cellClicked, this, [this] { MarkCurrent(); });
    auto* hint = new QLabel(QStringLiteral("单击计次项目（或按回车键）选择本次消费的项目和次数。"));

    auto* remarkRow = new QFormLayout;
    remark_ = NamedField(QStringLiteral("remark"));
    MarkFreeText(remark_);
    AddLabeledField(remarkRow, QStringLiteral("备注："), remark_);

    layOut({member, hint, services_, remarkRow}, [this] { Save(); }, 540);
    EnterMovesFocus(this);
    // Installed after the Enter rule, so that it sees Enter on the services first.
    services_->installEventFilter(this);
}

bool TxfcsForm::Open(CheckoutMember& member, const CollectCommission& collect)
{
    TglossdeskDMForm& dm = DM();
    MemberPasswordWindow password;
    const Outcome opening = OpenCountedConsumption(dm.mainADOC, member, password);
    if (!opening) {
        refuse(opening);
        return false;
    }
    // Has to precede exec: MarkCurrent and Save both ask workKept on this same connection and do
    // nothing when it says no.
    startWork(dm.mainADOC);
    member_ = &member;
    collect_ = collect;
    // Emptied so that bookedNumber does not repeat an earlier booking after this window is
    // cancelled.
    booked_.clear();
    cardNumber_->setText(member.cardNumber);
    memberName_->setText(member.name);
    remark_->clear();
    dm.ADODS_tmpxfcs.Open();
    services_->setFocus();
    const bool saved = exec() == QDialog::Accepted;
    dm.ADODS_tmpxfcs.Close();
    return saved;
}

// Return, keypad Enter and space on the list open the marking window. Returning true swallows the
// key, so neither the grid nor the rule that moves the focus on Enter acts on it too.
bool TxfcsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == services_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            MarkCurrent();
            return true;
        }
    }
    return FormDialog::eventFilter(watched, event);
}

void TxfcsForm::MarkCurrent()
{
    View& services = DM().ADODS_tmpxfcs;
    // Keys reach this window while the commission dialog opens over it.
    if (!services.hasRows() || !IsOnTop(this) || !workKept(DM().mainADOC))
        return;
    // Read before the marking window opens, and handed over as the position to write. The list is
    // reopened only when that window reports a written row; the focus goes back to the list either
    // way.
    const int row = services.currentRow();
    if (Window<TxfcssForm>().Mark(row, collect_))
        services.Reopen();
    services_->setFocus();
}

void TxfcsForm::Save()
{
    if (!IsOnTop(this) || !workKept(DM().mainADOC))
        return;
    // A refusal keeps this window open and reloads the list, so the operator goes on from what the
    // dataset now holds.
    const Outcome outcome = SettleCountedConsumption(DM(), *member_, remark_->text(), booked_);
    if (!outcome) {
        refuse(outcome);
        DM().ADODS_tmpxfcs.Reopen();
        return;
    }
    accept();
}

TxfcssForm::TxfcssForm() : FormDialog(QStringLiteral("TxfcssForm"), QStringLiteral("计次消费"))
{
    service_ = ValueLabel(QStringLiteral("service"));
    consume_ = new QCheckBox(QStringLiteral("消费"));
    consume_->setAccessibleName(consume_->text());
    uses_ = NamedField(kCountedUsesField);
    DigitsField(uses_);
    // Keeps box and number together: ticking gives "1" and unlocks the field, unticking gives "0"
    // and locks it.
    connect(consume_, &QCheckBox::toggled, this, [this](bool on) {
        uses_->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
        uses_->setEnabled(on);
    });
    auto* fields = new QFormLayout;
    AddLabeledValue(fields, QStringLiteral("服务项目："), service_);
    fields->addRow(consume_);
    AddLabeledField(fields, QStringLiteral("消费次数："), uses_);
    layOut({fields}, [this] { Confirm(); }, 280);
    EnterMovesFocus(this);
}

bool TxfcssForm::Mark(int position, const CollectCommission& collect)
{
    position_ = position;
    collect_ = collect;
    service_->setText(TextOf(DM().ADODS_tmpxfcs.value(position, QStringLiteral("服务项目"))));
    // Switched off and on again because toggled fires only on a change. If the last service was
    // left ticked with "3" uses, ticking alone would keep the "3"; this way the text goes to "0"
    // and then to "1", and the field ends up enabled.
    consume_->setChecked(false);
    consume_->setChecked(true);
    uses_->setFocus();
    uses_->selectAll();
    return exec() == QDialog::Accepted;
}

// An unticked service is passed on as well, with "0" uses, so the same path serves to take a mark
// back. A refusal leaves the window open at the field concerned.
void TxfcssForm::Confirm()
{
    if (!IsOnTop(this))
        return;
    const Outcome outcome = MarkCountedService(DM().mainADOC, position_, consume_->isChecked(), uses_->text(), collect_);
    if (!outcome) {
        refuseAtItsField(outcome);
        return;
    }
    accept();
}
