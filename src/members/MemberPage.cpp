/*
 * Builds the member page around one shared view, ADODS_hyxx of the data module: the search row
 * narrows it, the grid shows it, and the actions work on its current row. The constructor only
 * binds the view and wires the controls; ReloadViews opens it. Actions that need a right pass
 * through a wrapper that asks the permission check at each click. Recharge, card menu and SMS are
 * only announced by signals, the first two with the current card number, and the receiver opens
 * what belongs to them.
 */
#include "members/MemberPage.h"

#include "ui/window_registry.h"
#include "members/TgjcxForm.h"
#include "members/ThyjcczForm.h"
#include "members/ThyxxForm.h"
#include "members/member_records.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/form_dialog.h"
#include "ui/labeled_fields.h"
#include "ui/list_group.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

MemberPage::MemberPage(RightCheck allowed, QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("MemberPage"));
    // The lambdas below keep a reference to this view beyond the constructor; that holds because
    // the view belongs to the data module, not to this scope.
    View& list = DM().ADODS_hyxx;
    members_ = new ListGroup(QStringLiteral("会员列表"), &list);
    members_->grid()->setObjectName(QStringLiteral("DBGrid5"));

    search_ = NamedField(QStringLiteral("memberSearch"));
    MarkFreeText(search_);
    search_->setMinimumWidth(160);
    auto* searchRow = new QGridLayout;
    AddLabeledField(searchRow, 0, 0, QStringLiteral("输入会员卡号或姓名："), search_);
    searchRow->setColumnStretch(2, 1);
    auto* find = new QPushButton(QStringLiteral("查询"));
    find->setObjectName(QStringLiteral("BitBtn18"));
    find->setAccessibleName(find->text());
    searchRow->addWidget(find, 0, 2, Qt::AlignLeft);
    auto* advancedQuery = new QPushButton(QStringLiteral("高级查询"));
    advancedQuery->setObjectName(QStringLiteral("BitBtn38"));
    advancedQuery->setAccessibleName(advancedQuery->text());
    searchRow->addWidget(advancedQuery, 0, 3);
    connect(advancedQuery, &QPushButton::clicked, this, [&list] { OpenAdvancedQuery(list); });
    // The cast is unchecked, so ListGroup's own layout has to stay a vertical box. Index 0 puts
    // the search row above everything else in the group.
    static_cast<QVBoxLayout*>(members_->layout())->insertLayout(0, searchRow);
    const auto search = [this, &list] { QuickMemberSearch(list, search_->text()); };
    connect(find, &QPushButton::clicked, this, search);
    // The list follows the typing, and a text set by code starts the same search, since
    // textChanged is emitted for both.
    connect(search_, &QLineEdit::textChanged, this, search);

    // Wraps an action so that the right is asked when the button is pressed, not when the page is
    // built. The right is kept as a bare pointer until then, so pass string literals only.
    const auto guarded = [allowed](const char* right, std::function<void()> action) {
        return [allowed, right, action] {
            if (allowed(QString::fromUtf8(right)))
                action();
        };
    };
    // Shared by the button and the double click on a row, so both ask for the same right.
    const auto modify = guarded("修改会员", [] {
        if (DM().ADODS_hyxx.hasRows())
            Window<ThyxxForm>().OpenMemberForEdit();
    });
    members_->addButton(QStringLiteral("添加会员"), guarded("添加会员", [] { Window<ThyxxForm>().OpenNewMember(); }))
        ->setObjectName(QStringLiteral("BitBtn19"));
    members_->addButton(QStringLiteral("修改信息"), modify)->setObjectName(QStringLiteral("BitBtn20"));
    connect(members_->grid(), &DataGrid::cellDoubleClicked, this, modify);
    members_->addButton(QStringLiteral("删除会员"), guarded("删除会员", [] {
        if (DM().ADODS_hyxx.hasRows())
            RemoveMember();
    }))->setObjectName(QStringLiteral("BitBtn21"));
    // The windows of the current member give the focus back to the list
    // when they close, whichever button opened them: the operator goes on
    // with the next member there.
    const auto fromList = [this](std::function<void()> action) {
        return [this, action] {
            members_->grid()->setFocus(Qt::OtherFocusReason);
            action();
        };
    };
    members_->addButton(QStringLiteral("会员续费"), fromList([this] {
        if (const QString card = currentCard(); !card.isEmpty())
            emit rechargeRequested(card);
    }))
        ->setObjectName(QStringLiteral("BitBtn22"));
    // The button is made with an empty action because its real handler needs the button itself, to
    // place the menu at its lower left corner. With no current member the signal carries an empty
    // card number.
    QPushButton* otherOperations = members_->addButton(QStringLiteral("其它操作"), [] {});
    otherOperations->setObjectName(QStringLiteral("BitBtn23"));
    connect(otherOperations, &QPushButton::clicked, this, fromList([this, otherOperations] {
        emit cardMenuRequested(otherOperations->mapToGlobal(QPoint(0, otherOperations->height())), currentCard());
    }));
    // The focus wrapper is the outer one: the list gets the focus even when the right is then
    // refused.
    members_->addButton(QStringLiteral("计次卡续费"), fromList(guarded("计次卡续费", OpenCountedRecharge)))
        ->setObjectName(QStringLiteral("BitBtn36"));
    members_->addButton(QStringLiteral("短信群发"), [this] { emit smsSendingRequested(); })->setObjectName(QStringLiteral("BitBtn1"));

    members_->grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(members_->grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports this position in the coordinates of its viewport, not of its
        // frame, so the viewport has to do the mapping.
        emit cardMenuRequested(members_->grid()->viewport()->mapToGlobal(at), currentCard());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(members_);
}

QString MemberPage::currentCard() const
{
    const View& list = DM().ADODS_hyxx;
    return list.hasRows() ? list.currentValue(QStringLiteral("会员卡号")).toString() : QString();
}

void MemberPage::ReloadViews()
{
    View& list = DM().ADODS_hyxx;
    SetMemberListLayout(list);
    list.Open();
}
