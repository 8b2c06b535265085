/*
 * Builds the context menu of operations on one member card and runs the chosen one. Each entry
 * carries its own copy of the card number and opens the matching window; the two loss entries go
 * through ChangeLossState, which checks the card before asking for the password. RefreshMemberRows
 * then updates the member list for the cards concerned.
 */
#include "members/card_menu.h"

#include "members/ThyhkForm.h"
#include "members/ThykxxForm.h"
#include "members/ThykzzForm.h"
#include "members/ThymmForm.h"
#include "members/card_number.h"
#include "store/after_commit.h"
#include "store/data_module.h"
#include "ui/window_registry.h"

#include <QMenu>

namespace {

// A loss report or its cancellation: the check, then the password window in its mode.
void ChangeLossState(const QString& cardNumber, Outcome (*check)(Database&, const QString&), PasswordMode mode)
{
    const Outcome checked = check(DM().mainADOC, cardNumber);
    if (!checked) {
        // A refusal without a message ends the operation silently.
        if (!checked.message.isEmpty())
            Prompter::current().tell(checked.message, checked.icon);
        return;
    }
    // Rows are refreshed only when Ask() reports success, and the trimmed number is used to find
    // them.
    if (Window<ThymmForm>().Ask(cardNumber, mode))
        RefreshMemberRows({TrimmedCardNumber(cardNumber)});
}

} // namespace

QMenu* CardMenu(QWidget* parent, const QString& cardNumber)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("cardMenu"));
    // The number is captured by value because the handler runs after CardMenu() has returned. With
    // a blank number the entries still show but do nothing.
    const auto add = [menu, cardNumber](const QString& caption, auto operation) {
        QAction* item = menu->addAction(caption);
        QObject::connect(item, &QAction::triggered, menu, [cardNumber, operation] {
            if (!cardNumber.trimmed().isEmpty())
                operation(cardNumber);
        });
    };
    add(QStringLiteral("会员卡挂失"),
        [](const QString& card) { ChangeLossState(card, &ReportCardLost, PasswordMode::ReportLoss); });
    add(QStringLiteral("取消挂失"),
        [](const QString& card) { ChangeLossState(card, &CancelCardLoss, PasswordMode::CancelLoss); });
    add(QStringLiteral("会员换卡"), [](const QString& card) { Window<ThyhkForm>().Open(card); });
    add(QStringLiteral("会员卡转帐"), [](const QString& card) { Window<ThykzzForm>().Open(card); });
    add(QStringLiteral("查看会员卡信息"), [](const QString& card) { Window<ThykxxForm>().Open(card); });
    return menu;
}

void ShowCardMenu(QWidget* parent, const QPoint& globalPosition, const QString& cardNumber)
{
    QMenu* menu = CardMenu(parent, cardNumber);
    menu->exec(globalPosition);
    // The parent would otherwise keep every menu ever shown until it is destroyed itself. Deletion
    // waits for the event loop, after exec() has returned.
    menu->deleteLater();
}

void RefreshMemberRows(const QStringList& cardNumbers)
{
    ReopenAfterCommit([&cardNumbers] {
        for (const QString& card : cardNumbers)
            DM().ADODS_hyxx.RefreshRow(QStringLiteral("会员卡号"), card);
    });
}
