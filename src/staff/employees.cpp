/*
 * Adds, changes and deletes rows of 员工信息, telling an add from a change by whether a row number is
 * given. SaveEmployee checks the name before it writes, and a refusal leaves the table untouched.
 */
#include "staff/employees.h"

#include "store/database.h"
#include "store/key_text.h"

Outcome SaveEmployee(Database& db, const EmployeeFields& fields, std::optional<qint64> row)
{
    const QString name = fields.name.trimmed();
    if (name.isEmpty())
        return Outcome::refused(QStringLiteral("员工姓名不能为空！"), MessageIcon::Error, kEmployeeNameField);
    if (Outcome o = KeyTextRefusal(name, QStringLiteral("员工姓名"), kEmployeeNameField); !o)
        return o;
    // Asked only when adding: a change would find the employee's own row and refuse itself.
    if (!row && !db.QueryRows(QStringLiteral("select * from [员工信息] where [员工姓名]=:ygxm"), {{QStringLiteral("ygxm"), name}})
                     .isEmpty())
        return Outcome::refused(QStringLiteral("该员工姓名已存在！"), MessageIcon::Error, kEmployeeNameField);

    Params params{{QStringLiteral("ygxm"), name},
                  {QStringLiteral("zw"), fields.duty.trimmed()},
                  {QStringLiteral("lxdh"), fields.phone.trimmed()},
                  {QStringLiteral("lxdz"), fields.address.trimmed()},
                  {QStringLiteral("bz"), fields.remark.trimmed()}};
    if (!row) {
        db.ExecStatement(QStringLiteral("insert into [员工信息] ([员工姓名],[职务],[联系电话],[联系地址],[备注]) "
                                        "values(:ygxm,:zw,:lxdh,:lxdz,:bz)"),
                         params);
        return Outcome::done();
    }
    params.insert(QStringLiteral("bh"), *row);
    // 员工姓名 is left out of the update, so a different name in the fields is checked but not stored.
    db.ExecUpdateOne(QStringLiteral("update [员工信息] set [职务]=:zw,[联系电话]=:lxdh,[联系地址]=:lxdz,[备注]=:bz where [编号]=:bh"),
                     params);
    return Outcome::done();
}

void DeleteEmployee(Database& db, qint64 row, const std::function<bool()>& confirmDeletion)
{
    // The question is asked here, before the statement runs; a "no" ends without a message or a
    // result.
    if (confirmDeletion())
        db.ExecStatement(QStringLiteral("delete from [员工信息] where [编号]=:bh"), {{QStringLiteral("bh"), row}});
}
