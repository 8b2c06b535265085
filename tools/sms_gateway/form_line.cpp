/*
 * Cuts a request body into name and value pairs, in order and with repeats kept. Splitting comes
 * before unescaping, so an escaped "&" or "=" stays inside its value. GBK is decoded last, because
 * one character may span two escapes.
 */
#include "form_line.h"

#include <QStringDecoder>

namespace {

QByteArray PercentDecoded(const QByteArray& value)
{
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        bool ok = false;
        // "%41" becomes "A"; "%4" at the end, or "%zz", stays as written.
        if (c == '%' && i + 2 < value.size()) {
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += char(byte);
                i += 2;
                continue;
            }
        }
        bytes += c == '+' ? ' ' : c;
    }
    return bytes;
}

QString Gbk(const QByteArray& bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

} // namespace

FormFields ReadFormLine(const QByteArray& body)
{
    QByteArray line = body;
    if (line.endsWith("\r\n"))
        line.chop(2);
    FormFields fields;
    for (const QByteArray& pair : line.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({Gbk(PercentDecoded(name)), Gbk(PercentDecoded(value))});
    }
    return fields;
}
