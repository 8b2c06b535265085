#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The SMS gateway's request lines and answers. A request is one parameter
// line in GBK followed by CR LF; inside a value "%", "&", "+" and "=" are
// percent-encoded so that a value can neither end its parameter nor add
// one, and everything else (CR LF included) goes as it is.

// The first character of text that GBK cannot carry (an emoji, a lone
// surrogate, a character only GB18030 has); none when all can go.
std::optional<QString> FirstCharacterOutsideGbk(const QString& text);
// The refusal of a text with such a character: it is told, never replaced.
QString OutsideGbkMessage(const QString& field, const QString& character);

// One value of a parameter line: GBK with the four characters encoded.
QByteArray GatewayValue(const QString& value);

// "action=overage&userid=""&account=…&password=…&" and CR LF.
QByteArray BalanceLine(const QString& account, const QString& password);
// "action=send&userid=""&account=…&password=…&mobile=…&content=…&" and CR LF;
// several numbers go one per line, separated by CR LF.
QByteArray SendLine(const QString& account, const QString& password, const QStringList& mobiles,
                    const QString& content);

// The gateway's answer: the texts of the root's children "message" and
// "overage" (absent reads as empty); isXml false when the answer is no XML
// document ("error" is none).
struct GatewayAnswer {
    bool isXml = false;
    QString message;
    QString overage;
    bool succeeded() const { return isXml && message == QStringLiteral("操作成功"); }
};
GatewayAnswer ReadGatewayAnswer(const QByteArray& answer);
