/*
 * Loads and saves the single row of the shop's data and builds the texts that show the shop and
 * operator names. Saving checks the name before touching the database and trims each field on the
 * way in.
 */
#include "app/company_info.h"

#include "store/database.h"
#include "store/values.h"

CompanyInfo LoadCompanyInfo(Database& db)
{
    const RowSet rows = db.QueryRows(QStringLiteral("select * from [用户信息]"));
    // Without a row the caller gets five empty strings, so the window opens with blank fields.
    if (rows.isEmpty())
        return {};
    auto text = [&rows](const char* column) { return TextOf(rows.first(QString::fromUtf8(column))); };
    return {text("用户名称"), text("联系电话"), text("电子邮箱"), text("公司网址"), text("联系地址")};
}

Outcome SaveCompanyInfo(Database& db, const CompanyInfo& info)
{
    if (info.name.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("公司名称不能为空！"), MessageIcon::Warning);
    // There is no where clause: the update relies on the table holding just one row.
    db.ExecUpdateOne(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,"
                                    "[公司网址]=:gswz,[联系地址]=:lxdz"),
                     {{QStringLiteral("yhmc"), info.name.trimmed()},
                      {QStringLiteral("lxdh"), info.phone.trimmed()},
                      {QStringLiteral("dzyx"), info.email.trimmed()},
                      {QStringLiteral("gswz"), info.website.trimmed()},
                      {QStringLiteral("lxdz"), info.address.trimmed()}});
    return Outcome::done();
}

QString MainTitleAfterLogin(const QString& shopName)
{
    return QStringLiteral("晴岚汽车俱乐部管理系统6.1版     用户名称：") + shopName;
}

QString ShopStatusText(const QString& shopName)
{
    return QStringLiteral(" 本软件使用单位：") + shopName;
}

QString OperatorStatusText(const QString& operatorName)
{
    return QStringLiteral(" 操作人员：") + operatorName;
}
