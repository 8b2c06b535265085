/*
 * Edits the shop's own data. Open loads it afresh from the database each time, so edits abandoned
 * earlier do not reappear. Save lets SaveCompanyInfo decide first and only then carries the new
 * name into the session and the main window.
 */
#include "app/TuserinfoForm.h"

#include "app/TmainForm.h"
#include "app/company_info.h"
#include "store/session.h"
#include "store/data_module.h"
#include "ui/enter_moves_focus.h"
#include "ui/labeled_fields.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TuserinfoForm::TuserinfoForm() : FormDialog(QStringLiteral("TuserinfoForm"), QStringLiteral("公司信息设置"))
{
    auto* fields = new QFormLayout;
    // Holds the addresses of the member pointers, so the loop below can create each field and
    // store it in its member.
    const std::pair<QLineEdit**, const char*> rows[] = {
        {&name_, "公司名称："}, {&phone_, "公司电话："}, {&email_, "电子邮箱："},
        {&website_, "公司网址："}, {&address_, "公司地址："},
    };
    for (auto [field, label] : rows) {
        *field = new QLineEdit;
        MarkFreeText(*field);
        AddLabeledField(fields, QString::fromUtf8(label), *field);
    }
    layOut({fields}, [this] { Save(); }, 420);

    EnterMovesFocus(this);
}

void TuserinfoForm::Open()
{
    const CompanyInfo info = LoadCompanyInfo(DM().mainADOC);
    name_->setText(info.name);
    phone_->setText(info.phone);
    email_->setText(info.email);
    website_->setText(info.website);
    address_->setText(info.address);
    name_->setFocus();
    exec();
}

void TuserinfoForm::Save()
{
    const CompanyInfo info{name_->text(), phone_->text(), email_->text(), website_->text(), address_->text()};
    const Outcome outcome = SaveCompanyInfo(DM().mainADOC, info);
    if (!outcome) {
        refuse(outcome, name_);
        return;
    }
    // SaveCompanyInfo stores the trimmed name but leaves info as typed, so the name is trimmed
    // again to keep session and title equal to the database.
    CurrentSession().ShopName = info.name.trimmed();
    Window<TmainForm>().ShowShop(CurrentSession().ShopName);
    accept();
}
