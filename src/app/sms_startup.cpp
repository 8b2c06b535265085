/*
 * Moves the SMS login state between memory and its stores: loading builds it from two settings
 * keys and one database row, keeping a signature writes it to both memory and settings.
 */
#include "app/sms_startup.h"

#include "store/database.h"
#include "store/program_settings.h"

void LoadSmsStartupState(SmsLoginState& state, Database& db, const ProgramSettings& settings)
{
    // The reset comes first, so with no switch row both notices keep a fresh state's values.
    state = SmsLoginState();
    state.signature = settings.ReadSetting(QStringLiteral("sign"), kDefaultSmsSignature);
    state.gatewayAddress = settings.ReadSetting(QStringLiteral("url"), kDefaultGatewayAddress);
    const RowSet switches = db.QueryRows(QStringLiteral("select * from [短信设置]"));
    if (!switches.isEmpty()) {
        state.consumptionNotice = switches.first(QStringLiteral("消费短信")).toBool();
        state.rechargeNotice = switches.first(QStringLiteral("充值短信")).toBool();
    }
}

void KeepSmsSignature(SmsLoginState& state, const ProgramSettings& settings, const QString& signature)
{
    state.signature = signature;
    settings.WriteSetting(QStringLiteral("sign"), signature);
}
