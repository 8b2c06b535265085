/*
 * Offers a grid of buttons, one for each statistics window, and hands the name of the pressed one
 * to a function given by the caller. One table supplies the buttons and FunctionNames, so both
 * keep the same names and order.
 */
#include "statistics/TtjbbForm.h"

#include "ui/tile_icon.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

struct HubButton {
    const char* name;
    const char* glyph;
    QRgb colour;
};

const HubButton kButtons[] = {
    {"会员情况统计", "会", 0x1f6fb2}, {"会员消费统计", "消", 0x2e8b57}, {"会员充值统计", "充", 0xe08a1e},
    {"兑换商品统计", "兑", 0x7b4fb0}, {"库存商品统计", "库", 0x5a6b7b}, {"商品消费统计", "商", 0x1aa3a3},
    {"综合统计", "综", 0xc0392b},     {"员工提成统计", "员", 0xb8860b},
};

} // namespace

TtjbbForm::TtjbbForm() : FormDialog(QStringLiteral("TtjbbForm"), QStringLiteral("统计报表"))
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    int place = 0;
    for (const HubButton& entry : kButtons) {
        QPushButton* button = addButton(QString::fromUtf8(entry.name));
        button->setIcon(TileIcon(QString::fromUtf8(entry.glyph), QColor(entry.colour)));
        button->setIconSize(QSize(32, 32));
        button->setMinimumSize(180, 56);
        // Copied into the handler, which runs long after this loop has ended.
        const QString name = button->text();
        // The hub stays open under the window, as its owner.
        connect(button, &QPushButton::clicked, this, [this, name] {
            if (openWindow_)
                openWindow_(name);
        });
        // Fills two columns row by row: place 3 lands in row 1, column 1.
        grid->addWidget(button, place / 2, place % 2);
        ++place;
    }
}

const QStringList& TtjbbForm::FunctionNames()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList all;
        for (const HubButton& entry : kButtons)
            all << QString::fromUtf8(entry.name);
        return all;
    }();
    return names;
}

int TtjbbForm::Open(std::function<void(const QString& functionName)> openWindow)
{
    openWindow_ = std::move(openWindow);
    return exec();
}
