#pragma once

#include "store/secret_text.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

// What the gateway client knows of its login while the program runs; never
// stored in the database or the settings file. The password is held as a
// secret: locked memory, wiped on logout, no text form for a log.
struct SmsLoginState {
    QString status = QStringLiteral("未登录");
    QString account;
    SecretText password;
    QString remaining = QStringLiteral("0");
    QString signature;
    QString gatewayAddress;
    bool consumptionNotice = false;
    bool rechargeNotice = false;
};

// The program-wide values of one run.
struct Session {
    QString CurrentOperator;
    QString InputMethodName;
    QString ShopName;
    SmsLoginState Sms;
    // The clock of the run; tests set it to a fixed day.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QDate today() const { return now().date(); }

    static Session& current();
};

inline Session& CurrentSession() { return Session::current(); }
