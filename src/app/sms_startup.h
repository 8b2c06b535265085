#pragma once

#include "store/session.h"

class Database;
class ProgramSettings;

// The gateway state of a start: signature and address from the settings file,
// logged out, the notice switches from [短信设置].
void LoadSmsStartupState(SmsLoginState& state, Database& db, const ProgramSettings& settings);

// The signature typed in the SMS window: the signature of notices from now
// on, and key "sign" of the settings file for the next start.
void KeepSmsSignature(SmsLoginState& state, const ProgramSettings& settings, const QString& signature);
