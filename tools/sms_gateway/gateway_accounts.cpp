/*
 * Keeps the accounts in accounts_ and answers requests against them. add() fills the table;
 * answer() checks a request step by step, returns the message of the first check that fails, and
 * lowers the balance only after all have passed.
 */
#include "gateway_accounts.h"

#include <QRegularExpression>

namespace {

const QString kDone = QStringLiteral("操作成功");

} // namespace

bool GatewayAccounts::add(const QString& entry)
{
    const QStringList parts = entry.split(QLatin1Char(':'));
    bool counted = false;
    // "shop:pw:100" is accepted; a colon inside the password makes four parts and is refused.
    const qint64 remaining = parts.size() == 3 ? parts[2].toLongLong(&counted) : 0;
    if (!counted || parts[0].isEmpty())
        return false;
    // An entry with a known name replaces the earlier one.
    accounts_.insert(parts[0], {parts[1], remaining});
    return true;
}

GatewayAccounts::Answer GatewayAccounts::answer(const FormFields& fields)
{
    QHash<QString, QString> values;
    for (const auto& [name, value] : fields) {
        // A parameter given twice is how a value that was not encoded shows: refused.
        if (values.contains(name))
            return {QStringLiteral("参数重复：") + name, {}};
        values.insert(name, value);
    }
    const QString action = values.value(QStringLiteral("action"));
    if (action != QStringLiteral("overage") && action != QStringLiteral("send"))
        return {QStringLiteral("未知的操作"), {}};
    const auto account = accounts_.find(values.value(QStringLiteral("account")));
    if (account == accounts_.end())
        return {QStringLiteral("用户帐号不存在"), {}};
    if (account->password != values.value(QStringLiteral("password")))
        return {QStringLiteral("用户密码错误"), {}};
    if (action == QStringLiteral("overage"))
        return {kDone, QString::number(account->remaining)};

    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    const QStringList numbers = values.value(QStringLiteral("mobile")).split(QStringLiteral("\r\n"));
    // Splitting an empty text still yields one empty number, so this check gives it its own
    // message.
    if (values.value(QStringLiteral("mobile")).isEmpty())
        return {QStringLiteral("手机号码不能为空"), {}};
    for (const QString& number : numbers)
        if (!mobile.match(number).hasMatch())
            return {QStringLiteral("手机号码格式错误[%1]").arg(number.left(40)), {}};
    if (values.value(QStringLiteral("content")).isEmpty())
        return {QStringLiteral("短信内容不能为空"), {}};
    if (account->remaining < numbers.size())
        return {QStringLiteral("短信余额不足"), {}};
    // Each number costs one: 5 less two numbers leaves 3. The iterator changes the stored account.
    account->remaining -= numbers.size();
    return {kDone, {}};
}
