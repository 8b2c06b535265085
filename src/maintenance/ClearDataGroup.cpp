/*
 * Lays out the choices of what to clear and hands them to the free function ClearSelected, which
 * returns an Outcome. A click on the button runs the method of the same name; it gathers the state
 * of the boxes and dates into one ClearSelection. The widget judges nothing itself, neither the
 * dates nor the user's rights, and shows whatever message comes back.
 */
#include "maintenance/ClearDataGroup.h"

#include "maintenance/clearing.h"
#include "store/data_module.h"
#include "store/session.h"
#include "ui/date_field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QCheckBox* NamedCheckBox(const QString& caption)
{
    // Made without a parent: the box gets its parent, and so its owner, when the grid of the group
    // takes it in.
    auto* box = new QCheckBox(caption);
    box->setAccessibleName(caption);
    return box;
}

// A date of a range, named for a screen reader by its box and its end.
QDateEdit* RangeDate(const QString& objectName, const QString& accessibleName)
{
    auto* date = new DateField(objectName);
    date->setDate(CurrentSession().today());
    date->setAccessibleName(accessibleName);
    return date;
}

} // namespace

ClearDataGroup::ClearDataGroup(QWidget* parent) : QGroupBox(QStringLiteral("清除数据："), parent)
{
    setObjectName(QStringLiteral("ClearDataGroup"));
    lines_ = NamedCheckBox(QStringLiteral("清除会员消费记录"));
    linesFrom_ = RangeDate(QStringLiteral("linesFrom"), QStringLiteral("清除会员消费记录 从"));
    linesTo_ = RangeDate(QStringLiteral("linesTo"), QStringLiteral("清除会员消费记录 到"));
    exchanges_ = NamedCheckBox(QStringLiteral("清除会员兑换商品记录"));
    exchangesFrom_ = RangeDate(QStringLiteral("exchangesFrom"), QStringLiteral("清除会员兑换商品记录 从"));
    exchangesTo_ = RangeDate(QStringLiteral("exchangesTo"), QStringLiteral("清除会员兑换商品记录 到"));
    points_ = NamedCheckBox(QStringLiteral("清除会员积分和累计消费金额"));
    auto* confirm = new QPushButton(QStringLiteral("确定"));
    confirm->setAccessibleName(QStringLiteral("确定"));
    connect(confirm, &QPushButton::clicked, this, &ClearDataGroup::ClearSelected);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // The first element names std::tuple and so fixes the element type; the second, a bare brace
    // list, is converted to it. Each pass fills columns 0 to 4 of one row, and row is 2 after the
    // loop.
    for (auto [box, from, to] : {std::tuple{lines_, linesFrom_, linesTo_}, {exchanges_, exchangesFrom_, exchangesTo_}}) {
        grid->addWidget(box, row, 0);
        grid->addWidget(new QLabel(QStringLiteral("从")), row, 1);
        grid->addWidget(from, row, 2);
        grid->addWidget(new QLabel(QStringLiteral("到")), row, 3);
        grid->addWidget(to, row, 4);
        ++row;
    }
    grid->addWidget(points_, row++, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("（包括折扣卡和储值卡积分累计金额，清除后积分和累计金额为0）")), row++, 0, 1, 5);
    auto* note = new QLabel(QStringLiteral("此功能只有超级用户才能权限使用"));
    note->setStyleSheet(QStringLiteral("color: #c0392b"));
    // The note spans columns 0 to 3 only, which leaves column 4 of the same row to the button.
    grid->addWidget(note, row, 0, 1, 4);
    grid->addWidget(confirm, row, 4, Qt::AlignRight);
    // Column 5 holds no widget; it takes the spare width, so the fields stay together on the left.
    grid->setColumnStretch(5, 1);
}

void ClearDataGroup::ClearSelected()
{
    // The values are matched by position: two dates swapped here would still compile and clear the
    // wrong range.
    const ClearSelection selection{lines_->isChecked(), linesFrom_->date(), linesTo_->date(), exchanges_->isChecked(),
                                   exchangesFrom_->date(), exchangesTo_->date(), points_->isChecked()};
    // The leading :: is needed, since the plain name would find this method, which takes no
    // arguments.
    const Outcome outcome = ::ClearSelected(DM(), selection);
    if (!outcome.message.isEmpty())
        Prompter::current().tell(outcome.message, outcome.icon);
}
