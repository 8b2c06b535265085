/*
 * Reads one card's summary and shows it in a modal window whose button just closes it; nothing is
 * written back.
 */
#include "members/ThykxxForm.h"

#include "store/data_module.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ThykxxForm::ThykxxForm()
    : FormDialog(QStringLiteral("ThykxxForm"), QStringLiteral("会员卡信息")),
      member_({CardField::Number, CardField::Name, CardField::Scheme, CardField::Level, CardField::Balance,
               CardField::Accumulated, CardField::OtherInfo},
              AmountForm::General)
{
    QPushButton* close = addButton(QStringLiteral("退出"));
    // Closing goes through reject, as there is nothing here to accept or store.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(member_.layout());
    layout->addLayout(buttons);
    setFixedWidth(320);
}

void ThykxxForm::Open(const QString& cardNumber)
{
    const std::optional<CardSummary> member = ReadCardSummary(DM().mainADOC, cardNumber);
    if (!member)
        return;
    // The fields are filled before exec, because exec returns after the window has closed.
    member_.show(*member);
    exec();
}
