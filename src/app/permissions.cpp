/*
 * Decides whether an operator may use a guarded function, and keeps the rows behind that decision.
 * PermissionRefusal reads the right and returns an Outcome; CheckPermission applies it to the
 * session's operator and shows the message. AddOperator creates the rights rows that ToggleRight
 * later updates. The right is queried at each check, so a change counts from the next check on.
 */
#include "app/permissions.h"

#include "app/operators.h"
#include "store/session.h"
#include "store/data_module.h"
#include "store/key_text.h"
#include "store/permission_catalogue.h"

namespace {

// Words the refusal with the catalogue's action text; a function name the catalogue does not hold
// appears in the message as it is.
QString RefusalText(const QString& functionName)
{
    QString action = functionName;
    for (const GuardedFunction& f : PermissionCatalogue())
        if (f.name == functionName)
            action = f.action;
    return QStringLiteral("对不起，您无权进行%1操作！").arg(action);
}

} // namespace

Outcome PermissionRefusal(Database& db, const QString& operatorName, const QString& functionName)
{
    // The super user is recognised by name alone, before any query, so he needs no rights rows.
    if (operatorName == kSuperUser)
        return Outcome::done();
    const RowSet rows = db.QueryRows(
        QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"),
        {{QStringLiteral("czry"), operatorName}, {QStringLiteral("gnmc"), functionName}});
    // A missing row refuses just as a stored false does, so a function without a row for this
    // operator stays closed to him.
    if (!rows.isEmpty() && rows.first(QStringLiteral("操作权限")).toBool())
        return Outcome::done();
    return Outcome::refused(RefusalText(functionName));
}

bool CheckPermission(const QString& functionName)
{
    const Outcome outcome = PermissionRefusal(DM().mainADOC, CurrentSession().CurrentOperator, functionName);
    if (!outcome)
        Prompter::current().tell(outcome.message, outcome.icon);
    return outcome.ok;
}

Outcome AddOperator(Database& db, const QString& name, const QString& password, const QString& confirmation)
{
    // The name is trimmed once, and this same text is checked, looked up and stored: " 王 " and "王"
    // are one operator.
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return Outcome::refused(QStringLiteral("操作人员不能为空！"), MessageIcon::Error, kOperatorNameField);
    if (Outcome o = KeyTextRefusal(trimmedName, QStringLiteral("操作人员"), kOperatorNameField); !o)
        return o;
    if (password.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("操作密码不能为空！"), MessageIcon::Error, kOperatorPasswordField);
    if (password.trimmed() != confirmation.trimmed())
        return Outcome::refused(QStringLiteral("两次密码不同,请重新输入！"), MessageIcon::Error, kOperatorPasswordField);
    if (!db.QueryRows(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"), {{QStringLiteral("czry"), trimmedName}})
             .isEmpty())
        return Outcome::refused(QStringLiteral("请输入不同的操作人员！"), MessageIcon::Error, kOperatorNameField);

    // The hash is taken of the trimmed password, because VerifyPassword trims the typed text too;
    // hashing the raw text would lock out an operator whose password was set with outer blanks.
    const QString hash = HashOperatorPassword(password.trimmed());
    Transaction transaction(db);
    db.ExecStatement(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"),
                     {{QStringLiteral("zyxm"), trimmedName}, {QStringLiteral("czmm"), hash}});
    // The rights are copied from the table in its stored order, category included. They start as
    // false, so a new operator can do nothing guarded until rights are granted.
    const RowSet catalogue = db.QueryRows(QStringLiteral("select * from [操作权限集合表] order by [rowid]"));
    for (int i = 0; i < catalogue.rowCount(); ++i)
        db.ExecStatement(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                        "values(:czry,:gnlb,:gnmc,:czqx)"),
                         {{QStringLiteral("czry"), trimmedName},
                          {QStringLiteral("gnlb"), catalogue.value(i, QStringLiteral("系统功能类别"))},
                          {QStringLiteral("gnmc"), catalogue.value(i, QStringLiteral("系统功能名称"))},
                          {QStringLiteral("czqx"), false}});
    transaction.Commit();
    return Outcome::done();
}

void DeleteOperator(Database& db, const QString& name)
{
    if (name == kSuperUser)
        return;
    Transaction transaction(db);
    // The rights go before the operator, so no rights row is left naming an operator who is gone.
    db.ExecStatement(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"), {{QStringLiteral("czry"), name}});
    db.ExecStatement(QStringLiteral("delete from [操作人员] where [操作人员]=:czry"), {{QStringLiteral("czry"), name}});
    transaction.Commit();
}

void ToggleRight(Database& db, const QString& operatorName, const QString& functionName, bool granted)
{
    // The new value is the opposite of what the caller passes, not of what is stored: with granted
    // = false the row becomes true, even if it was true already.
    db.ExecUpdateOne(QStringLiteral("update [工作人员操作权限] set [操作权限]=:czqx "
                                    "where [操作人员]=:czry and [系统功能名称]=:gnmc"),
                     {{QStringLiteral("czqx"), !granted},
                      {QStringLiteral("czry"), operatorName},
                      {QStringLiteral("gnmc"), functionName}});
}
