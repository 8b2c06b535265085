#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// A request body as the gateway reads it: one line of name=value pairs
// separated by "&", ended by CR LF; a value's "%XX" are its bytes, "+" a
// blank; the bytes are GBK.
using FormFields = QList<std::pair<QString, QString>>;
FormFields ReadFormLine(const QByteArray& body);
