/*
 * Checks operator names and passwords against the operator table and stores changed passwords.
 * Login, shift change and password change share VerifyPassword, so the same typed text is accepted
 * in each of them. A failed check comes back as a refusal with its message, and nothing is written
 * before all checks have passed.
 */
#include "app/operators.h"

#include "store/database.h"
#include "store/password_hash.h"

namespace {
const QString kFindOperator = QStringLiteral("select * from [操作人员] where [操作人员]=:czry");
} // namespace

QStringList OperatorNames(Database& db)
{
    return db.QueryRows(QStringLiteral("select [操作人员] from [操作人员] order by [rowid]")).texts(0);
}

QString HashOperatorPassword(const QString& password)
{
    return PasswordHash(password);
}

bool VerifyPassword(Database& db, const QString& name, const QString& typed)
{
    const RowSet rows = db.QueryRows(kFindOperator, {{QStringLiteral("czry"), name}});
    if (rows.isEmpty())
        return false;
    // The typed text is compared as it stands only with a plain-text value. For a hash that test
    // is left out, otherwise typing the stored hash itself would be accepted.
    const QString stored = rows.first(QStringLiteral("操作密码")).toString();
    // Set passwords are stored trimmed, so the typed text is checked trimmed;
    // a plain-text value of an older database may hold blanks and is also
    // checked as typed.
    return PasswordMatches(stored, typed.trimmed()) || (!IsPasswordHash(stored) && stored == typed);
}

Outcome Login(Database& db, const QString& name, const QString& password)
{
    // Looked up separately because VerifyPassword answers false for an unknown name and a wrong
    // password alike, and the login words them differently.
    if (db.QueryRows(kFindOperator, {{QStringLiteral("czry"), name}}).isEmpty())
        return Outcome::refused(QStringLiteral("查无此人！"));
    if (!VerifyPassword(db, name, password))
        return Outcome::refused(QStringLiteral("您输入的密码不对，不能登录！"));
    return Outcome::done();
}

Outcome ShiftChange(Database& db, const QString& name, const QString& password)
{
    // An unknown name gets the same message as a wrong password here.
    if (!VerifyPassword(db, name, password))
        return Outcome::refused(QStringLiteral("输入密码不正确，不能换班登录！"));
    return Outcome::done();
}

Outcome ChangePassword(Database& db, const QString& name, const QString& oldPassword, const QString& newPassword,
                       const QString& confirmation)
{
    if (!VerifyPassword(db, name, oldPassword))
        return Outcome::refused(QStringLiteral("原密码不正确，不能更改密码！"), MessageIcon::Error, kOldPasswordField);
    if (newPassword.trimmed().isEmpty())
        return Outcome::refused(QStringLiteral("操作密码不能为空！"), MessageIcon::Error, kNewPasswordField);
    // Compared trimmed, as the password is stored: "abc" and "abc " agree.
    if (newPassword.trimmed() != confirmation.trimmed())
        return Outcome::refused(QStringLiteral("两次密码不同,请重新输入！"), MessageIcon::Error, kBothNewPasswordFields);
    db.ExecUpdateOne(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
                     {{QStringLiteral("czmm"), HashOperatorPassword(newPassword.trimmed())}, {QStringLiteral("czry"), name}});
    return Outcome::done();
}
