/*
 * Shows two lists one above the other, each drawn from a view that belongs to the data module.
 * Adding and modifying open the form window for that list, while deleting runs from here on the
 * view's current row. ReloadViews gives the views their column settings and then opens them.
 */
#include "members/CardSettingsPage.h"

#include "members/TczkdjForm.h"
#include "members/TyhfsForm.h"
#include "members/card_levels.h"
#include "members/discount_schemes.h"
#include "store/data_module.h"
#include "ui/data_grid.h"
#include "ui/list_deletion.h"
#include "ui/list_group.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

void SetWidths(View& view, std::initializer_list<std::pair<const char*, int>> widths)
{
    for (auto [column, width] : widths)
        view.setColumnWidth(QString::fromUtf8(column), width);
}

// Names a group's buttons in row order, BitBtn<firstNumber> onwards.
void NameButtons(ListGroup* group, int firstNumber)
{
    // Works on the buttons the group already has, so it must run after addEditButtons. With three
    // buttons, 30 gives BitBtn30 to BitBtn32, which is why the second group starts at 33.
    const QList<QPushButton*> buttons = group->findChildren<QPushButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setObjectName(QStringLiteral("BitBtn%1").arg(firstNumber + i));
}

} // namespace

CardSettingsPage::CardSettingsPage(QWidget* parent) : MainPage(parent)
{
    setObjectName(QStringLiteral("CardSettingsPage"));
    levels_ = new ListGroup(QStringLiteral("会员等级设置"), &DM().ADODS_czkdj);
    levels_->grid()->setObjectName(QStringLiteral("DBGrid8"));
    levels_->addEditButtons([this] { AddLevel(); }, [this] { ModifyLevel(); }, [this] { RemoveLevel(); });
    NameButtons(levels_, 30);
    schemes_ = new ListGroup(QStringLiteral("优惠方式设置"), &DM().ADODS_yhfs);
    schemes_->grid()->setObjectName(QStringLiteral("DBGrid9"));
    schemes_->addEditButtons([this] { AddScheme(); }, [this] { ModifyScheme(); }, [this] { RemoveScheme(); });
    NameButtons(schemes_, 33);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(levels_, 1);
    layout->addWidget(schemes_, 1);
}

void CardSettingsPage::ReloadViews()
{
    View& levels = DM().ADODS_czkdj;
    // Hidden from the operator but still needed in the result: RemoveLevel reads it to tell which
    // level to delete.
    levels.setHiddenColumns({QStringLiteral("编号")});
    SetWidths(levels, {{"会员卡编号", 120}, {"会员卡等级", 120}, {"服务折扣", 100}, {"产品折扣", 100},
                       {"积分区间（上）", 160}, {"积分区间（下）", 160}});
    levels.Open();
    View& schemes = DM().ADODS_yhfs;
    SetWidths(schemes, {{"编号", 120}, {"优惠名称", 180}, {"优惠种类", 180}, {"优惠说明", 280}});
    schemes.Open();
}

void CardSettingsPage::AddLevel()
{
    Window<TczkdjForm>().OpenToAdd();
}

void CardSettingsPage::ModifyLevel()
{
    Window<TczkdjForm>().OpenToModify();
}

void CardSettingsPage::RemoveLevel()
{
    View& list = DM().ADODS_czkdj;
    // The confirmation is passed on as a function, so DeleteCardLevel decides if and when the
    // operator is asked. Capturing the view by reference works because it belongs to the data
    // module, not to this call.
    DeleteCurrentRow(list, [&list] {
        return DeleteCardLevel(DM().mainADOC, list.currentValue(QStringLiteral("编号")).toLongLong(), [] { return ConfirmDeletion(); });
    });
}

void CardSettingsPage::AddScheme()
{
    Window<TyhfsForm>().OpenToAdd();
}

void CardSettingsPage::ModifyScheme()
{
    Window<TyhfsForm>().OpenToModify();
}

void CardSettingsPage::RemoveScheme()
{
    View& list = DM().ADODS_yhfs;
    // A scheme's 编号 is passed as text, whereas a level's is a whole number; the two calls are not
    // interchangeable.
    DeleteCurrentRow(list, [&list] {
        return DeleteDiscountScheme(DM().mainADOC, list.currentValue(QStringLiteral("编号")).toString(), [] { return ConfirmDeletion(); });
    });
}
