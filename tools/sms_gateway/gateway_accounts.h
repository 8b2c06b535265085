#pragma once

#include "form_line.h"

#include <QHash>
#include <QString>

// The accounts of the emulated gateway and how it answers one request:
// "overage" tells the remaining count, "send" takes one message per number.
class GatewayAccounts {
public:
    // "name:password:count"; false when the text is not of that form.
    bool add(const QString& entry);
    bool isEmpty() const { return accounts_.isEmpty(); }

    struct Answer {
        QString message;
        QString overage; // empty: no overage element
    };
    Answer answer(const FormFields& fields);

private:
    struct Account {
        QString password;
        qint64 remaining = 0;
    };
    QHash<QString, Account> accounts_;
};
