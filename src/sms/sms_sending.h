#pragma once

#include "store/database.h"
#include "store/outcome.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

// The pages "自定义号码发送短信" and "短信发送设置" of the SMS window.

// The numbers of a typed list, one per line; lines that hold nothing but
// blanks (the break after the last number) are no numbers.
QStringList MobileLines(const QString& list);

// "发送短信": the whole list and the text as typed to the logged-in
// account. Refused while logged out (warning, focus on the account), with an
// empty list or text (warnings), with a character GBK cannot carry (error);
// a gateway refusal or failure is told. Success: "短信发送成功！", and the
// remaining count is asked for anew.
Outcome SendFreeText(SmsLoginState& state, const QString& numbers, const QString& text);

// "检查手机号": every number has exactly 11 characters, all digits. A wrong
// one is told with badLine its line in the list (counting every line).
struct NumberCheck {
    Outcome outcome;
    int badLine = -1;
};
NumberCheck CheckMobileNumbers(const QString& numbers);

// "保存": stores the two switches in [短信设置] and in the state.
Outcome SaveNoticeSwitches(Database& db, SmsLoginState& state, bool consumptionNotice, bool rechargeNotice);
