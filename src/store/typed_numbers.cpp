#include "store/typed_numbers.h"

#include <QRegularExpression>

namespace {

bool IsUnsignedDecimal(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

} // namespace

std::optional<double> TypedDecimal(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!IsUnsignedDecimal(trimmed))
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<Money> TypedAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    return IsUnsignedDecimal(trimmed) ? Money::fromText(trimmed) : std::nullopt;
}

std::optional<int> TypedWholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> TypedCount(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('-')))
        return TypedWholeNumber(trimmed);
    const std::optional<int> magnitude = TypedWholeNumber(trimmed.mid(1));
    return magnitude ? std::optional<int>(-*magnitude) : std::nullopt;
}

QString NotANumberMessage(const QString& text)
{
    return QStringLiteral("“%1”不是有效的数值！").arg(text.trimmed());
}
