#pragma once

#include "sms/sms_account.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The gateway is asked on a thread of its own, never on the window's: a
// gateway that does not answer holds no window, and the operator goes on
// working while a notice or a group sending is on its way. The requests go
// one after another in the order they were given (the remaining count
// follows them), and what each brought is handed back on the window's
// thread, where it is told and taken into the login state as before.

// Posts the line (wiped once sent) to the address; done then gets the
// exchange on the window's thread.
void AskGatewayAside(const QString& address, QByteArray line, std::function<void(const GatewayExchange&)> done);

// True from a request given until its exchange has been handed back.
bool GatewayRequestsPending();

// Breaks off every request under way or waiting and waits for the gateway's
// thread; nothing more of them is handed back. At the program's end, so
// that it neither waits for a silent gateway nor tells anything once its
// windows are gone.
void BreakOffGatewayRequests();
